#!/usr/bin/env bash
# The game installs and runs away from the checkout: `cmake --install` into a fresh prefix gives a
# binary that carries no path of the source tree and finds its data beside itself (share/coldsnap);
# run from another directory it plays a headless level and writes a windowed screenshot.
# Usage: install_moved.sh path/to/build/coldsnap
set -u
BIN=${1:?usage: install_moved.sh path/to/build/coldsnap}
BUILD=$(cd "$(dirname "$BIN")" && pwd)
SRC=$(cd "$(dirname "$0")/../.." && pwd)
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

cmake --install "$BUILD" --prefix "$TMP/prefix" --strip >"$TMP/install.log" 2>&1 || { cat "$TMP/install.log" >&2; fail "install"; exit 1; }
GAME="$TMP/prefix/bin/coldsnap"
[ -x "$GAME" ] || { fail "no installed binary"; exit 1; }
[ -f "$TMP/prefix/share/coldsnap/assets/fonts/fa-solid-900.ttf" ] || fail "the icon font is not installed"
grep -q -F "$SRC" "$GAME" && fail "the installed binary still names the source tree $SRC"

cd "$TMP" || exit 1
unset COLDSNAP_DATA_ROOT
export SDL_AUDIODRIVER=dummy
"$GAME" --headless --autoplay --level 0 --seconds 40 --data-dir "$TMP/d" >"$TMP/out" 2>&1 || fail "headless run: exit $?: $(tail -3 "$TMP/out")"
grep -q "level_succeeded" "$TMP/d/events.jsonl" 2>/dev/null ||
  fail "headless run: the installed game did not win level 1 (see $TMP/d/coldsnap.log)"
grep -qi "error" "$TMP/d/coldsnap.log" && fail "headless run logged an error: $(grep -i error "$TMP/d/coldsnap.log" | head -3)"

SDL_VIDEODRIVER=offscreen "$GAME" --screenshot "$TMP/shot.png" --after 2.5 --data-dir "$TMP/w" >"$TMP/out" 2>&1 ||
  fail "windowed screenshot: exit $?: $(tail -3 "$TMP/out")"
python3 "$SRC/tests/scripts/png_check.py" "$TMP/shot.png" "0,0,1,0.08=sky:0.9" "0.7,0.7,1,1=wood:0.2" >&2 ||
  fail "windowed screenshot: the installed game did not draw its rooftop"

[ "$failures" -eq 0 ] && echo "installed game runs from $TMP"
exit "$failures"
