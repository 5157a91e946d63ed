"""The bytes of the files the game keeps in its settings folder, built the way the game writes them:
what a scenario expects to find there, and the start of the damaged files it plants.

Every file is big-endian and begins with its magic number; a string is its length counting a final
zero byte, the characters and that zero byte, or a length of 0 alone for the empty string.
"""
import struct

PLAYER_MAGIC = 0x5070B6F4
HIGHSCORES_MAGIC = 0xA5743714
OPTIONS_MAGIC = 0xB17690AE
PLAYER_SLOTS = range(5)

DEFAULT_ROW = ("Tandril Games!", 600000, 0)  # each of the ten rows of a table never won into


def u32(v):
    return struct.pack(">I", v)


def string(s):
    data = s.encode()
    return u32(len(data) + 1) + data + b"\0" if data else u32(0)


def player_name(slot):
    return "player%d.dat" % slot


def player_file(name="empty", time=0, empty=None, current=False, how_to_play=True, game_type=0,
                counter=0, ranks=(0, 0, 0, 0)):
    """One profile; a slot is empty exactly when it still has the name "empty", unless told."""
    if empty is None:
        empty = name == "empty"
    return b"".join([u32(PLAYER_MAGIC), u32(0), string(name), u32(time),
                     bytes([empty, current, how_to_play]), u32(game_type), u32(counter),
                     struct.pack(">4i", *ranks), bytes(32)])


def read_player(data):
    """The fields of a profile file, as player_file takes them; ValueError for anything else."""
    if data[:8] != u32(PLAYER_MAGIC) + u32(0):
        raise ValueError("not a player file: %r" % data[:8])
    (length,) = struct.unpack_from(">I", data, 8)
    at = 12 + length
    name = data[12:at - 1].decode() if length else ""
    (time,) = struct.unpack_from(">I", data, at)
    empty, current, how_to_play = data[at + 4:at + 7]
    game_type, counter = struct.unpack_from(">II", data, at + 7)
    ranks = struct.unpack_from(">4i", data, at + 15)
    fields = dict(name=name, time=time, empty=bool(empty), current=bool(current),
                  how_to_play=bool(how_to_play), game_type=game_type, counter=counter, ranks=ranks)
    if player_file(**fields) != data:
        raise ValueError("a player file with other bytes than its fields give: %r" % data)
    return fields


def highscores_file(rows):
    """The table of ten (name, time in ms, game type) rows, fastest first."""
    rows = list(rows)
    assert len(rows) == 10, rows
    return u32(HIGHSCORES_MAGIC) + b"".join(string(n) + u32(t) + u32(k) for n, t, k in rows)


def read_highscores(data):
    """The ten (name, time, game type) rows of a table file as the game wrote it."""
    if data[:4] != u32(HIGHSCORES_MAGIC):
        raise ValueError("not a high-score file: %r" % data[:4])
    rows, at = [], 4
    for _ in range(10):
        (length,) = struct.unpack_from(">I", data, at)
        name = data[at + 4:at + 4 + length - 1].decode() if length else ""
        at += 4 + length
        time, game_type = struct.unpack_from(">II", data, at)
        at += 8
        rows.append((name, time, game_type))
    if at != len(data):
        raise ValueError("%d bytes after the ten rows" % (len(data) - at))
    return rows


def options_file(fullscreen=False, sound=80, music=60, effects=100):
    """The options, the volumes and the effects quality in percent."""
    return u32(OPTIONS_MAGIC) + bytes([fullscreen]) + u32(sound) + u32(music) + u32(effects)
