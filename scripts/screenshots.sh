#!/usr/bin/env bash
# The guide's pictures of the window, taken from the window tests' own scenarios so that they show
# the window as it is today: each scenario runs under its virtual display (ctest, in the build
# folder given), keeps its screenshots (CORV_WINDOW_SHOTS, and the window at its end with
# CORV_WINDOW_SHOT), and the chosen shot is cut to the window, made smaller and written to
# docs/images/.
#
#   scripts/screenshots.sh [BUILD [OUT [PICTURE...]]]   defaults: build, docs/images, every picture
#
# Needs the window and the window tests built (cmake --build BUILD --target corvantis send_close)
# and ImageMagick's convert. A scenario that fails leaves its picture as it was and the script
# says so; the others are still made.
set -euo pipefail

source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-build}" && pwd)
out=${2:-$source_dir/docs/images}
mkdir -p "$out"
out=$(cd "$out" && pwd)
shift $(($# < 2 ? $# : 2))
wanted=" $* "

# scenario  shot (its name in the scenario, or "final" for the window at its end)  picture
shots=(
  "generates_map      final     window"
  "edits_sector       edited    explorer"
  "routes_in_window   drawn     route"
  "factions_in_window assigned  factions"
  "systems_list       sorted    systems-list"
)

# The window stands at the screen's top left corner, 1100 x 900, in every scenario but the
# small screens'; the pictures are shown at three quarters of that, in at most 256 colours.
readonly WINDOW_AREA=1100x900+0+0
readonly SCALE=75%

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

for entry in "${shots[@]}"; do
  read -r scenario shot picture <<<"$entry"
  [ "$wanted" = "  " ] || [[ "$wanted" == *" $picture "* ]] || continue
  kept="$work/$scenario"
  mkdir -p "$kept"
  echo "== $scenario: $shot -> $picture.png"
  if ! (cd "$build" && CORV_WINDOW_SHOTS="$kept" CORV_WINDOW_SHOT="$kept/final.png" \
    ctest -R "^window\.$scenario\$" --output-on-failure >"$kept/ctest.log" 2>&1); then
    echo "   the scenario failed (its log: below); $picture.png is left as it was"
    tail -n 20 "$kept/ctest.log"
    failed=1
    continue
  fi
  if [ ! -f "$kept/$shot.png" ]; then
    echo "   the scenario kept no shot named $shot; $picture.png is left as it was"
    failed=1
    continue
  fi
  convert "$kept/$shot.png" -crop "$WINDOW_AREA" +repage -resize "$SCALE" -strip \
    -colors 256 "PNG8:$out/$picture.png"
done

du -ch "$out"/*.png | tail -n 1
exit "$failed"
