#!/usr/bin/env bash
# Drives the real window under a virtual display, with the keyboard as a user would.
#   window_test.sh SCENARIO PROGRAM
# Scenarios:
#   generates_map              "Generate Map" with the defaults writes sampleMap.svg and
#                              sampleMap.dat (32 systems) and the map view shows the new map in
#                              place of the banner.
#   missing_input_keeps_window an input data file that does not exist ends the run, not the
#                              window: nothing is written, the banner stays, the error is shown.
# With CORV_WINDOW_SHOT=<file.png> the window as it was at the end is saved there.
# Every wait is bounded; the whole test ends within the timeout below.
set -euo pipefail
scenario=$1
program=$(realpath "$2")

if [ -z "${CORV_IN_VIRTUAL_DISPLAY:-}" ]; then
  export CORV_IN_VIRTUAL_DISPLAY=1
  exec timeout --kill-after=10 150 \
    xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$scenario" "$program"
fi

export NO_AT_BRIDGE=1
work=$(mktemp -d)
shots=$(mktemp -d)
pid=""
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  rm -rf "$work" "$shots"
}
trap cleanup EXIT
cd "$work"

fail() {
  echo "FAIL ($scenario): $*"
  echo "--- files:"; ls -la
  echo "--- stdout:"; cat stdout.txt
  echo "--- stderr:"; cat stderr.txt
  exit 1
}

# waitFor SECONDS COMMAND...: runs COMMAND until it succeeds, at most SECONDS long.
waitFor() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.25
  done
}

# The window is moved to (0, 0) and sized 1100 x 900, so the form takes the left ~320 pixels
# and the map view everything right of it; this square lies well inside the fitted map.
readonly MAP_AREA=300x300+600+150
readonly FORM_AREA=320x900+0+0

screenshot() { import -window root "$shots/$1.png"; }
crop() { convert "$shots/$1.png" -crop "$2" +repage "$shots/$1-$3.png"; }
# Standard deviation of the grey levels of an image (0..1): 0 for a flat area.
spread() { convert "$1" -colorspace Gray -format '%[fx:standard_deviation]' info:; }
# The share of pixels of two images of one size that differ by more than 10%.
differingShare() {
  local count
  count=$(compare -metric AE -fuzz 10% "$1" "$2" null: 2>&1 || true)
  awk -v c="${count%% *}" 'BEGIN { printf "%.3f", c / 90000 }'
}
above() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }

mapShowsPicture() {
  screenshot "$1" && crop "$1" "$MAP_AREA" map && above "$(spread "$shots/$1-map.png")" 0.02
}
mapDiffersFromBanner() {
  mapShowsPicture after &&
    above "$(differingShare "$shots/banner-map.png" "$shots/after-map.png")" 0.2
}
pressKeys() { xdotool key --delay 60 "$@"; }

"$program" >stdout.txt 2>stderr.txt &
pid=$!
wid=$(timeout 30 xdotool search --sync --onlyvisible --name '^Corvantis$' | head -1) ||
  fail "no window appeared"
xdotool windowmove --sync "$wid" 0 0
xdotool windowsize --sync "$wid" 1100 900
xdotool mousemove 200 200
xdotool windowfocus --sync "$wid"
waitFor 20 mapShowsPicture banner || fail "the map view shows no banner"

# Keyboard focus starts on "Map Width (x)"; Tab walks the form from top to bottom, then the
# buttons: seven steps to "Input Data Filename", nine to "Generate Map".
case "$scenario" in
  generates_map)
    pressKeys $(printf 'Tab %.0s' {1..9}) space
    waitFor 60 test -f sampleMap.dat || fail "no sampleMap.dat written"
    [ -f sampleMap.svg ] || fail "no sampleMap.svg written"
    systems=$(grep -c '^Name: ' sampleMap.dat || true)
    [ "$systems" -eq 32 ] || fail "sampleMap.dat holds $systems systems, not 32"
    waitFor 10 grep -qx 'there are 32 systems on the map' stdout.txt ||
      fail "no system count on stdout"
    waitFor 20 mapDiffersFromBanner || fail "the map view still shows the banner"
    ! grep -q 'error' stderr.txt || fail "an error was reported"
    ;;
  missing_input_keeps_window)
    pressKeys $(printf 'Tab %.0s' {1..7})
    xdotool type --delay 30 'no-such-sector.dat'
    pressKeys Tab Tab space
    waitFor 30 grep -qx 'Unable to open file' stdout.txt || fail "no \"Unable to open file\""
    waitFor 10 grep -q 'no-such-sector.dat' stderr.txt || fail "the error names no file"
    sleep 1
    kill -0 "$pid" 2>/dev/null || fail "the program ended"
    xdotool search --onlyvisible --name '^Corvantis$' >/dev/null || fail "the window is gone"
    leftovers=$(find . -mindepth 1 ! -name stdout.txt ! -name stderr.txt)
    [ -z "$leftovers" ] || fail "files were written: $leftovers"
    mapShowsPicture after || fail "the map view went blank"
    share=$(differingShare "$shots/banner-map.png" "$shots/after-map.png")
    above 0.02 "$share" || fail "the map view changed ($share of its pixels)"
    # The error line below the buttons is red.
    crop after "$FORM_AREA" form
    red=$(convert "$shots/after-form.png" -fx 'r > 0.6 && g < 0.3 && b < 0.3' \
      -format '%[fx:mean * w * h]' info:)
    above "$red" 20 || fail "no red error line in the form ($red red pixels)"
    ;;
  *)
    fail "unknown scenario"
    ;;
esac

if [ -n "${CORV_WINDOW_SHOT:-}" ]; then
  screenshot final
  convert "$shots/final.png" -crop 1100x900+0+0 +repage "$CORV_WINDOW_SHOT"
fi
echo "PASS ($scenario)"
