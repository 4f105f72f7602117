#!/usr/bin/env bash
# The committed level templates are what tools/level_generator.py writes: run it into a copy of the
# levels folder and compare. A failure means a level was edited by hand (edit the generator's tables
# instead) or the generator changed without its output being committed (run it and commit both).
# Usage: levels_generated.sh [ignored binary path]
set -u
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
cp -r "$ROOT/assets/resources/Levels" "$TMP/Levels"
python3 "$ROOT/tools/level_generator.py" --out "$TMP/Levels/AllLevels/Roof" >/dev/null || { echo "FAIL: the generator failed" >&2; exit 1; }
if ! diff -r -q "$ROOT/assets/resources/Levels" "$TMP/Levels" >&2; then
  echo "FAIL: tools/level_generator.py does not reproduce the committed levels (files above differ)" >&2
  exit 1
fi
echo "the generator reproduces all committed levels"
