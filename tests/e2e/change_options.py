"""Options on a 1024 x 768 screen: the music slider dragged, full screen and back by the two boxes,
Ctrl+Page Up to the larger window; the options file afterwards, and the game running and drawing
at every size."""
import sys

import harness
import pictures
import saved
import steps

KNOB = ".i/menu/slider.png"
GOLD = (226, 180, 93)  # the check mark of a box
BOXES = {"full screen": (361, 520), "window": (361, 579)}
MUSIC_Y, SOUND_Y, EFFECTS_Y = 286, 369, 449
DRAGGED_TO = 417  # the music knob's left edge: (417 - 361) / 279 of full volume, 20 %


def knob_at(x, y):
    return lambda s: pictures.shows(s, KNOB, (x, y))


def checked_box(shot):
    """The boxes that show their check mark."""
    return [name for name, (x, y) in BOXES.items()
            if pictures.count_colour(shot, (x, y, 40, 40), GOLD) > 50]


def arrive_options(game, shot_name, box, music_x):
    return steps.arrive(game, "options", shot_name, what="the options with the %s box checked" % box,
                        also=lambda s: checked_box(s) == [box] and knob_at(music_x, MUSIC_Y)(s))


def press_box(game, box, window):
    x, y = BOXES[box]
    game.click_world(x + 119, y + 20)  # the box's label takes presses too
    steps.park(game)
    game.wait_window(size=window)


def main():
    with harness.Session("change-options", screen=(1024, 768)) as s:
        game = s.start_game("-A")
        steps.first_run(game, "ann", window=(800, 600))
        shot = steps.click_to(game, steps.MAIN_MENU["options"], "options")
        # Without a file: music 60 %, sound 80 %, effects at full quality.
        for x, y in [(528, MUSIC_Y), (584, SOUND_Y), (640, EFFECTS_Y)]:
            assert knob_at(x, y)(shot), "no knob at (%d, %d)" % (x, y)
        assert checked_box(shot) == ["window"], checked_box(shot)

        game.drag_world((538, MUSIC_Y + 18), (DRAGGED_TO, MUSIC_Y + 18))
        steps.park(game)
        arrive_options(game, "music dragged", "window", DRAGGED_TO)

        press_box(game, "full screen", (1024, 768))
        arrive_options(game, "options in full screen", "full screen", DRAGGED_TO)
        press_box(game, "window", (800, 600))
        arrive_options(game, "options in a window again", "window", DRAGGED_TO)
        game.key("ctrl+Prior")
        game.wait_window(size=(1024, 768))
        arrive_options(game, "options at 1024x768", "window", DRAGGED_TO)

        # Leaving the screen saves the options.
        steps.key_to(game, "Escape", "main menu", what="the main menu at 1024x768",
                     also=lambda s: pictures.shows_text(s, steps.greeting("ann"), 512, 713, "center"))
        options = game.wait_file("options.dat")
        assert options == saved.options_file(music=20), options.hex()

        steps.quit_from_main_menu(game)
        assert game.settings_file("options.dat") == options, "the options were saved again at exit"
    return 0


if __name__ == "__main__":
    sys.exit(main())
