#!/usr/bin/env bash
# `make uninstall PREFIX=DIR`: removes from DIR what `make install PREFIX=DIR` put there.
#   uninstall.sh BUILD_DIR PREFIX
# The list of files comes from installing the same build into an empty folder first, so it never
# touches a file the install does not make. The folders go too, once empty, where the install
# noted that it created them (scripts/install.sh); without that note only Corvantis' own
# documentation folder goes.
set -euo pipefail
build=$1
prefix=$2

if [ ! -f "$build/cmake_install.cmake" ]; then
  echo "uninstall: $build is not a configured build folder" >&2
  exit 1
fi

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cmake --install "$build" --prefix "$stage" >/dev/null

cd "$stage"
while IFS= read -r -d '' file; do
  rm -f -- "$prefix/$file"
done < <(find . \( -type f -o -type l \) -print0)

# Only the folders that belong to Corvantis alone go with it, once they are empty.
while IFS= read -r -d '' folder; do
  if [ -d "$prefix/$folder" ]; then rmdir --ignore-fail-on-non-empty -- "$prefix/$folder"; fi
done < <(find . -depth -type d -path '*/doc/corvantis*' -print0)

# The folders the install created, deepest first, once empty.
record=$prefix/share/corvantis/created-folders
if [ -f "$record" ]; then
  folders=$(awk -F/ '{ print NF "\t" $0 }' "$record" | sort -t$'\t' -k1,1nr | cut -f2-)
  rm -f -- "$record"
  rmdir --ignore-fail-on-non-empty -- "$prefix/share/corvantis" 2>/dev/null || true
  while IFS= read -r folder; do
    [ -n "$folder" ] && [ "$folder" != . ] && [ -d "$prefix/$folder" ] || continue
    rmdir --ignore-fail-on-non-empty -- "$prefix/$folder"
  done <<<"$folders"
  # "." is the prefix itself, when the install created it.
  if grep -qx '\.' <<<"$folders"; then rmdir --ignore-fail-on-non-empty -- "$prefix"; fi
fi
echo "uninstall: removed Corvantis from $prefix"
