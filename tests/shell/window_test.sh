#!/usr/bin/env bash
# Drives the real window under a virtual display, with the keyboard as a user would.
#   window_test.sh SCENARIO PROGRAM SEND_CLOSE
# SEND_CLOSE asks a window to close, as a window manager's close button would.
# Scenarios:
#   generates_map              "Generate Map" with the defaults writes sampleMap.svg and
#                              sampleMap.dat (32 systems) and the map view shows the new map in
#                              place of the banner.
#   missing_input_keeps_window an input data file that does not exist ends the run, not the
#                              window: nothing is written, the banner stays, the error is shown.
#   cancel_keeps_files         after a default run, a run of 4000 x 4000 cells (about 1.3 million
#                              systems: several seconds) shows a progress bar that advances; the
#                              window repaints while it lasts (a covering window taken away, a
#                              shrink and regrow); "Cancel" then leaves the earlier map and data
#                              files byte for byte, no other file, and the earlier map shown.
#   close_during_run           closing the window during such a run ends the program within 2 s
#                              with status 0 and leaves no file.
# With CORV_WINDOW_SHOT=<file.png> the window as it was at the end is saved there.
# Every wait is bounded; the whole test ends within the timeout below.
set -euo pipefail
scenario=$1
program=$(realpath "$2")
send_close=$(realpath "$3")

if [ -z "${CORV_IN_VIRTUAL_DISPLAY:-}" ]; then
  export CORV_IN_VIRTUAL_DISPLAY=1
  exec timeout --kill-after=10 150 \
    xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$scenario" "$program" "$send_close"
fi

export NO_AT_BRIDGE=1
work=$(mktemp -d)
shots=$(mktemp -d)
pid=""
logo=""
cleanup() {
  if [ -n "$logo" ]; then kill "$logo" 2>/dev/null || true; fi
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
# and the map view everything right of it; this square lies well inside the fitted map. The
# progress area is the stage, bar and "Cancel" below the buttons; the strip lies in the part of
# the map that a shrink to 900 x 700 hides.
readonly MAP_AREA=300x300+600+150
readonly FORM_AREA=320x900+0+0
readonly PROGRESS_AREA=305x60+0+432
readonly REGROWN_STRIP=150x300+920+200

screenshot() { import -window root "$shots/$1.png"; }
crop() { convert "$shots/$1.png" -crop "$2" +repage "$shots/$1-$3.png"; }
# Standard deviation of the grey levels of an image (0..1): 0 for a flat area.
spread() { convert "$1" -colorspace Gray -format '%[fx:standard_deviation]' info:; }
# The share of pixels of two images of one size that differ by more than 10%.
differingShare() {
  local count pixels
  count=$(compare -metric AE -fuzz 10% "$1" "$2" null: 2>&1 || true)
  pixels=$(convert "$1" -format '%[fx:w * h]' info:)
  awk -v c="${count%% *}" -v n="$pixels" 'BEGIN { printf "%.3f", c / n }'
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

# Whether the progress area shows something (the stage, the bar, "Cancel") or is empty.
progressShown() {
  screenshot "$1" && crop "$1" "$PROGRESS_AREA" progress &&
    above "$(spread "$shots/$1-progress.png")" 0.02
}
progressGone() {
  screenshot "$1" && crop "$1" "$PROGRESS_AREA" progress &&
    above 0.005 "$(spread "$shots/$1-progress.png")"
}
# With the keyboard focus on "Map Width (x)": a 4000 x 4000 sector, and "Generate Map".
startLargeRun() {
  pressKeys ctrl+a
  xdotool type --delay 30 4000
  pressKeys Tab ctrl+a
  xdotool type --delay 30 4000
  pressKeys $(printf 'Tab %.0s' {1..8}) space
}
# Whether a child process still runs (an ended one stays a zombie until it is waited for).
alive() {
  local state
  state=$(ps -o stat= -p "$1" 2>/dev/null) || return 1
  [[ "$state" != Z* ]]
}
# The files in the folder besides the program's output streams.
leftovers() { find . -mindepth 1 ! -name stdout.txt ! -name stderr.txt "$@"; }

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
  cancel_keeps_files)
    pressKeys $(printf 'Tab %.0s' {1..9}) space
    waitFor 60 test -f sampleMap.dat || fail "no sampleMap.dat written"
    waitFor 20 mapDiffersFromBanner || fail "the first map is not shown"
    cp sampleMap.svg sampleMap.dat "$shots/"
    mv "$shots/after.png" "$shots/first.png"
    mv "$shots/after-map.png" "$shots/first-map.png"
    crop first "$REGROWN_STRIP" strip

    # "Generate Map" has the focus again; nine steps back is "Map Width (x)".
    pressKeys $(printf 'shift+Tab %.0s' {1..9})
    startLargeRun
    waitFor 10 progressShown shown || fail "no progress bar appeared"
    sleep 0.5
    screenshot later
    crop later "$PROGRESS_AREA" progress
    moved=$(differingShare "$shots/shown-progress.png" "$shots/later-progress.png")
    above "$moved" 0.005 || fail "the progress bar did not advance ($moved)"

    # A window over the map, taken away: the map must be back within a second.
    xlogo -geometry 300x300+600+150 &
    logo=$!
    waitFor 10 eval 'screenshot covered && crop covered "$MAP_AREA" map &&
      above "$(differingShare "$shots/first-map.png" "$shots/covered-map.png")" 0.2' ||
      fail "the covering window did not appear"
    kill "$logo"
    wait "$logo" 2>/dev/null || true
    logo=""
    sleep 1
    screenshot uncovered
    crop uncovered "$MAP_AREA" map
    share=$(differingShare "$shots/first-map.png" "$shots/uncovered-map.png")
    above 0.02 "$share" || fail "the uncovered map was not repainted within 1 s ($share)"

    # Shrunk and grown again: the part of the map that comes back must be painted within 1 s.
    xdotool windowsize --sync "$wid" 900 700
    sleep 0.5
    xdotool windowsize --sync "$wid" 1100 900
    sleep 1
    screenshot regrown
    crop regrown "$REGROWN_STRIP" strip
    share=$(differingShare "$shots/first-strip.png" "$shots/regrown-strip.png")
    above 0.1 "$share" || fail "the regrown part was not repainted within 1 s ($share)"

    progressShown running || fail "the run ended before it could be cancelled"
    xdotool windowfocus --sync "$wid"
    pressKeys space  # "Cancel" has the focus since it appeared
    waitFor 30 progressGone cancelled || fail "the run did not end after Cancel"
    cmp -s sampleMap.svg "$shots/sampleMap.svg" || fail "the map file changed"
    cmp -s sampleMap.dat "$shots/sampleMap.dat" || fail "the data file changed"
    extra=$(leftovers ! -name sampleMap.svg ! -name sampleMap.dat)
    [ -z "$extra" ] || fail "files were left: $extra"
    kill -0 "$pid" 2>/dev/null || fail "the program ended"
    crop cancelled "$MAP_AREA" map
    share=$(differingShare "$shots/first-map.png" "$shots/cancelled-map.png")
    above 0.02 "$share" || fail "the map view changed ($share of its pixels)"
    ;;
  close_during_run)
    startLargeRun
    waitFor 10 progressShown shown || fail "no progress bar appeared"
    "$send_close" "$wid" || fail "the close request could not be sent"
    deadline=$(($(date +%s%N) + 2000000000))
    while alive "$pid"; do
      [ "$(date +%s%N)" -lt "$deadline" ] || fail "the program still runs 2 s after closing"
      sleep 0.05
    done
    status=0
    wait "$pid" || status=$?
    pid=""
    [ "$status" -eq 0 ] || fail "the program ended with status $status"
    extra=$(leftovers)
    [ -z "$extra" ] || fail "files were left: $extra"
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
