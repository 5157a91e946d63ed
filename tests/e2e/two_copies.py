"""Two copies of the game on one settings folder, each on a 1024 x 768 screen, both started while
the folder holds one player, "ann". The second copy to start makes a new player, "bo", and quits
through the quit dialog; the first, which changed nothing, is asked to quit after it (SIGTERM,
which SDL turns into a quit) and writes nothing, so bo's file and ann's stay as the second copy
left them. A third start finds bo as the current player."""
import os
import signal
import sys

import harness
import pictures
import saved
import steps

SECOND_ROW_CREATE = steps.centre(826, 163 + 101, 157, 90)
ANN = saved.player_file("ann", current=True)


def greets(name):
    return dict(what="the main menu greeting " + name,
                also=lambda s: pictures.shows_text(s, steps.greeting(name), 512, 713, "center"))


def to_title(game):
    game.wait_window(timeout=steps.FIRST_TIMEOUT)
    steps.arrive(game, "title ready", "title", timeout=steps.FIRST_TIMEOUT)


def stored(game):
    """Each player file's bytes and the file it is (a save replaces the file by another)."""
    out = {}
    for n in saved.PLAYER_SLOTS:
        path = game.settings_path(saved.player_name(n))
        if os.path.exists(path):
            out[n] = (game.settings_file(saved.player_name(n)), os.stat(path).st_ino)
    return out


def main():
    # Each copy on an X server of its own, so that no input meant for one reaches the other.
    with harness.Session("two-copies-idle", screen=(1024, 768)) as elsewhere, \
            harness.Session("two-copies", screen=(1024, 768)) as s:
        idle = elsewhere.start_game("-A", settings={saved.player_name(0): ANN})
        to_title(idle)
        busy = s.start_game("-A", config_home=idle.config_home)
        to_title(busy)
        steps.click_to(busy, (512, 420), "main menu", **greets("ann"))
        steps.click_to(busy, steps.MAIN_MENU["change player"], "choose player")
        steps.click_to(busy, SECOND_ROW_CREATE, "name prompt")
        busy.type_text("bo")
        steps.key_to(busy, "Return", "choose player")
        steps.key_to(busy, "Escape", "main menu", **greets("bo"))
        steps.quit_from_main_menu(busy)
        left = stored(busy)
        assert sorted(left) == [0, 1], left
        assert saved.read_player(left[1][0])["name"] == "bo", saved.read_player(left[1][0])

        os.kill(idle.pid, signal.SIGTERM)
        assert idle.wait_exit() == 0
        assert stored(idle) == left, "the copy that changed nothing wrote its slots"

        again = s.start_game("-A", config_home=idle.config_home)
        to_title(again)
        steps.click_to(again, (512, 420), "main menu", **greets("bo"))
        steps.quit_from_main_menu(again)
    return 0


if __name__ == "__main__":
    sys.exit(main())
