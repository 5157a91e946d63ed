"""Game folders for whole-program tests: the executable beside a data/ folder, with known puzzles.

The game works in the folder that holds data/, found beside its executable, so a test runs a link
(or copy) of the built executable in a folder of its own whose data/ links the built files, except
for the puzzle files a test replaces with puzzles it knows.

A puzzle is 81 cells row by row, as a string ("53..7....6..195..." with "." or "0" for an empty
cell) or a sequence of ints.
"""
import os
import shutil
import struct

PUZZLE_MAGIC = 0x3BF7CBC8
DIFFICULTIES = range(4)  # Easy, Medium, Difficult, Expert: data/0.dat to data/3.dat

# A puzzle with one solution, for scenarios that type it.
PUZZLE = "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79"
SOLUTION = ("534678912672195348198342567859761423426853791"
            "713924856961537284287419635345286179")


def cells(grid, empty_allowed=True):
    """The 81 digits of a grid given as a string or a sequence of ints."""
    if isinstance(grid, str):
        values = [0 if c in ".0" else int(c) if c.isdigit() else -1 for c in grid if not c.isspace()]
    else:
        values = [int(v) for v in grid]
    lowest = 0 if empty_allowed else 1
    if len(values) != 81 or any(not lowest <= v <= 9 for v in values):
        raise ValueError("a grid is 81 cells of %d to 9: %r" % (lowest, grid))
    return values


def puzzle_file_bytes(records):
    """A puzzle file holding the (puzzle, solution) records in order."""
    out = [struct.pack(">III", PUZZLE_MAGIC, 0, len(records))]
    for puzzle, solution in records:
        out.append(bytes(cells(puzzle)) + bytes(cells(solution, empty_allowed=False)))
    return b"".join(out)


# In place of a file's bytes: a named pipe without a writer, which an open that waits would wait on
# for ever.
FIFO = object()


def put_file(path, content):
    """Writes the bytes to path, or makes a named pipe there for FIFO."""
    if content is FIFO:
        os.mkfifo(path)
        return
    with open(path, "wb") as f:
        f.write(content)


def make_game_folder(folder, executable, data_dir, puzzles=None, files=None):
    """Lays out folder/<executable name> and folder/data/; returns the executable's path there.

    puzzles maps a difficulty (0 to 3) to the list of (puzzle, solution) records its file holds;
    files maps other names of data/ to the bytes they hold instead (or FIFO), or to None to leave
    them out (a damaged or missing pack); every other file of data/ links the built one.
    """
    replaced = dict(files or {})
    for difficulty, records in (puzzles or {}).items():
        if difficulty not in DIFFICULTIES:
            raise ValueError("no difficulty %r" % (difficulty,))
        replaced["%d.dat" % difficulty] = puzzle_file_bytes(records)
    data = os.path.join(folder, "data")
    os.makedirs(data)
    for name in os.listdir(data_dir):
        if name not in replaced:
            os.symlink(os.path.abspath(os.path.join(data_dir, name)), os.path.join(data, name))
    for name, content in replaced.items():
        if content is not None:
            put_file(os.path.join(data, name), content)
    # Not a symbolic link: the game finds its folder through its own path, which a symbolic link
    # would resolve back to the build folder.
    exe = os.path.join(folder, os.path.basename(executable))
    try:
        os.link(executable, exe)
    except OSError:
        shutil.copy2(executable, exe)
    return exe
