#!/usr/bin/env bash
# Fails when anything under engine/ includes a header from game/ (the dependency arrow points
# app → game → engine only). Run from the repository root; $1 (the game binary) is not needed.
set -euo pipefail
root=${COLDSNAP_ROOT:-.}
[ -d "$root/engine" ] || { echo "layering: no engine/ under $root" >&2; exit 2; }
# Quoted or angled includes naming game/..., allowing "./" or "../" prefixes and spaces after '#'.
pattern='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](\.\.?/)*game/'
if hits=$(grep -rnE --include='*.hpp' --include='*.h' --include='*.cpp' --include='*.inl' "$pattern" "$root/engine"); then
  echo "layering: engine/ must not include game/ headers:" >&2
  echo "$hits" >&2
  exit 1
fi
echo "layering: engine/ includes nothing from game/"
