#!/usr/bin/env bash
# The committed table of win rates (tests/levels/win_rates.md, written by --check-levels with
# COLDSNAP_CHECK_HUMANS=both COLDSNAP_CHECK_TABLE=...) covers the 70 numbers and the bonus level, and
# every fight level's figure meets its floor; the level check itself replays the floors.
# Usage: win_rate_table.sh [ignored binary path]
set -u
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
TABLE=$ROOT/tests/levels/win_rates.md
[ -f "$TABLE" ] || { echo "FAIL: no $TABLE" >&2; exit 1; }
awk -F'|' '
  /^\| [0-9]+( \(boss\))? \|/ || /^\| bonus \|/ {
    rows++
    level = $2; gsub(/ /, "", level)
    floor = $5
    if (floor ~ /-/) next
    split(floor, f, " ")   # "novice 95 %" or "standard 60 %"
    who = f[2]; need = f[3] + 0
    cell = (who == "novice") ? $3 : $4
    have = cell + 0
    if (cell ~ /-/ || have < need) { printf "FAIL: level %s: %s %s, below its floor of %d %%\n", level, who, cell, need > "/dev/stderr"; bad++ }
  }
  END {
    if (rows != 71) { printf "FAIL: %d rows, expected 71\n", rows > "/dev/stderr"; bad++ }
    if (bad) exit 1
    print "win_rate_table: 71 rows, every floor met"
  }' "$TABLE"
