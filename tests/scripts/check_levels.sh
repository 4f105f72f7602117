#!/usr/bin/env bash
# Every level template loads, has a sound structure, is won headless by the built-in player and
# (every fight level) lost by an idle one; one line per level and a summary, exit code 0.
# Usage: check_levels.sh path/to/coldsnap
set -u
BIN=${1:?usage: check_levels.sh path/to/coldsnap}
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
unset DISPLAY WAYLAND_DISPLAY
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

start=$(date +%s.%N)
"$BIN" --headless --check-levels --data-dir "$TMP/d" >"$TMP/out" 2>"$TMP/err" || fail "exit code $?: $(grep -A2 '^FAIL' "$TMP/out" | head -6)"
end=$(date +%s.%N)
[ "$(grep -c '^ok ' "$TMP/out")" -eq 71 ] || fail "expected 71 ok lines, got $(grep -c '^ok ' "$TMP/out")"
grep -q "check-levels: 71 of 71 levels passed, 0 failed" "$TMP/out" || fail "no passing summary: $(tail -1 "$TMP/out")"
[ "$(grep -c ' idle lost in ' "$TMP/out")" -eq 70 ] || fail "expected 70 fight levels lost by the idle player, got $(grep -c ' idle lost in ' "$TMP/out")"
tail -1 "$TMP/out"
echo "check_levels: wall time $(echo "$end - $start" | bc) s"
[ "$failures" -eq 0 ] && echo "check_levels: all checks passed"
exit $((failures > 0))
