"""Reads the asset manifest: one asset a line, name, size and description separated by tabs."""
import re
from collections import namedtuple

Entry = namedtuple("Entry", "name kind size seconds description")

_IMAGE = re.compile(r"(\d+)x(\d+)")
_SOUND = re.compile(r"(\d+(?:\.\d+)?)s")


def kind_of(name):
    if name.endswith((".png", ".jpg")):
        return "image"
    if name.endswith(".wav"):
        return "sound"
    if name.endswith(".ogg"):
        return "music"
    return None


def read(path):
    """Returns (entries, problems); problems name the line of every malformed entry."""
    entries, problems, seen = [], [], set()
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            cols = line.split("\t")
            where = "%s:%d" % (path, number)
            if len(cols) != 3:
                problems.append("%s: expected 3 tab-separated columns" % where)
                continue
            name, size, description = cols
            kind = kind_of(name)
            if kind is None:
                problems.append("%s: %s has no known format" % (where, name))
                continue
            if name in seen:
                problems.append("%s: %s is listed twice" % (where, name))
                continue
            seen.add(name)
            if kind == "image":
                m = _IMAGE.fullmatch(size)
                if not m:
                    problems.append("%s: %s needs a size WIDTHxHEIGHT" % (where, name))
                    continue
                entries.append(Entry(name, kind, (int(m.group(1)), int(m.group(2))), None, description))
            else:
                m = _SOUND.fullmatch(size)
                if not m:
                    problems.append("%s: %s needs a length SECONDSs" % (where, name))
                    continue
                entries.append(Entry(name, kind, None, float(m.group(1)), description))
    return entries, problems
