#!/usr/bin/env bash
# The install into a temporary prefix: every file in its place, and the installed program, started
# from elsewhere, finds its data, runs and shuts down cleanly; without a puzzle file it refuses to start.
# install_test.sh CMAKE BUILD_DIR
set -euo pipefail
cmake=$1
build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
"$cmake" --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "install test: $*" >&2; exit 1; }

for f in bin/velmora-sudoku share/velmora-sudoku/data/{q,0,1,2,3}.dat share/applications/velmora-sudoku.desktop \
         share/icons/hicolor/{48x48,128x128,256x256}/apps/velmora-sudoku.png; do
  [ -f "$prefix/$f" ] || fail "$f is not installed"
done
grep -qx 'Exec=velmora-sudoku' "$prefix/share/applications/velmora-sudoku.desktop" || fail "the desktop entry runs something else"
grep -qx 'Icon=velmora-sudoku' "$prefix/share/applications/velmora-sudoku.desktop" || fail "the desktop entry names another icon"

export XDG_CONFIG_HOME=$work/config SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
cd "$work"
"$prefix/bin/velmora-sudoku" 2>"$work/stderr" &
pid=$!
# SDL turns the TERM signal into a quit, which ends the game as closing its window would, once the
# video is set up; the pack is opened only after that, for the first screen's images. A minute is
# far longer than a busy machine needs.
pack=$(realpath "$prefix/share/velmora-sudoku/data/q.dat")
for _ in $(seq 600); do
  kill -0 "$pid" 2>/dev/null || break
  readlink /proc/"$pid"/fd/* 2>/dev/null | grep -xF "$pack" >/dev/null && break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null || { cat "$work/stderr" >&2; fail "the installed program ended at once"; }
readlink /proc/"$pid"/fd/* 2>/dev/null | grep -xF "$pack" >/dev/null || fail "the installed program did not open its pack"
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || { cat "$work/stderr" >&2; fail "the installed program ended with status $status"; }
# A run that changed nothing writes no player file at its shutdown.
[ -d "$XDG_CONFIG_HOME/Tandril Games/Velmora Sudoku" ] || fail "no settings folder after the run"
[ ! -e "$XDG_CONFIG_HOME/Tandril Games/Velmora Sudoku/player4.dat" ] || fail "a player file written by a run that changed nothing"

rm "$prefix/share/velmora-sudoku/data/2.dat"
status=0
"$prefix/bin/velmora-sudoku" 2>"$work/stderr" || status=$?
[ "$status" -ne 0 ] || fail "the program started without data/2.dat"
grep -q 'data/2.dat' "$work/stderr" || { cat "$work/stderr" >&2; fail "the message does not name data/2.dat"; }
