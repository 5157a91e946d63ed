"""Saves that fail, on a 1024 x 768 screen: a plain file stands where the folder "Tandril Games"
belongs, so no settings file can be made. A first run still plays: a player is named and the game
quits well through the quit dialog, and stderr says once which file could not be saved and why.
The file in the way is left as it was."""
import os
import sys

import harness
import saved
import steps

IN_THE_WAY = b"another program's notes"


def main():
    with harness.Session("failed-save", screen=(1024, 768)) as s:
        config = os.path.join(s.work_dir, "config")
        os.makedirs(config)
        with open(os.path.join(config, "Tandril Games"), "wb") as f:
            f.write(IN_THE_WAY)
        game = s.start_game("-A", config_home=config)
        steps.first_run(game, "ann", window=(800, 600))
        steps.quit_from_main_menu(game)

        said = game.said()
        # Only the named slot changed, so only its file was to be saved.
        failures = [line for line in said.splitlines() if line.startswith("velmora-sudoku: cannot save ")]
        assert failures == ["velmora-sudoku: cannot save %s (Not a directory); what changed is not kept, "
                            "and the old file stays as it was" % game.settings_path(saved.player_name(0))], said
        with open(os.path.join(config, "Tandril Games"), "rb") as f:
            assert f.read() == IN_THE_WAY
    return 0


if __name__ == "__main__":
    sys.exit(main())
