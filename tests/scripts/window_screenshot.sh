#!/usr/bin/env bash
# The real window path on SDL's offscreen driver: `--demo --screenshot FILE --after S` opens a window,
# renders the showcase (3D and canvas), writes a PNG of the frame and exits 0; the game itself does
# the same; a screenshot asked of a headless run is refused, one that cannot be written fails the run.
# Usage: window_screenshot.sh path/to/coldsnap
set -u
BIN=${1:?usage: window_screenshot.sh path/to/coldsnap}
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
png() { [ "$(head -c 8 "$1" 2>/dev/null | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ]; }

"$BIN" --demo --screenshot "$TMP/demo.png" --after 0.5 --data-dir "$TMP/d" >"$TMP/out" 2>&1 || fail "demo: exit code $?: $(tail -5 "$TMP/out")"
png "$TMP/demo.png" || fail "demo: no PNG written"
python3 "$(dirname "$0")/png_check.py" "$TMP/demo.png" "0,0,1,0.05=sky:0.6" >&2 || fail "demo: the picture is not the showcase scene"

"$BIN" --screenshot "$TMP/game.png" --after 2.5 --data-dir "$TMP/g" >"$TMP/out" 2>&1 || fail "game: exit code $?: $(tail -5 "$TMP/out")"
png "$TMP/game.png" || fail "game: no PNG written"
# The first scene as drawn: sky over the roof at the top, the fire glove low at the right.
python3 "$(dirname "$0")/png_check.py" "$TMP/game.png" "0,0,1,0.08=sky:0.9" "0.7,0.7,1,1=wood:0.2" >&2 ||
  fail "game: the picture does not show the rooftop scene"

"$BIN" --headless --screenshot "$TMP/x.png" --data-dir "$TMP/h" >"$TMP/out" 2>&1 && fail "headless screenshot: should be refused"
[ ! -e "$TMP/x.png" ] || fail "headless screenshot: a file was written"

"$BIN" --demo --screenshot "$TMP/no/such/dir/x.png" --after 0.2 --data-dir "$TMP/u" >"$TMP/out" 2>&1 &&
  fail "unwritable screenshot: exit code 0"
grep -q "could not be written" "$TMP/out" || fail "unwritable screenshot: no message naming it"

[ "$failures" -eq 0 ] && echo "window screenshot checks passed"
exit "$failures"
