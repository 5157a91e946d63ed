"""Kills during saves: the game is asked to quit (SIGTERM, which SDL turns into a quit, after which
the game saves its five player files) and is killed with SIGKILL as soon as a save's temporary file
shows in the settings folder. However many saves are cut short, the folder never holds more than
one stray temporary file, the next start removes it, and every profile still reads whole."""
import os
import signal
import sys
import time

import harness
import saved

# The players the saves write again and again.
PLAYERS = {saved.player_name(n): saved.player_file("p%d" % n, time=1000 * n, current=n == 2,
                                                   game_type=n % 4, ranks=(n % 6, 1, 2, 3))
           for n in saved.PLAYER_SLOTS}
LANDED = 5       # kills that must land inside a save
ATTEMPTS = 40    # starts at most to get them: a fast save may end before a kill reaches it
SAVE_LIMIT = harness.WAIT_TIMEOUT  # from the quit to the end of the saves


def temporaries(folder):
    return sorted(n for n in os.listdir(folder) if ".tmp-" in n)


def quit_and_kill_during_save(game):
    """Asks the game to quit and kills it once a save's temporary file shows; whether one did."""
    os.kill(game.pid, signal.SIGTERM)
    deadline = time.monotonic() + SAVE_LIMIT
    while time.monotonic() < deadline and game.is_running():
        if temporaries(game.settings_dir):
            os.kill(game.pid, signal.SIGKILL)
            game.wait_exit(SAVE_LIMIT)
            return True
    game.wait_exit(SAVE_LIMIT)
    return False


def main():
    with harness.Session("kill-during-saves", screen=(1024, 768)) as s:
        config, landed = None, 0
        for attempt in range(ATTEMPTS):
            # The players planted once; every later start finds what the one before left.
            game = s.start_game("-A", settings=None if config else PLAYERS, config_home=config)
            config = game.config_home
            game.wait_window()
            # The start has removed what the kill before left.
            assert temporaries(game.settings_dir) == [], "attempt %d: %s" % (attempt, temporaries(game.settings_dir))
            if quit_and_kill_during_save(game):
                landed += 1
                strays = temporaries(game.settings_dir)
                assert len(strays) <= 1, "attempt %d left %s" % (attempt, strays)
            for name, data in PLAYERS.items():
                assert saved.read_player(game.settings_file(name)) == saved.read_player(data), name
            if landed == LANDED:
                break
        assert landed == LANDED, "only %d of %d starts were killed during a save" % (landed, ATTEMPTS)

        game = s.start_game("-A", config_home=config)
        game.wait_window()
        assert temporaries(game.settings_dir) == []
        os.kill(game.pid, signal.SIGTERM)
        assert game.wait_exit(SAVE_LIMIT) == 0
        assert temporaries(game.settings_dir) == []
        for name, data in PLAYERS.items():
            assert game.settings_file(name) == data, name
    return 0


if __name__ == "__main__":
    sys.exit(main())
