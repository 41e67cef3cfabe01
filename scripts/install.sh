#!/usr/bin/env bash
# `make install PREFIX=DIR`: installs the build into DIR and notes there which folders the install
# created, so that `make uninstall` removes them again once they are empty and leaves alone the
# folders that were there before (a `~/.local/bin` holding other programs, say).
#   install.sh BUILD_DIR PREFIX
set -euo pipefail
build=$1
prefix=$2
record_folder=share/corvantis
record=$record_folder/created-folders

if [ ! -f "$build/cmake_install.cmake" ]; then
  echo "install: $build is not a configured build folder" >&2
  exit 1
fi

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cmake --install "$build" --prefix "$stage" >/dev/null
mkdir -p "$stage/$record_folder"

# The folders this install will create: those of the staged tree that DIR lacks, DIR included.
created=()
[ -d "$prefix" ] || created+=(.)
while IFS= read -r -d '' folder; do
  folder=${folder#./}
  [ -d "$prefix/$folder" ] || created+=("$folder")
done < <(cd "$stage" && find . -mindepth 1 -type d -print0)

cmake --install "$build" --prefix "$prefix" --strip
mkdir -p "$prefix/$record_folder"
# An earlier install's record stays: the folders it created are still the install's own.
{
  [ ! -f "$prefix/$record" ] || cat "$prefix/$record"
  [ "${#created[@]}" -eq 0 ] || printf '%s\n' "${created[@]}"
} | sort -u >"$stage/record"
cp "$stage/record" "$prefix/$record"
