#!/usr/bin/env bash
# Every level template loads, has a sound structure, is won headless by the built-in player,
# (every fight level) lost by an idle one, and won often enough by the human-like player its floor
# is for (the novice on numbers 1-10, the standard player after that; COLDSNAP_CHECK_SEEDS seeds,
# default 20); one line per level and a summary, exit code 0.
# Usage: check_levels.sh path/to/coldsnap
# COLDSNAP_CHECK_LEVELS=1,5,bonus checks only those (the sanitizer build does: a whole run there
# takes over a quarter of an hour).
set -u
BIN=${1:?usage: check_levels.sh path/to/coldsnap}
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
unset DISPLAY WAYLAND_DISPLAY
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

only=${COLDSNAP_CHECK_LEVELS:-}
levels=71 fights=70
if [ -n "$only" ]; then
  levels=$(echo "$only" | tr ',' '\n' | grep -c .)
  fights=$(echo "$only" | tr ',' '\n' | grep -vc '^bonus$')
fi

start=$(date +%s.%N)
"$BIN" --headless --check-levels ${only:+"$only"} --data-dir "$TMP/d" >"$TMP/out" 2>"$TMP/err" || fail "exit code $?: $(grep -A2 '^FAIL' "$TMP/out" | head -6)"
end=$(date +%s.%N)
[ "$(grep -c '^ok ' "$TMP/out")" -eq "$levels" ] || fail "expected $levels ok lines, got $(grep -c '^ok ' "$TMP/out")"
grep -q "check-levels: $levels of $levels levels passed, 0 failed" "$TMP/out" || fail "no passing summary: $(tail -1 "$TMP/out")"
[ "$(grep -c ' idle lost in ' "$TMP/out")" -eq "$fights" ] || fail "expected $fights fight levels lost by the idle player, got $(grep -c ' idle lost in ' "$TMP/out")"
# Every fight level was played by a human-like player (a count of wins for one of the two).
played=$(grep -cE '  humans ([0-9]+ novice|-1 novice, [0-9]+ standard)' "$TMP/out")
[ "$played" -eq "$fights" ] || fail "expected $fights fight levels played by a human-like player, got $played"
grep -q '^check-levels humans: ' "$TMP/out" || fail "no summary of the human-like players' wins"
if [ -z "$only" ]; then
  # The new kinds are in the levels: some with throwers, some with flyers, some with both.
  kinds=$(grep '^check-levels kinds: ' "$TMP/out")
  echo "$kinds" | grep -qE 'kinds: [1-9][0-9]* levels with throwers, [1-9][0-9]* with flyers, [1-9][0-9]* with both' ||
    fail "no per-kind summary with throwers, flyers and both: ${kinds:-none}"
  first=$(grep -E '^ok +Levels/AllLevels/Roof/Level_([1-9]|1[0-5])(_B)? .*kinds [0-9]+ ground, [1-9]' "$TMP/out" | head -1)
  [ -n "$first" ] || fail "no thrower within the first fifteen level numbers"
  grep -qE '^ok +Levels/AllLevels/Roof/Level_([1-9]|1[0-5])(_B)? .*thrower, [1-9][0-9]* flyer' "$TMP/out" ||
    fail "no flyer within the first fifteen level numbers"
  echo "$kinds"
fi
grep '^check-levels humans: ' "$TMP/out"
tail -1 "$TMP/out"
echo "check_levels: wall time $(echo "$end - $start" | bc) s"
[ "$failures" -eq 0 ] && echo "check_levels: all checks passed"
exit $((failures > 0))
