#!/usr/bin/env bash
# Two headers defining a type of the same name in one namespace break the one-definition rule:
# it links silently and objects of one type are then built with the other's layout (seen as
# crashes in unrelated tests under the sanitizer). Every header's top-level class and struct
# names must be unique within engine/ (namespace engine) and within game/ (namespace coldsnap).
# Usage: unique_type_names.sh [ignored binary path]; run from the source root.
set -u
status=0
for dir in engine game; do
  [ -d "$dir" ] || continue
  dups=$(grep -rhoE '^(class|struct) [A-Za-z_][A-Za-z0-9_]*[^;]*$' "$dir" --include='*.hpp' --include='*.h' |
    awk '{print $2}' | sort | uniq -d)
  for name in $dups; do
    echo "FAIL: type '$name' is defined by more than one header under $dir/:" >&2
    grep -rlE "^(class|struct) $name\b[^;]*$" "$dir" --include='*.hpp' --include='*.h' | sed 's/^/  /' >&2
    status=1
  done
done
exit $status
