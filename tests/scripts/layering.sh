#!/usr/bin/env bash
# The include order of the source tree:
#   - engine/ never includes game/ (the arrow points app → game → engine only);
#   - the engine's folders form layers: a file may include its own folder and folders on lower
#     layers only, never a folder beside it or above it. A new engine folder must be given a layer.
# Run from the repository root; $1 (the game binary) is not needed. The same order is drawn in the
# README's folder map: change both together.
set -euo pipefail
root=${COLDSNAP_ROOT:-.}

# Lowest first; folders on one line are on the same layer and must not include one another.
LAYERS=(
  "core"
  "time"
  "scene"
  "tween di"
  "assets"
  "runtime"
  "input physics render anim debug"
  "audio ui"
  "platform demo"
)

sources() { grep -rlE --include='*.hpp' --include='*.h' --include='*.cpp' --include='*.inl' "$@" || true; }

# check_engine DIR: prints every include in DIR/engine against the order; fails when there is one.
check_engine() {
  local dir=$1 bad=0 i f
  declare -A layer=()
  for i in "${!LAYERS[@]}"; do
    for f in ${LAYERS[$i]}; do layer[$f]=$i; done
  done
  local folder
  for folder in "$dir"/engine/*/; do
    folder=$(basename "$folder")
    if [ -z "${layer[$folder]+x}" ]; then
      echo "  engine/$folder/ has no layer: add it to LAYERS in tests/scripts/layering.sh and the README" >&2
      bad=1
    fi
  done
  # Every include that names an engine folder, in either quoting, with or without ./ or ../ prefixes;
  # and relative includes that climb out of their folder (which would hide an edge).
  local line file target from to
  while IFS= read -r line; do
    file=${line%%:*}
    from=${file#"$dir"/engine/}
    from=${from%%/*}
    if [[ $line =~ [\<\"](\.\.?/)*engine/([A-Za-z0-9_]+)/ ]]; then
      to=${BASH_REMATCH[2]}
    elif [[ $line =~ [\<\"]\.\./ ]]; then
      echo "  ${line#"$dir"/}: name the folder (\"engine/<folder>/...\"), not a path climbing out of it" >&2
      bad=1
      continue
    else
      continue
    fi
    [ "$from" = "$to" ] && continue
    if [ -z "${layer[$to]+x}" ] || [ -z "${layer[$from]+x}" ]; then continue; fi  # reported above
    if (( layer[$to] >= layer[$from] )); then
      target="engine/$to/ (layer ${layer[$to]}: ${LAYERS[${layer[$to]}]})"
      echo "  ${line#"$dir"/}: engine/$from/ (layer ${layer[$from]}) may not include $target" >&2
      bad=1
    fi
  done < <(grep -rnE --include='*.hpp' --include='*.h' --include='*.cpp' --include='*.inl' \
             '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' "$dir/engine" || true)
  return $bad
}

[ -d "$root/engine" ] || { echo "layering: no engine/ under $root" >&2; exit 2; }

# The check must be able to fail: a tree with one upward, one sideways and one climbing include.
fixture=$(mktemp -d)
trap 'rm -rf "$fixture"' EXIT
for i in "${!LAYERS[@]}"; do for f in ${LAYERS[$i]}; do mkdir -p "$fixture/engine/$f"; done; done
printf '#include "engine/scene/Scene.hpp"\n' >"$fixture/engine/core/Up.hpp"
printf '#  include <engine/render/Camera.hpp>\n' >"$fixture/engine/physics/Beside.cpp"
printf '#include "../runtime/Runtime.hpp"\n' >"$fixture/engine/scene/Climb.cpp"
printf '#include "engine/core/Log.hpp"\n#include "Local.hpp"\n' >"$fixture/engine/ui/Fine.cpp"
if ! found=$(check_engine "$fixture" 2>&1); then :; fi
for expect in "core/Up.hpp" "physics/Beside.cpp" "scene/Climb.cpp"; do
  grep -q "$expect" <<<"$found" || { echo "layering: the check missed $expect in its own fixture:" >&2; echo "$found" >&2; exit 2; }
done
if grep -q "ui/Fine.cpp" <<<"$found"; then echo "layering: the check refused a downward include:" >&2; echo "$found" >&2; exit 2; fi

status=0
# Quoted or angled includes naming game/..., allowing "./" or "../" prefixes and spaces after '#'.
pattern='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](\.\.?/)*game/'
if hits=$(grep -rnE --include='*.hpp' --include='*.h' --include='*.cpp' --include='*.inl' "$pattern" "$root/engine"); then
  echo "layering: engine/ must not include game/ headers:" >&2
  echo "$hits" >&2
  status=1
else
  echo "layering: engine/ includes nothing from game/"
fi

if check_engine "$root"; then
  printf 'layering: engine folders keep their order (lowest first): '
  for i in "${!LAYERS[@]}"; do printf '%s%s' "$( ((i)) && echo ' → ')" "${LAYERS[$i]// /|}"; done
  echo
else
  echo "layering: engine folders include against their order (see the list above)" >&2
  status=1
fi
exit $status
