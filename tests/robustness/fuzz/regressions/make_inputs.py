#!/usr/bin/env python3
"""Writes the damaged files that each reader's replay test runs, one folder a fuzz target, beside
this script. The files are committed; run it again after changing a case here."""
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def u32(v):
    return struct.pack(">I", v & 0xFFFFFFFF)


def string(s):
    """A stored string: its length with the closing zero, the bytes, the zero; nothing but the
    length when it is empty."""
    return u32(0) if not s else u32(len(s) + 1) + s + b"\0"


# A player profile: magic, version, name, time, the empty, current and how-to-play flags, the game
# type, the background counter, a best rank per difficulty and eight reserved words.
PLAYER_MAGIC = 0x5070B6F4


def player(name=b"ann", game_type=1, ranks=(1, 2, 3, 4), magic=PLAYER_MAGIC, name_field=None):
    field = string(name) if name_field is None else name_field
    return (u32(magic) + u32(0) + field + u32(83000) + bytes([0, 1, 1]) + u32(game_type) + u32(7) +
            b"".join(u32(r) for r in ranks) + u32(0) * 8)


# A puzzle file: magic, a skipped word, the count, then per puzzle 81 givens and 81 solution
# digits, row by row.
PUZZLE_MAGIC = 0x3BF7CBC8
SOLVED = bytes((r * 3 + r // 3 + c) % 9 + 1 for r in range(9) for c in range(9))
GIVENS = bytes(d if (i * 7) % 3 == 0 else 0 for i, d in enumerate(SOLVED))


def puzzles(records, count=None, magic=PUZZLE_MAGIC):
    return u32(magic) + u32(0) + u32(len(records) if count is None else count) + b"".join(records)


def with_cells(grid, changes):
    cells = bytearray(grid)
    for at, digit in changes.items():
        cells[at] = digit
    return bytes(cells)


# The options: magic, the full-screen byte, then sound, music and effects in hundredths.
OPTIONS_MAGIC = 0xB17690AE


def options(full=1, sound=80, music=60, effects=100, magic=OPTIONS_MAGIC):
    return u32(magic) + bytes([full]) + u32(sound) + u32(music) + u32(effects)


# The high scores: magic, then ten rows of name, time and game type.
SCORES_MAGIC = 0xA5743714


def scores(rows, magic=SCORES_MAGIC):
    return u32(magic) + b"".join(string(n) if isinstance(n, bytes) else n for row in rows for n in row)


def score_rows(**changed):
    rows = [[b"cy%d" % i, u32(60000 * (i + 1)), u32(i % 4)] for i in range(10)]
    for index, row in changed.items():
        rows[int(index[1:])] = row
    return rows


# A pack of the fuzz target's layout: the offsets and lengths of an image and a sound after a
# 16-byte header; here no image and a small WAV whose header a damaged byte has changed.
def wav(tag=1, channels=1, rate=22050, bits=16, data_claimed=None):
    samples = bytes(range(64))
    align = channels * bits // 8
    fmt = struct.pack("<HHIIHH", tag, channels, rate & 0xFFFFFFFF, (rate * align) & 0xFFFFFFFF, align, bits)
    chunks = (b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" +
              struct.pack("<I", len(samples) if data_claimed is None else data_claimed) + samples)
    return b"RIFF" + struct.pack("<I", 4 + len(chunks)) + b"WAVE" + chunks


def pack(sound):
    return u32(0) + u32(0) + u32(0) + u32(len(sound)) + sound


INPUTS = {
    "player_file": {
        "huge-name-length": player(name_field=u32(0xFFFFFFF0) + b"ann\0"),
        "name-length-past-the-bound": player(name_field=u32(4097) + b"ann\0"),
        "foreign-magic": player(magic=0x89504E47),
        "over-long-name": player(name=b"abcdefghijklmnopqrstuvwxyzabcdefghijklmn"),
        "cut-after-the-name": player()[:8 + 4 + 4],
        "game-type-and-ranks-out-of-range": player(game_type=0xFFFFFFFF, ranks=(-5, 99, 6, 0x80000000)),
    },
    "puzzle_file": {
        "foreign-magic": puzzles([GIVENS + SOLVED], magic=0x504B0304),
        "shorter-than-its-count": puzzles([GIVENS + SOLVED], count=3),
        "huge-count-no-records": puzzles([], count=0xFFFFFFFF),
        "cut-in-the-header": puzzles([GIVENS + SOLVED])[:10],
        # Two fives in the first row.
        "contradictory-givens": puzzles([with_cells(GIVENS, {0: 5, 1: 5}) + SOLVED]),
        "givens-unlike-the-solution": puzzles([with_cells(GIVENS, {0: SOLVED[1]}) + SOLVED]),
        "digits-above-nine": puzzles([with_cells(GIVENS, {4: 10, 80: 255}) + SOLVED]),
        "unsolved-solution": puzzles([GIVENS + with_cells(SOLVED, {40: 0})]),
    },
    "options_file": {
        "foreign-magic": options(magic=0x5070B6F4),
        "magic-only": u32(OPTIONS_MAGIC),
        "cut-inside-the-music": options()[:11],
        "levels-out-of-range": options(full=7, sound=0xFFFFFFFF, music=101, effects=0x80000000),
    },
    "high_scores_file": {
        "over-long-name": scores(score_rows(r0=[b"x" * 40, u32(1000), u32(0)])),
        "huge-name-length": scores(score_rows(r3=[u32(0xFFFFFFF0), u32(1000), u32(0)])),
        "foreign-magic": scores(score_rows(), magic=0x3BF7CBC8),
        "type-and-time-out-of-range": scores(score_rows(r5=[b"bo", u32(0xFFFFFFFF), u32(9)])),
        "cut-inside-a-row": scores(score_rows())[:40],
    },
    "pack_member": {
        # The high byte of a 22050 Hz rate damaged: about 1.6 GHz, more conversion steps than SDL
        # has room for.
        "sound-rate-of-1.6-GHz": pack(wav(rate=0x60005622)),
        "sound-rate-of-40-Hz": pack(wav(rate=40)),
        "sound-in-ADPCM": pack(wav(tag=2)),
        "sound-of-six-channels": pack(wav(channels=6)),
        "sound-data-longer-than-the-member": pack(wav(data_claimed=0xFFFFFF00)),
    },
}


def main():
    for target, files in INPUTS.items():
        folder = os.path.join(HERE, target)
        os.makedirs(folder, exist_ok=True)
        for name, data in files.items():
            with open(os.path.join(folder, name), "wb") as f:
                f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
