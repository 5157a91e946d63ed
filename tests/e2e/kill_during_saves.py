"""What saves cut short leave behind: the settings folder holds the five player files, the temporary
of a save that a kill cut short (of the game's own naming, its lock gone with the process) and the
temporary of a save that another copy is making right now (locked, here by the test). The start
removes the first and keeps the second; every profile still reads whole; a quit (SIGTERM, which
SDL turns into a quit) that follows no change writes nothing; and once the other save's lock is
gone, the next start removes its temporary too."""
import fcntl
import os
import signal
import sys

import harness
import saved

# The players the starts must keep.
PLAYERS = {saved.player_name(n): saved.player_file("p%d" % n, time=1000 * n, current=n == 2,
                                                   game_type=n % 4, ranks=(n % 6, 1, 2, 3))
           for n in saved.PLAYER_SLOTS}
# A save's temporary is named after its file with ".tmp-" and six characters added.
STRAY = saved.player_name(3) + ".tmp-k1LLed"
HELD = saved.player_name(1) + ".tmp-sav1ng"
SAVE_LIMIT = harness.WAIT_TIMEOUT  # from the quit to the end of the saves


def temporaries(folder):
    return sorted(n for n in os.listdir(folder) if ".tmp-" in n)


def start_and_quit(s, config, settings=None):
    """A start on the folder, what its temporaries are once the window shows, and a quit."""
    game = s.start_game("-A", settings=settings, config_home=config)
    game.wait_window()
    left = temporaries(game.settings_dir)
    for name, data in PLAYERS.items():
        assert saved.read_player(game.settings_file(name)) == saved.read_player(data), name
    os.kill(game.pid, signal.SIGTERM)
    assert game.wait_exit(SAVE_LIMIT) == 0
    return game, left


def main():
    with harness.Session("kill-during-saves", screen=(1024, 768)) as s:
        # Half a profile in each: what a save had written when it was cut short.
        settings = dict(PLAYERS)
        settings[STRAY] = PLAYERS[saved.player_name(3)][:30]
        settings[HELD] = PLAYERS[saved.player_name(1)][:30]
        config = os.path.join(s.work_dir, "config")
        folder = os.path.join(config, "Tandril Games", "Velmora Sudoku")
        os.makedirs(folder)
        for name, data in settings.items():
            with open(os.path.join(folder, name), "wb") as f:
                f.write(data)

        with open(os.path.join(folder, HELD), "rb") as held:
            fcntl.flock(held, fcntl.LOCK_EX)
            game, left = start_and_quit(s, config)
            assert left == [HELD], "the start left %s" % left
            # The quit after no change wrote nothing, so made no temporary either.
            assert temporaries(game.settings_dir) == [HELD], temporaries(game.settings_dir)
            assert game.settings_file(HELD) == settings[HELD], "the save under way was touched"

        game, left = start_and_quit(s, config)
        assert left == [], "the start left %s" % left
        assert temporaries(game.settings_dir) == []
        for name, data in PLAYERS.items():
            assert game.settings_file(name) == data, name
    return 0


if __name__ == "__main__":
    sys.exit(main())
