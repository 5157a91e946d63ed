"""The game started without standard streams, as a launcher may start it: without stderr, and
without all three. A high-score file that is a loop of links makes the game say so on stderr once
its window is open. The closed descriptors are /dev/null in the running game, so the X connection
never takes one of them; the game then plays on and ends on SIGTERM with status 0."""
import os
import signal
import sys

import harness
import saved
import steps

ANN = saved.player_file("ann", current=True)


def main():
    with harness.Session("closed-streams", screen=(1024, 768)) as s:
        for closed in [(2,), (0, 1, 2)]:
            config = os.path.join(s.work_dir, "config-closed-%s" % "-".join(map(str, closed)))
            folder = os.path.join(config, "Tandril Games", "Velmora Sudoku")
            os.makedirs(folder)
            os.symlink("highscores.dat", os.path.join(folder, "highscores.dat"))
            with open(os.path.join(folder, saved.player_name(0)), "wb") as f:
                f.write(ANN)

            game = s.start_game("-A", config_home=config, closed_fds=closed)
            game.wait_window(size=(800, 600), timeout=steps.FIRST_TIMEOUT)
            for fd in closed:
                target = os.readlink("/proc/%d/fd/%d" % (game.pid, fd))
                assert target == "/dev/null", "closed %s: descriptor %d is %s" % (closed, fd, target)
            steps.arrive(game, "title ready", "title", timeout=steps.FIRST_TIMEOUT)
            steps.click_to(game, (512, 420), "main menu")
            os.kill(game.pid, signal.SIGTERM)
            status = game.wait_exit()
            assert status == 0, "closed %s: the game ended with status %d" % (closed, status)
            assert game.settings_file(saved.player_name(0)) == ANN
    return 0


if __name__ == "__main__":
    sys.exit(main())
