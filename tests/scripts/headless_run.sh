#!/usr/bin/env bash
# Runs the game binary the way tooling does: headless runs end with exit code 0, the data directory
# gets the log and the stored level index, bad flags exit with 2, a TERM ends an unlimited run.
# Usage: headless_run.sh path/to/coldsnap
set -u
BIN=${1:?usage: headless_run.sh path/to/coldsnap}
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
unset DISPLAY WAYLAND_DISPLAY  # headless runs need no display
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# expect CODE DESCRIPTION -- command...
expect() {
  local code=$1 what=$2
  shift 3
  "$@" >"$TMP/out" 2>"$TMP/err"
  local rc=$?
  [ "$rc" -eq "$code" ] || fail "$what: exit code $rc, expected $code; stderr: $(head -c 500 "$TMP/err")"
}

expect 0 "frames" -- "$BIN" --headless --frames 30 --data-dir "$TMP/a"
grep -q "stopped (frame limit) after 30 frames" "$TMP/a/coldsnap.log" || fail "frames: log lacks the stop line"

expect 0 "seconds" -- "$BIN" --headless --seconds 2 --data-dir "$TMP/a"
grep -q "stopped (time limit) after 120 frames, 2.000 s" "$TMP/a/coldsnap.log" || fail "seconds: 2 s should be 120 frames"

expect 0 "level" -- "$BIN" --headless --frames 1 --level 7 --data-dir "$TMP/b"
tr -d ' \t\n' <"$TMP/b/preferences.json" | grep -q '"_levelIndex":{"int":7}' || fail "level: _levelIndex 7 not stored"

# Default data directory: $XDG_DATA_HOME/coldsnap, else ~/.local/share/coldsnap.
expect 0 "xdg data dir" -- env XDG_DATA_HOME="$TMP/xdg" HOME="$TMP/home" "$BIN" --headless --frames 1
[ -f "$TMP/xdg/coldsnap/coldsnap.log" ] || fail "xdg data dir: no log in \$XDG_DATA_HOME/coldsnap"
expect 0 "home data dir" -- env -u XDG_DATA_HOME HOME="$TMP/home" "$BIN" --headless --frames 1
[ -f "$TMP/home/.local/share/coldsnap/coldsnap.log" ] || fail "home data dir: no log in ~/.local/share/coldsnap"

expect 2 "bad value" -- "$BIN" --headless --frames abc
grep -q -- "--frames" "$TMP/err" || fail "bad value: message does not name --frames"
expect 2 "unknown flag" -- "$BIN" --fly
expect 0 "help" -- "$BIN" --help
grep -q -- "--autoplay \[win|human|novice|idle\]" "$TMP/out" || fail "help: flag list incomplete"

expect 1 "unusable data dir" -- "$BIN" --headless --frames 1 --data-dir /proc/coldsnap-cannot-exist
grep -q "data directory" "$TMP/err" || fail "unusable data dir: no message"

# Windowed without a window yet: paced to 60 fps, still ends at the limit.
expect 0 "windowed frames" -- "$BIN" --frames 5 --data-dir "$TMP/c"

# The human-like player wins the first level, and the same seed plays the same game.
for run in 1 2; do
  expect 0 "human player $run" -- "$BIN" --headless --autoplay novice --seed 7 --level 0 --seconds 30 --data-dir "$TMP/h$run"
done
grep -q '"level_succeeded"' "$TMP/h1/events.jsonl" || fail "human player: level 1 not won"
[ "$(grep -o 'Autoplay => .*' "$TMP/h1/coldsnap.log")" = "$(grep -o 'Autoplay => .*' "$TMP/h2/coldsnap.log")" ] ||
  fail "human player: the same seed gave another game"
expect 2 "bad seed" -- "$BIN" --headless --seed x --data-dir "$TMP/h3"

# An unlimited headless run ends cleanly on TERM.
"$BIN" --headless --data-dir "$TMP/d" >/dev/null 2>&1 &
pid=$!
sleep 0.5
# A second game on the same data directory is refused while the first runs.
"$BIN" --headless --frames 5 --data-dir "$TMP/d" >/dev/null 2>"$TMP/err2" && fail "second instance: not refused"
grep -q "another Coldsnap is running" "$TMP/err2" || fail "second instance: no message: $(head -c 300 "$TMP/err2")"
kill -TERM "$pid"
wait "$pid"
rc=$?
[ "$rc" -eq 0 ] || fail "TERM: exit code $rc, expected 0"
grep -q "stopped (stop signal)" "$TMP/d/coldsnap.log" || fail "TERM: the loop did not stop on the signal"

[ "$failures" -eq 0 ] && echo "headless_run: all checks passed"
exit $((failures > 0))
