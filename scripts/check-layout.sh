#!/usr/bin/env bash
# The layout table of docs/layout.md holds for the tree: every folder of src/ has its row, every
# sub-folder is named (as `name/`) in its folder's row, and no file includes a header of a folder
# that stands below its own in the table. Prints each fault and exits 1 when there is one.
#
#   scripts/check-layout.sh
set -euo pipefail
cd "$(dirname "$0")/.."

table=docs/layout.md
# The folders of src/ in the table's order, top first.
mapfile -t order < <(grep -oE '^\| `src/[a-z_]+`' "$table" | sed -E 's/^\| `src\/([a-z_]+)`/\1/')

declare -A rank
for i in "${!order[@]}"; do
  rank[${order[$i]}]=$i
done

faults=0
fault() {
  echo "$1"
  faults=1
}

for folder in src/*/; do
  name=$(basename "$folder")
  [ -n "${rank[$name]:-}" ] || fault "$table: no row for src/$name"
done

for sub in src/*/*/; do
  sub=${sub%/}
  parent=${sub#src/}
  parent=${parent%%/*}
  row=$(grep -E "^\| \`src/$parent\`" "$table" || true)
  case "$row" in
    *"\`${sub##*/}/\`"*) ;;
    *) fault "$table: the row of src/$parent does not name ${sub##*/}/ ($sub)" ;;
  esac
done

# Each include of a project header names its folder first ("map/scene.h").
while IFS=: read -r file _ included; do
  user=${file#src/}
  user=${user%%/*}
  used=${included#\#include \"}
  used=${used%%/*}
  if [ -n "${rank[$used]:-}" ] && [ -n "${rank[$user]:-}" ] &&
    [ "${rank[$used]}" -gt "${rank[$user]}" ]; then
    fault "$file: includes $used/, which stands below src/$user in $table"
  fi
done < <(grep -rnE '^#include "[a-z_]+/' src --include='*.h' --include='*.cpp' --include='*.in')

if [ "$faults" -ne 0 ]; then
  echo "check-layout: the tree and $table differ, above"
  exit 1
fi
echo "check-layout: every folder in its row, and no include reaches a folder below its own"
