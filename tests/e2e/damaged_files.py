"""Damaged files in the settings folder, on a 1280 x 800 screen: a truncated player file, a foreign
options file and a high-score file whose first name claims an enormous length. The game starts,
shows what the readers make of them (the player's name and zeros for the rest, the default
options, the default table) and ends cleanly. A visit to each screen changes nothing, so none of
the three files is written over: what they hold may matter to someone."""
import sys

import harness
import pictures
import saved
import steps

# Cut after the name and the time: the flags, the difficulty and the ranks read as zeros.
PLAYER = saved.player_file("ann", time=4000, current=True, game_type=2, ranks=(5, 4, 3, 2))[:20]
OPTIONS = b"\x89PNG\r\n\x1a\n" + bytes(9)  # another program's file under the name
HIGHSCORES = saved.u32(saved.HIGHSCORES_MAGIC) + saved.u32(0xFFFFFFF0) + b"Tandril Games!"


def main():
    with harness.Session("damaged-files", screen=(1280, 800)) as s:
        game = s.start_game("-A", settings={saved.player_name(0): PLAYER, "options.dat": OPTIONS,
                                             "highscores.dat": HIGHSCORES})
        game.wait_window(size=(1024, 768), timeout=steps.FIRST_TIMEOUT)
        steps.arrive(game, "title ready", "title", timeout=steps.FIRST_TIMEOUT)
        # The player kept the name, so the title leads to the menu, not to the new-player screen.
        steps.click_to(game, (512, 420), "main menu", what="the main menu greeting ann",
                       also=lambda s: pictures.shows_text(s, steps.greeting("ann"), 512, 713, "center"))

        shot = steps.click_to(game, steps.MAIN_MENU["options"], "options")
        for x, y in [(528, 286), (584, 369), (640, 449)]:
            assert pictures.shows(shot, ".i/menu/slider.png", (x, y)), "no default knob at (%d, %d)" % (x, y)
        steps.key_to(game, "Escape", "main menu")

        # The enormous length makes the whole table damaged: what follows it is not read as fields,
        # and the table shows its defaults.
        def rows(shot):
            name = saved.DEFAULT_ROW[0]
            return all(pictures.shows_text(shot, name, 185, y, band=(180, y, 300, 38))
                       and pictures.shows_text(shot, "00:10:00", 502, y, band=(497, y, 260, 38))
                       and pictures.shows_text(shot, "Easy", 872, y, "right", band=(760, y, 120, 38))
                       for y in range(247, 247 + 38 * 10, 38))
        steps.click_to(game, steps.MAIN_MENU["high scores"], "high scores", also=rows,
                       what="the rows of the damaged table")
        steps.key_to(game, "Escape", "main menu")

        steps.quit_from_main_menu(game)
        assert game.settings_file(saved.player_name(0)) == PLAYER, "a player never changed was rewritten"
        assert game.settings_file("options.dat") == OPTIONS, "options never changed were rewritten"
        assert game.settings_file("highscores.dat") == HIGHSCORES, "a table never won into was rewritten"
    return 0


if __name__ == "__main__":
    sys.exit(main())
