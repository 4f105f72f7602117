#!/usr/bin/env bash
# A headless run reaches the gameplay scene at the stored level and leaves the user record and the
# analytics log in the data directory.
# Usage: gameplay_run.sh path/to/coldsnap
set -u
BIN=${1:?usage: gameplay_run.sh path/to/coldsnap}
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
unset DISPLAY WAYLAND_DISPLAY
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

"$BIN" --headless --level 0 --seconds 5 --data-dir "$TMP/d" >"$TMP/out" 2>&1 || fail "exit code $?"
grep -q "GameManager => gameplay scene started at level index 0" "$TMP/d/coldsnap.log" || fail "gameplay scene not reached"
grep -q '"user_data"' "$TMP/d/preferences.json" || fail "no user record stored"
grep -q '"test":"banner_v0","group":1' "$TMP/d/events.jsonl" || fail "events.jsonl lacks the banner A/B query"
grep -q "\[E\]" "$TMP/out" && fail "errors logged: $(grep '\[E\]' "$TMP/out" | head -3)"

# The stored index picks the level: index 4 is the boss level.
"$BIN" --headless --level 4 --seconds 3 --data-dir "$TMP/e" >/dev/null 2>&1 || fail "level 4: exit code $?"
grep -q "gameplay scene started at level index 4" "$TMP/e/coldsnap.log" || fail "level 4 not reached"
grep -q "for level 5001" "$TMP/e/coldsnap.log" || fail "level 4: banner level id is not 5001"

[ "$failures" -eq 0 ] && echo "gameplay_run: all checks passed"
exit $((failures > 0))
