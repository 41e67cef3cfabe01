#!/usr/bin/env bash
# Installs a built Corvantis as a user would, and builds and unpacks its Debian package; checks
# that what lands on the machine works away from the source and build folders.
#   install_test.sh BUILD_DIR
# Everything goes to a temporary folder of its own: nothing is installed on the machine, and the
# package is unpacked, not installed.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath "$1")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
mkdir "$work/elsewhere" "$work/reference"

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
# expectFiles ROOT PATH...: each PATH exists under ROOT.
expectFiles() {
  local root=$1
  shift
  for path in "$@"; do
    [ -e "$root/$path" ] || fail "$path is missing under $root"
  done
}

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || { echo "FAIL: no project version in $build/CMakeCache.txt"; exit 1; }
window=0
[ -x "$build/corvantis" ] && window=1

installed=(bin/corvantis-cli share/man/man1/corvantis-cli.1.gz share/doc/corvantis/README.md
  share/doc/corvantis/copyright share/doc/corvantis/changelog.gz
  share/doc/corvantis/docs/sector-data-file.md share/doc/corvantis/docs/svg-map.md)
if [ "$window" -eq 1 ]; then
  installed+=(bin/corvantis share/man/man1/corvantis.1.gz share/applications/corvantis.desktop
    share/icons/hicolor/scalable/apps/corvantis.svg)
fi

echo "== install into a temporary prefix"
cmake --install "$build" --prefix "$prefix" --strip >/dev/null
expectFiles "$prefix" "${installed[@]}"

echo "== the installed tool, from an unrelated working directory"
cd "$work/elsewhere"
printed=$("$prefix/bin/corvantis-cli" --version)
[ "$printed" = "corvantis-cli $version" ] ||
  fail "--version prints \"$printed\", not \"corvantis-cli $version\""
"$prefix/bin/corvantis-cli" --seed 5 >stdout.txt 2>stderr.txt ||
  fail "the seeded run failed: $(cat stderr.txt)"
grep -qE '^there are [0-9]+ systems on the map$' stdout.txt || fail "no system count on stdout"
# The installed program is the built one: the same run gives the same files and lines.
(cd "$work/reference" && "$build/corvantis-cli" --seed 5 >stdout.txt 2>stderr.txt)
for file in sampleMap.svg sampleMap.dat stdout.txt; do
  cmp -s "$file" "$work/reference/$file" || fail "$file differs from the build's own run"
done

if [ "$window" -eq 1 ]; then
  echo "== the desktop entry"
  desktop=$prefix/share/applications/corvantis.desktop
  desktop-file-validate "$desktop" || fail "desktop-file-validate refuses $desktop"
  grep -qx 'Exec=corvantis' "$desktop" || fail "the desktop entry does not start corvantis"
  grep -qx 'Icon=corvantis' "$desktop" || fail "the desktop entry does not name the icon"
  rsvg-convert -w 64 "$prefix/share/icons/hicolor/scalable/apps/corvantis.svg" >/dev/null ||
    fail "the icon does not render"

  # The window of the installed program, with a working directory that holds no banner.
  if command -v xvfb-run >/dev/null && command -v xdotool >/dev/null; then
    echo "== the installed window"
    bash "$source_dir/tests/shell/window_test.sh" generates_map "$prefix/bin/corvantis" ||
      fail "the installed window does not make a map"
  fi
fi

echo "== the manual pages"
for page in "$prefix"/share/man/man1/*.1.gz; do
  warnings=$(zcat "$page" | groff -ww -z -man 2>&1) || fail "groff fails on $page"
  [ -z "$warnings" ] || fail "groff warns on $page: $warnings"
done

echo "== the Debian package"
(cd "$build" && cpack --config CPackConfig.cmake -B "$work/package" >"$work/cpack.log" 2>&1) ||
  fail "cpack failed: $(cat "$work/cpack.log")"
deb=$work/package/corvantis_${version}_amd64.deb
if [ ! -f "$deb" ]; then
  fail "no $(basename "$deb") built"
else
  [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package does not carry $version"
  for field in Maintainer Description Section; do
    [ -n "$(dpkg-deb -f "$deb" "$field")" ] || fail "the package has no $field"
  done
  # Its dependencies are computed from the binaries.
  dpkg-deb -f "$deb" Depends | grep -q 'libc6' || fail "the package depends on no libc6"
  contents=$(dpkg-deb --contents "$deb")
  for path in "${installed[@]}"; do
    grep -q " \./usr/$path\$" <<<"$contents" || fail "the package holds no /usr/$path"
  done
  dpkg-deb -x "$deb" "$work/unpacked"
  printed=$(env -u LD_LIBRARY_PATH "$work/unpacked/usr/bin/corvantis-cli" --version) ||
    fail "the unpacked corvantis-cli does not run"
  [ "$printed" = "corvantis-cli $version" ] ||
    fail "the unpacked tool prints \"$printed\" for --version"
  if command -v lintian >/dev/null; then
    # Errors fail the test; warnings are shown (the README lists those that remain).
    report=$(lintian --fail-on error "$deb" 2>&1) || fail "lintian reports errors: $report"
    grep '^W:' <<<"$report" || true
  fi
fi

echo "== uninstall"
bash "$source_dir/scripts/uninstall.sh" "$build" "$prefix" >/dev/null
left=$(find "$prefix" -type f)
[ -z "$left" ] || fail "uninstall left files behind: $left"

if [ "$failures" -ne 0 ]; then
  echo "install test: $failures failure(s)"
  exit 1
fi
echo "install test: PASS"
