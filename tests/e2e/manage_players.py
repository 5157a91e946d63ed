"""Players on a 1280 x 800 screen: a second player created on the choice of player and named in the
prompt, then, at 800 x 600 after Ctrl+Page Up, the first one chosen again and the second deleted
through the confirmation dialog; the greeting follows. Then the window manager's close while a name
prompt is up: no player without a name is kept, the player files hold "ann" alone and current, and
the next run greets her and saves the same files on quitting."""
import sys

import harness
import pictures
import saved
import steps

GOLD = (226, 180, 93)  # the check mark of the current row
GREETS_ANN = dict(what="the main menu greeting ann",
                  also=lambda s: pictures.shows_text(s, steps.greeting("ann"), 512, 713, "center"))


def row_y(i):
    return 163 + 101 * i


def shows_rows(names, current):
    """A check of the choice of player: each row's name, the mark on the current row, and at each
    row's right end the disabled delete button (current), the create button (empty) or the delete
    button."""
    def check(shot):
        for i, name in enumerate(names):
            if not pictures.shows_text(shot, name, 129, row_y(i) + 28, band=(124, row_y(i) + 28, 690, 38)):
                return False
            marked = pictures.count_colour(shot, (64, row_y(i) + 23, 40, 40), GOLD) > 50
            button = "delete_off" if i == current else "create_up" if name == "empty" else "delete_up"
            if marked != (i == current) or not pictures.shows(shot, ".i/menu/%s.png" % button, (826, row_y(i))):
                return False
        return True
    return check


def main():
    with harness.Session("manage-players", screen=(1280, 800)) as s:
        game = s.start_game("-A")
        steps.first_run(game, "ann", window=(1024, 768))
        empty = ["empty"] * 3
        steps.click_to(game, steps.MAIN_MENU["change player"], "choose player",
                       also=shows_rows(["ann", "empty"] + empty, current=0), what="ann's row")

        # The create button of an empty row opens the prompt; the new player is current at once.
        steps.click_to(game, steps.centre(826, row_y(1), 157, 90), "name prompt")
        game.type_text("bo")
        steps.key_to(game, "Return", "choose player", shot_name="bo created",
                     also=shows_rows(["ann", "bo"] + empty, current=1), what="bo's row, current")
        steps.key_to(game, "Escape", "main menu", shot_name="main menu greeting bo",
                     also=lambda s: pictures.shows_text(s, steps.greeting("bo"), 512, 713, "center"))

        game.key("ctrl+Prior")
        game.wait_window(size=(800, 600))
        steps.click_to(game, steps.MAIN_MENU["change player"], "choose player", shot_name="choose player at 800x600",
                       also=shows_rows(["ann", "bo"] + empty, current=1), what="bo's row, current")
        steps.click_to(game, steps.centre(41, row_y(0), 785, 90), "choose player", shot_name="ann chosen",
                       also=shows_rows(["ann", "bo"] + empty, current=0), what="ann's row, current")
        game.click_world(*steps.centre(826, row_y(1), 157, 90))
        steps.park(game)
        steps.open_dialog(game, "delete dialog")
        steps.click_to(game, steps.DIALOG_CONFIRM, "choose player", shot_name="bo deleted",
                       also=shows_rows(["ann", "empty"] + empty, current=0), what="bo's row emptied")
        steps.key_to(game, "Escape", "main menu", shot_name="main menu greeting ann", **GREETS_ANN)

        # Closed at the prompt of the emptied row: the row stays empty.
        steps.click_to(game, steps.MAIN_MENU["change player"], "choose player")
        steps.click_to(game, steps.centre(826, row_y(1), 157, 90), "name prompt")
        game.close_window()
        status = game.wait_exit()
        assert status == 0, "the game ended with status %d" % status
        # Choosing a player flags it current; the deleted slot is an empty one again.
        expected = [saved.player_file("ann", current=True)] + [saved.player_file()] * 4
        files = [game.settings_file(saved.player_name(n)) for n in saved.PLAYER_SLOTS]
        assert files == expected, [saved.read_player(f) if f else f for f in files]

        again = s.start_game("-A", config_home=game.config_home)
        again.wait_window(size=(1024, 768), timeout=steps.FIRST_TIMEOUT)
        steps.arrive(again, "title ready", "title", timeout=steps.FIRST_TIMEOUT)
        steps.click_to(again, (512, 420), "main menu", **GREETS_ANN)
        steps.quit_from_main_menu(again)
        files = [again.settings_file(saved.player_name(n)) for n in saved.PLAYER_SLOTS]
        assert files == expected, [saved.read_player(f) if f else f for f in files]
    return 0


if __name__ == "__main__":
    sys.exit(main())
