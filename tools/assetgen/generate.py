#!/usr/bin/python3
"""Generates every asset of the manifest (and the application icons) from code.

Usage: generate.py --manifest manifest.tsv --out DIR [--icons DIR] [--compare DIR]

The files are written into a fresh folder beside DIR that then replaces DIR, so a failed run
leaves the previous set intact. With --compare the new set is checked byte for byte against an
earlier one (the exit code tells whether they are identical) and then removed."""
import argparse
import filecmp
import multiprocessing
import os
import shutil
import sys

# No bytecode caches in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from velmora_assets import audio, catalogue, manifest, paint, screens  # noqa: E402

ICON_SIZES = (48, 128, 256)
ICON_PATH = "hicolor/{n}x{n}/apps/velmora-sudoku.png"


def make(entry):
    """Renders one asset; returns (name, bytes, error text or None)."""
    try:
        if entry.kind == "image":
            img = catalogue.picture(entry.name, entry.size)
            if img.size != entry.size:
                return entry.name, None, "painted %dx%d, manifest says %dx%d" % (img.size + entry.size)
            return entry.name, catalogue.encode_picture(entry.name, img), None
        if entry.name.endswith(".wav"):
            return entry.name, audio.effect(entry.name, entry.seconds), None
        return entry.name, audio.music(entry.name, entry.seconds), None
    except Exception as e:  # a painter's fault is reported with the asset's name
        return entry.name, None, "%s: %s" % (type(e).__name__, e)


def make_icon(n):
    return ICON_PATH.format(n=n), paint.save_png(screens.app_icon(n)), None


def write_set(results, folder):
    for rel, data, _ in results:
        path = os.path.join(folder, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)


def replace_folder(tmp, final):
    if os.path.isdir(final):
        shutil.rmtree(final)
    os.replace(tmp, final)


def same_files(a, b):
    """Names of the files that differ or exist on one side only."""
    diff = []
    cmp = filecmp.dircmp(a, b)

    def walk(c, prefix):
        diff.extend(prefix + n for n in c.left_only + c.right_only + c.funny_files)
        _, mismatch, errors = filecmp.cmpfiles(c.left, c.right, c.common_files, shallow=False)
        diff.extend(prefix + n for n in mismatch + errors)
        for sub, sc in c.subdirs.items():
            walk(sc, prefix + sub + "/")
    walk(cmp, "")
    return sorted(diff)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--manifest", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--icons")
    ap.add_argument("--compare")
    args = ap.parse_args()

    missing = [f for f in paint.FONT_FILES.values() if not os.path.isfile(f)]
    for f in missing:
        print("generate: font file %s is missing; run scripts/setup" % f, file=sys.stderr)
    if missing:
        return 2
    entries, problems = manifest.read(args.manifest)
    if problems:
        for p in problems:
            print("generate: %s" % p, file=sys.stderr)
        return 2
    # The music takes longest: start it first so that it overlaps everything else.
    entries.sort(key=lambda e: (e.kind != "music", e.name))
    with multiprocessing.Pool(min(os.cpu_count() or 1, 16)) as pool:
        results = pool.map(make, entries, chunksize=1)
        icons = pool.map(make_icon, ICON_SIZES) if args.icons else []
    failed = [(n, err) for n, _, err in results + icons if err]
    for n, err in failed:
        print("generate: %s: %s" % (n, err), file=sys.stderr)
    if failed:
        return 1

    out = os.path.abspath(args.out)
    tmp = out + ".new"
    if os.path.isdir(tmp):
        shutil.rmtree(tmp)
    write_set(results, tmp)
    if args.compare:
        diff = same_files(tmp, args.compare)
        shutil.rmtree(tmp)
        for n in diff:
            print("generate: differs from the earlier run: %s" % n, file=sys.stderr)
        print("%d passed, %d failed" % (len(results) - len(diff), len(diff)))
        return 1 if diff else 0
    replace_folder(tmp, out)
    if args.icons:
        icons_out = os.path.abspath(args.icons)
        write_set(icons, icons_out + ".new")
        replace_folder(icons_out + ".new", icons_out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
