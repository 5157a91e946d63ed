"""The window closed at a new player's name prompt, on a 1024 x 768 screen: a first run as "ann",
the choice of player through the greeting, the create button of the second row, and the window
manager's close while the prompt is up. No player without a name is kept: the second slot stays
without a file, "ann" is the current player, and the next run greets her."""
import sys

import harness
import pictures
import saved
import steps

SECOND_ROW_CREATE = steps.centre(826, 163 + 101, 157, 90)
GREETS_ANN = dict(what="the main menu greeting ann",
                  also=lambda s: pictures.shows_text(s, steps.greeting("ann"), 512, 713, "center"))


def main():
    with harness.Session("quit-at-name-prompt", screen=(1024, 768)) as s:
        game = s.start_game("-A")
        steps.first_run(game, "ann", window=(800, 600))
        steps.click_to(game, steps.MAIN_MENU["change player"], "choose player")
        steps.click_to(game, SECOND_ROW_CREATE, "name prompt")
        game.close_window()
        status = game.wait_exit()
        assert status == 0, "the game ended with status %d" % status

        files = [game.settings_file(saved.player_name(n)) for n in saved.PLAYER_SLOTS]
        # Making the first slot current again flags it so; the other slots are as they were, without
        # a file.
        assert files == [saved.player_file("ann", current=True)] + [None] * 4, \
            [saved.read_player(f) if f else f for f in files]

        again = s.start_game("-A", config_home=game.config_home)
        again.wait_window(size=(800, 600), timeout=steps.FIRST_TIMEOUT)
        steps.arrive(again, "title ready", "title", timeout=steps.FIRST_TIMEOUT)
        steps.click_to(again, (512, 420), "main menu", **GREETS_ANN)
        steps.quit_from_main_menu(again)
    return 0


if __name__ == "__main__":
    sys.exit(main())
