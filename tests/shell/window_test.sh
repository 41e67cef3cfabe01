#!/usr/bin/env bash
# Drives the real window under a virtual display, with the keyboard as a user would.
#   window_test.sh SCENARIO PROGRAM [SEND_CLOSE]
# SEND_CLOSE asks a window to close, as a window manager's close button would.
# Scenarios:
#   generates_map              "Generate Map" with the defaults writes sampleMap.svg and
#                              sampleMap.dat (32 systems), the map view shows the new map in
#                              place of the banner and the status line names both files by their
#                              full paths.
#   comma_density              "0,004" typed into "Stellar Density" and Enter there: a run with a
#                              density of 0.004 (about 32 systems in the default box).
#   bad_width_refused          "abc" in "Map Width (x)" and Enter: no run, no file, the field
#                              marked and the error naming the field; Escape changes nothing; once
#                              the field holds a number, Enter runs.
#   missing_input_keeps_window an input data file that does not exist ends the run, not the
#                              window: nothing is written, the banner stays, the error is shown
#                              with the file name in quotes.
#   export_json                File > Export... (Ctrl+E) says there is nothing to export before a
#                              run; after one, the save dialog offers the map's name and folder
#                              and its first filter, and Enter exports sampleMap.json.
#   cancel_export              after a 600 x 600 run (28,800 systems), File > Export... to a PNG
#                              8000 pixels wide shows the export's stage and "Cancel" while the
#                              picture is made (some ten seconds); Escape ends it within
#                              seconds, writes no picture and changes no other file. A width of
#                              "1e3" is refused naming the field; 640 gives a picture that wide.
#   export_types               File > Export... with "CSV table" picked in the dialog writes
#                              sampleMap.csv, a CSV table; with "PDF map" picked and a name typed
#                              as .json, a sector document under that name; with "PDF poster, A4
#                              pages" picked, sampleMap.pdf, a poster on A4 pages.
#   export_draws_route,        see their functions below.
#   export_keeps_edits,
#   png_matches_view
#   quit_shortcut              Ctrl+Q ends the program with status 0.
#   cancel_keeps_files         after a default run, a run of 4000 x 4000 cells at density 0.008
#                              (about 2.6 million systems: several seconds) shows a progress bar that advances while
#                              the form, its buttons and File > Open Sector... are disabled; the
#                              window repaints while it lasts (a covering window taken away, a
#                              shrink and regrow); a second space or Enter does not cancel it;
#                              Escape then leaves the earlier map and data
#                              files byte for byte, no other file, the earlier map shown and the
#                              form enabled again.
#   close_during_run           closing the window during such a run ends the program within 2 s
#                              with status 0 and leaves no file.
#   explores_map               the sector of fixtures/explore.dat loaded through "Input Data
#                              Filename": once a click has given the view the keyboard, an arrow
#                              key pans it and Home fits it again; find "Gam" centres and selects Gamma (its details on
#                              standard error); a click at the view's centre selects it again; a
#                              drag moves it by the dragged distance; a wheel notch over it zooms
#                              and keeps it under the cursor; Home and a double click on empty
#                              space give back the fitted picture; an unknown name changes
#                              nothing but the status line.
#   routes_and_keys            Text Scale 1001 is refused with the field marked; in the sector of
#                              fixtures/explore.dat, Tab reaches the routes list from the find
#                              field, Enter there goes to the route and starts no run, Ctrl+F
#                              there reaches the find field, four clicks on routes each go to
#                              that route's other end and stay there; Ctrl+=, the keypad's + and
#                              - (in the map view, reached by Tab) and Ctrl with the keypad's -
#                              zoom; the About box shows the program's icon.
#   routes_in_window           in the sector of fixtures/explore.dat, "Route from here" on Alpha
#                              and "Route to here" on Epsilon list the route along the jumps
#                              (standard error's "route: " lines) and draw it in the route's
#                              colour; Escape removes it. The view's context menu sets a route
#                              from Delta to Beta. "gam" completed to Gamma in From and "Alpha"
#                              typed into To give a route; a range of 2 finds none and names the
#                              nearest system; "abc" there is refused and marked; an unknown name
#                              gets names that begin alike; Enter on a stop of the itinerary
#                              selects it; "Clear route" removes it.
#   route_stands_out           on a map of 99,994 systems at the fitted view, a route across it
#                              by range shows a bright core and a dark edge over the stars that
#                              it crosses (pixels of stars that the route turns dark).
#   density_picture            a sector of 320,000 systems at the fitted view: once its density
#                              picture is made (standard error says when), the view shows an even
#                              field of light where it showed dots on black; a PNG exported as
#                              wide as the view's map is that field too, as bright.
#   seed_repeats               the seed the status line gives makes corvantis-cli --seed write the
#                              same files; that seed in "Seed" makes the same sector again, its
#                              names going on; a seed that is no number is refused.
#   fits_small_screen          on a 1366 x 768 screen the whole window shows, the routes list
#                              of the System page is reached with the keyboard, the window can be
#                              made smaller than 800 x 600, and the toolkit reports nothing
#                              critical.
#   small_screen_WxH           on a W x H screen (800x600, 1366x768) the window opens filling the
#                              screen's work area; the wheel over "Names" leaves the choice and
#                              scrolls the Sector page where it is cut (800x600); shrunk to the
#                              smallest size it allows, the form's far right ("..." of "Output
#                              Map Filename") is reached with Tab, the page scrolling sideways;
#                              grown again, with a long run under way, a system's details,
#                              routes and notes shown on the System page and that page wheeled
#                              down to its end where it is cut, the run's progress and "Cancel"
#                              and then the status line stay in sight in the status bar.
#   edits_sector               in the sector of fixtures/explore.dat, Gamma found and renamed
#                              "Gamma Prime" with F2 (the map, the details and find follow at
#                              once); a rename to "Beta", a name in use, is refused in place (the
#                              field marked, nothing changed); both notes written; Ctrl+Z, Ctrl+Y
#                              and Ctrl+Shift+Z take the player note back and do it again; Ctrl+S
#                              asks for a document name; a save that fails changes no file, says
#                              why and keeps the edits unsaved; the next writes sector.json with
#                              its map and data file sector.svg and sector.dat, the title
#                              following ("Untitled*", then "sector.json");
#                              a close with unsaved edits asks first (Cancel keeps the window,
#                              Discard closes it); the program started again opens sector.json
#                              with File > Open: the new name is found and the notes are back.
# More scenarios, each a function scenario_NAME: window_documents.sh.
# With CORV_WINDOW_MANAGER=openbox the window runs under that window manager, as on a desktop.
# With CORV_WINDOW_SHOT=<file.png> the window as it was at the end is saved there.
# Every wait is bounded; the whole test ends within the timeout below. Keys are sent once the
# window has the input focus.
set -euo pipefail
scenario=$1
program=$(realpath "$2")
# Only close_during_run needs SEND_CLOSE.
send_close=${3:+$(realpath "$3")}
fixtures=$(cd "$(dirname "$0")" && pwd -P)/fixtures
manager=${CORV_WINDOW_MANAGER:-}
case "$manager" in
  "" | openbox) ;;
  *) echo "window_test.sh: unknown window manager \"$manager\"" >&2; exit 2 ;;
esac

# fits_small_screen runs on a laptop's screen, small_screen_WxH on one of W x H; the others on
# one that holds the window at 1100 x 900, which they give it.
screen=1280x1024
keepsFirstSize=""
case "$scenario" in
  fits_small_screen) screen=1366x768 keepsFirstSize=1 ;;
  small_screen_*) screen=${scenario#small_screen_} keepsFirstSize=1 ;;
esac
# A virtual display of the scenario's own. Xvfb picks a free display number itself and says
# which once it accepts clients (-displayfd), so scenarios can start at the same instant, on
# several displays at once: xvfb-run -a would race between finding a number and taking it.
if [ -z "${CORV_IN_VIRTUAL_DISPLAY:-}" ]; then
  export CORV_IN_VIRTUAL_DISPLAY=1
  displayFile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$displayFile" 2>/dev/null &
  serverPid=$!
  trap 'kill "$serverPid" 2>/dev/null || true; wait "$serverPid" 2>/dev/null || true
        rm -f "$displayFile"' EXIT
  for _ in $(seq 240); do
    [ -s "$displayFile" ] && break
    kill -0 "$serverPid" 2>/dev/null || { echo "window_test.sh: Xvfb did not start" >&2; exit 1; }
    sleep 0.25
  done
  [ -s "$displayFile" ] || { echo "window_test.sh: Xvfb gave no display" >&2; exit 1; }
  export DISPLAY=:$(head -1 "$displayFile")
  status=0
  timeout --kill-after=10 150 bash "$0" "$scenario" "$program" "$send_close" || status=$?
  exit "$status"
fi
cli=$(dirname "$program")/corvantis-cli

export NO_AT_BRIDGE=1 GSETTINGS_BACKEND=memory
work=$(mktemp -d)
shots=$(mktemp -d)
pid=""
managerPid=""
logo=""
cleanup() {
  if [ -n "$logo" ]; then kill "$logo" 2>/dev/null || true; fi
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  if [ -n "$managerPid" ]; then kill "$managerPid" 2>/dev/null || true; fi
  # For a look at what the screen showed: CORV_WINDOW_SHOTS=<folder> keeps the screenshots.
  [ -z "${CORV_WINDOW_SHOTS:-}" ] || cp "$shots"/*.png "$CORV_WINDOW_SHOTS/" 2>/dev/null || true
  rm -rf "$work" "$shots"
}
trap cleanup EXIT
cd "$work"
here=$(pwd -P)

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
# atLeast N COMMAND...: whether COMMAND prints a count of N or more. Under waitFor it counts again
# on each try; a count taken by a command substitution in waitFor's arguments is taken once,
# before the wait, and fails whenever the window is slower than the test, as on a loaded machine.
atLeast() {
  local want=$1
  shift
  [ "$("$@")" -ge "$want" ]
}
# prints TEXT COMMAND...: whether COMMAND prints TEXT; under waitFor, asked again on each try.
prints() {
  local want=$1
  shift
  [ "$("$@")" = "$want" ]
}

# The window is moved to (0, 0) and sized 1100 x 900, so the form takes the left ~425 pixels
# and the map view everything right of it; this square lies well inside the fitted map. The
# fields area holds the form's rows down to "Fit map to loaded sector"; the strip lies in the part
# of the map that a shrink to 900 x 700 hides.
readonly MAP_AREA=300x300+600+150
readonly FORM_AREA=320x900+0+0
readonly FIELDS_AREA=420x370+0+40
readonly REGROWN_STRIP=150x300+920+200

screenshot() { import -window root "$shots/$1.png"; }
crop() { convert "$shots/$1.png" -crop "$2" +repage "$shots/$1-$3.png"; }
# Standard deviation of the grey levels of an image (0..1): 0 for a flat area.
spread() { convert "$1" -colorspace Gray -format '%[fx:standard_deviation]' info:; }
# The share of pixels of two images of one size that differ by more than 10%.
differingShare() {
  local count
  local count pixels
  count=$(compare -metric AE -fuzz 10% "$1" "$2" null: 2>&1 || true)
  pixels=$(convert "$1" -format '%[fx:w * h]' info:)
  awk -v c="${count%% *}" -v n="$pixels" 'BEGIN { printf "%.3f", c / n }'
}
above() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }

mapShowsPicture() {
  screenshot "$1" && crop "$1" "$MAP_AREA" map && above "$(spread "$shots/$1-map.png")" 0.02
}
# Whether the screen shows what it showed at the last call: a view still being laid out or
# painted (a first resize to the screen's width, a repaint after it) changes between two shots.
lastSettledShot=""
screenSettled() {
  screenshot "$1" || return 1
  local now
  now=$(md5sum <"$shots/$1.png")
  [ "$now" = "$lastSettledShot" ] && return 0
  lastSettledShot=$now
  return 1
}
mapDiffersFromBanner() {
  mapShowsPicture after &&
    above "$(differingShare "$shots/banner-map.png" "$shots/after-map.png")" 0.2
}
pressKeys() { xdotool key --delay 60 "$@"; }
# From the System page's name field to its game master notes, past the position (x, y, z) and
# the stars.
tabToNotes() { pressKeys Tab Tab Tab Tab Tab; }
# typeInto TABS TEXT: Tab TABS times from the field with the focus and replace that field's text.
typeInto() {
  [ "$1" -eq 0 ] || pressKeys $(printf 'Tab %.0s' $(seq "$1"))
  pressKeys ctrl+a BackSpace
  xdotool type --delay 30 "$2"
}
# The number of pixels of the form (cropped from screenshot $1) for which the fx expression $2
# holds.
formPixels() {
  crop "$1" "$FORM_AREA" form
  convert "$shots/$1-form.png" -fx "$2" -format '%[fx:mean * w * h]' info:
}
readonly ERROR_RED='r > 0.6 && g < 0.3 && b < 0.3'
readonly MARKED_FIELD='r > 0.95 && g > 0.7 && g < 0.85 && b > 0.7 && b < 0.85'
# markedShown SHOT [LEAST]: a screenshot SHOT shows a marked field in the form, more than LEAST
# (500) pale red pixels of it. The mark is painted a little after the message that the field was
# refused, so callers wait for it; $marked keeps the last count for their messages.
markedShown() {
  screenshot "$1"
  marked=$(formPixels "$1" "$MARKED_FIELD")
  above "$marked" "${2:-500}"
}
nothingWritten() {
  local leftovers
  leftovers=$(find . -mindepth 1 ! -name stdout.txt ! -name stderr.txt)
  [ -z "$leftovers" ] || fail "files were written: $leftovers"
}
stillOpen() {
  kill -0 "$pid" 2>/dev/null || fail "the program ended"
  xdotool search --onlyvisible --name '^Corvantis$' >/dev/null || fail "the window is gone"
}
systemsWritten() { grep -c '^Name: ' sampleMap.dat || true; }

# The progress area: the stage, bar and "Cancel" at the right end of the status bar, along the
# window's bottom edge, wherever a window manager has put the window.
progressArea() {
  local info x y width height
  info=$(xwininfo -id "$wid")
  x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  width=$(sed -n 's/.*Width: *//p' <<<"$info")
  height=$(sed -n 's/.*Height: *//p' <<<"$info")
  echo "300x75+$((x + width - 300))+$((y + height - 75))"
}
# Whether the progress area shows something (the stage, the bar, "Cancel") or is empty.
progressShown() {
  screenshot "$1" && crop "$1" "$(progressArea)" progress &&
    above "$(spread "$shots/$1-progress.png")" 0.02
}
progressGone() {
  screenshot "$1" && crop "$1" "$(progressArea)" progress &&
    above 0.005 "$(spread "$shots/$1-progress.png")"
}
# With the keyboard focus on "Map Width (x)": a 4000 x 4000 sector at density 0.008, and "Generate Map".
startLargeRun() {
  typeInto 0 4000
  typeInto 1 4000
  typeInto 2 0.008  # about 2.6 million systems: long enough to outlast the checks before Cancel
  pressKeys $(printf 'Tab %.0s' {1..11}) space
}
# File > Export... by its shortcut, with the keyboard in the save dialog that it opens. The
# command waits while an export runs: wait for the earlier export's status line first.
openExportDialog() {
  # Ctrl+E reaches the window only once an earlier dialog has gone and the window has the
  # keyboard back, which a loaded machine takes a while to give it.
  waitFor 20 eval '! xdotool search --onlyvisible --name "^Export the map$" >/dev/null' ||
    fail "an earlier export dialog stayed open"
  waitFor 20 takeFocus || fail "the window did not get the keyboard back"
  pressKeys ctrl+e
  focusDialog 'Export the map' "no export dialog"
  sleep 1
}
# exportPng NAME WIDTH [leaveRoute]: File > Export... to NAME in the folder with WIDTH in the
# dialog's "PNG Width (pixels)" field, which lies left of the file-type list; with leaveRoute,
# "Draw the route shown" beside it unchecked.
exportPng() {
  openExportDialog
  pressKeys ctrl+a
  xdotool type --delay 20 "$here/$1"
  # xwininfo gives the dialog's place inside a window manager's frame, which xdotool does not.
  local info x bottom
  info=$(xwininfo -id "$(xdotool search --onlyvisible --name 'Export the map' | head -1)")
  x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  bottom=$(($(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info") +
    $(sed -n 's/.*Height: *//p' <<<"$info")))
  xdotool mousemove $((x + 200)) $((bottom - 70)) sleep 0.2 click 1
  pressKeys ctrl+a
  xdotool type --delay 20 "$2"
  [ "${3:-}" != leaveRoute ] || xdotool mousemove $((x + 262)) $((bottom - 70)) sleep 0.2 click 1
  pressKeys alt+s
  # Keys sent before the dialog has gone would still be the dialog's (Escape would close it).
  waitFor 20 eval '! xdotool search --onlyvisible --name "^Export the map$" >/dev/null' ||
    fail "the export dialog did not close"
}
# The window's place and size without a window manager's frame, in X, Y, WIDTH and HEIGHT:
# xwininfo gives its place inside the frame, which xdotool does not.
clientGeometry() {
  local info
  info=$(xwininfo -id "$wid")
  X=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  Y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  WIDTH=$(sed -n 's/.*Width: *//p' <<<"$info")
  HEIGHT=$(sed -n 's/.*Height: *//p' <<<"$info")
}
# Whether a child process still runs (an ended one stays a zombie until it is waited for).
alive() {
  local state
  state=$(ps -o stat= -p "$1" 2>/dev/null) || return 1
  [[ "$state" != Z* ]]
}
# focusDialog TITLE MESSAGE: waits for the window titled TITLE (a pattern), or fails with
# MESSAGE, and gives it the keyboard.
focusDialog() {
  waitFor 20 xdotool search --onlyvisible --name "$1" >/dev/null || fail "$2"
  xdotool windowfocus --sync "$(xdotool search --onlyvisible --name "$1" | head -1)" || true
}
# The files in the folder besides the program's output streams.
leftovers() { find . -mindepth 1 ! -name stdout.txt ! -name stderr.txt "$@"; }

if [ "$manager" = openbox ]; then
  openbox --sm-disable >/dev/null 2>&1 &
  managerPid=$!
  waitFor 20 eval 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
    fail "openbox did not start"
fi

"$program" >stdout.txt 2>stderr.txt &
pid=$!
wid=$(timeout 60 xdotool search --sync --onlyvisible --name '^Corvantis$' | head -1) ||
  fail "no window appeared"
# Keys go to the window once it has the input focus: until then they are lost.
hasFocus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$wid" ]; }
takeFocus() {
  if [ -n "$manager" ]; then
    xdotool windowactivate --sync "$wid" 2>/dev/null || true
  else
    xdotool windowfocus --sync "$wid" 2>/dev/null || true
  fi
  hasFocus
}
# The window takes the width of the screen's work area just after it is first shown (it opens a
# little narrower, short of what a frame may take); it is moved and sized only after that, or the
# late fill would undo the size given.
firstSizeTaken() {
  local left=0 right=0
  if [ -n "$manager" ]; then
    read -r left right _ < <(xprop -id "$wid" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' |
      tr -d ,) || true
  fi
  [ "$(xwininfo -id "$wid" | sed -n 's/.*Width: *//p')" -ge \
    $((${screen%x*} - ${left:-0} - ${right:-0})) ]
}
waitFor 20 firstSizeTaken || fail "the window did not take the width of the screen"
if [ -z "$keepsFirstSize" ]; then
  xdotool windowmove --sync "$wid" 0 0
  xdotool windowsize --sync "$wid" 1100 900
fi
xdotool mousemove 200 200
waitFor 20 takeFocus || fail "the window did not get the input focus"
# The toolkit lays the window out at its new size a moment after the resize: until then the
# screen beyond its old edge is black.
windowAtFullSize() {
  screenshot sized &&
    [ "$(convert "$shots/sized.png" -format '%[fx:p{1096,850}.r > 0.5]' info:)" = 1 ]
}
if [ -z "$keepsFirstSize" ]; then
  waitFor 20 windowAtFullSize || fail "the window did not take its size"
fi
waitFor 20 mapShowsPicture banner || fail "the map view shows no banner"

# The system the details pane shows last ("none" for none).
lastShown() {
  [ "$(grep -E '^details: (Alpha|Beta|Gamma|Delta|Epsilon|none)$' stderr.txt | tail -1)" = \
    "details: $1" ]
}
# findSystem NAME: Ctrl+F, wherever the focus is, and NAME with Enter in the find field.
findSystem() {
  pressKeys ctrl+f
  xdotool type --delay 30 "$1"
  pressKeys Return
}
# routeControl STEPS: Ctrl+3, the Route page with the keyboard in "From", and STEPS steps on in
# Tab order, back for a negative number: "Route from here" (-2), "Route to here" (-1), From (0),
# To (1), Range (2), "fewest jumps" (3), "Clear route" (4) and the itinerary (5). The two buttons
# take the keyboard while a system is selected.
routeControl() {
  pressKeys ctrl+3
  if [ "$1" -gt 0 ]; then pressKeys $(printf 'Tab %.0s' $(seq "$1")); fi
  if [ "$1" -lt 0 ]; then pressKeys $(printf 'shift+Tab %.0s' $(seq $((-$1)))); fi
  return 0
}
# With the keyboard focus on "Map Width (x)": the sector of fixtures/explore.dat drawn.
loadExplore() {
  typeInto 9 "$fixtures/explore.dat"
  pressKeys Return
  waitFor 60 grep -q '^status: 5 systems drawn' stderr.txt || fail "the fixture was not drawn"
}
# clickRoute ROW NAME: a click on row ROW of the routes list (where it is on the System page,
# from the window's top left corner, which a window manager moves) shows NAME, and stays there.
clickRoute() {
  local x y
  x=$(xwininfo -id "$wid" | sed -n 's/.*Absolute upper-left X: *//p')
  y=$(xwininfo -id "$wid" | sed -n 's/.*Absolute upper-left Y: *//p')
  xdotool mousemove $((x + 60)) $((y + 210 + 23 * $1)) sleep 0.2 click 1
  waitFor 10 lastShown "$2" || fail "a click on route $1 did not show $2"
  sleep 1
  lastShown "$2" || fail "after showing $2 the selection jumped on"
}

source "${fixtures%/fixtures}/window_documents.sh"

# Scenarios of File > Export... while the window is used.
#
# export_draws_route: in the sector of fixtures/explore.dat, a route from Alpha to Epsilon shown
# and a PNG exported: the picture draws the route, in its colour along its line; with "Draw the
# route shown" unchecked in the dialog, it does not.
scenarioExportDrawsRoute() {
  loadExplore
  routeEnd() {
    findSystem "$1"
    waitFor 10 lastShown "$1" || fail "find showed no $1"
    routeControl "$2"
    pressKeys space
  }
  routeEnd Alpha -2
  routeEnd Epsilon -1
  waitFor 10 grep -qx 'route: Epsilon   +6 = 21 cells' stderr.txt ||
    fail "no route from Alpha to Epsilon"
  exportPng routed.png 640
  waitFor 30 grep -q "status: exported the map to $here/routed.png" stderr.txt ||
    fail "routed.png was not exported"
  routeColoured() {
    convert "$1" -fx 'r > 0.9 && g > 0.43 && g < 0.67 && b < 0.2' \
      -format '%[fx:round(mean * w * h)]' info:
  }
  local drawn left
  drawn=$(routeColoured routed.png)
  above "$drawn" 300 || fail "routed.png does not draw the route ($drawn pixels of its colour)"
  # Unchecked in the dialog, the route is left out.
  waitFor 10 takeFocus || fail "the window did not get the input focus back"
  exportPng plain.png 640 leaveRoute
  waitFor 30 grep -q "status: exported the map to $here/plain.png" stderr.txt ||
    fail "plain.png was not exported"
  left=$(routeColoured plain.png)
  above $((drawn - 250)) "$left" || fail "plain.png draws the route ($left pixels of its colour)"
}

# squareMapEdges SHOT: the left and right edges of the view in screenshot SHOT, fitted to a
# square map: the run of black pixels across its top margin, above the map.
squareMapEdges() {
  convert "$shots/$1.png" -crop 670x1+430+40 +repage -threshold 1% txt:- |
    awk -F'[,:]' '/#000000/ && !done {
        if (first != "" && $1 + 430 != last + 1) { done = 1; next }
        if (first == "") first = $1 + 430; last = $1 + 430 }
      END { print first, last }'
}

# png_matches_view: a 200 x 200 sector drawn in the window and exported as a PNG as wide as the
# map view, so at the zoom the view shows it: the picture's stars light as many pixels as the
# view's, as brightly (each within 12 %).
scenarioPngMatchesView() {
  "$cli" --seed 5 --width 200 --height 200 --data stars.dat --map stars.svg --quiet ||
    fail "corvantis-cli made no sector"
  rm stars.svg
  typeInto 0 200
  typeInto 1 200
  typeInto 8 "$here/stars.dat"
  pressKeys Return
  waitFor 60 grep -q '^status: [0-9]* systems drawn' stderr.txt || fail "the sector was not drawn"
  waitFor 10 mapShowsPicture view || fail "the view shows no map"
  waitFor 20 screenSettled view || fail "the view kept changing"
  local left right width
  read -r left right < <(squareMapEdges view)
  [ -n "$left" ] || fail "no map view found"
  width=$((right - left + 1))
  crop view "${width}x740+$left+35" panel
  exportPng stars.png "$width"
  waitFor 30 grep -q "status: exported the map to $here/stars.png" stderr.txt ||
    fail "stars.png was not exported"
  # Star pixels: bright and coloured (the grid and the jump lines are grey), counted and their
  # brightness added up; the view's black margins add nothing.
  local star='max(r,max(g,b)) > 0.3 && max(r,max(g,b)) - min(r,min(g,b)) > 0.15'
  starPixels() { convert "$1" -fx "$star" -format '%[fx:mean * w * h]' info:; }
  starLight() { convert "$1" -fx "($star) * max(r,max(g,b))" -format '%[fx:mean * w * h]' info:; }
  within() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(b > 0 && a / b > 0.88 && a / b < 1.12) }'; }
  local viewPixels picturePixels viewLight pictureLight
  viewPixels=$(starPixels "$shots/view-panel.png")
  picturePixels=$(starPixels stars.png)
  viewLight=$(starLight "$shots/view-panel.png")
  pictureLight=$(starLight stars.png)
  echo "view: $viewPixels star pixels, light $viewLight; picture: $picturePixels, $pictureLight"
  above "$viewPixels" 500 || fail "the view shows only $viewPixels star pixels"
  within "$picturePixels" "$viewPixels" ||
    fail "the picture has $picturePixels star pixels, the view $viewPixels"
  within "$pictureLight" "$viewLight" ||
    fail "the picture's stars give $pictureLight of light, the view's $viewLight"
}

# export_keeps_edits: during an export of a 600 x 600 sector as a PNG 8000 pixels wide (some ten
# seconds), a system is found and renamed: the rename is taken at once. Escape in the find field
# stops the export within 2 s, leaving no file; the rename stays. A second export is stopped by
# closing the window: within 2 s the export has ended and the window asks about the unsaved
# rename; Discard closes it, and no file is left.
scenarioExportKeepsEdits() {
  typeInto 0 600
  typeInto 1 600
  pressKeys Return
  waitFor 60 grep -q '^status: 28800 systems drawn' stderr.txt || fail "the run did not end"
  exportPng big.png 8000
  waitFor 20 progressShown exporting || fail "the export showed no progress"
  waitFor 10 takeFocus || fail "the window did not get the input focus back"
  findSystem S00
  waitFor 10 grep -q '^details: S00' stderr.txt || fail "find showed nothing during the export"
  pressKeys F2
  xdotool type --delay 30 'Renamed'
  pressKeys Return
  waitFor 10 grep -qx 'details: Renamed' stderr.txt || fail "the rename during the export was dropped"
  waitFor 5 eval '[ "$(xdotool getwindowname "$wid")" = "Untitled* - Corvantis" ]' ||
    fail "the title marks no edit: $(xdotool getwindowname "$wid")"
  grep -q '^status: Export' stderr.txt && fail "the export ended before it was cancelled"
  pressKeys ctrl+f Escape
  local deadline=$(($(date +%s%N) + 2000000000))
  until grep -q '^status: Export cancelled: nothing was written' stderr.txt; do
    [ "$(date +%s%N)" -lt "$deadline" ] || fail "the export still runs 2 s after Escape"
    sleep 0.05
  done
  [ -z "$(leftovers ! -name 'sampleMap.*')" ] || fail "files were left: $(leftovers)"
  findSystem Renamed
  waitFor 10 grep -qx 'status: Found Renamed' stderr.txt || fail "the rename was lost with the export"

  exportPng again.png 8000
  waitFor 20 progressShown again || fail "the second export showed no progress"
  # A window manager hands the window back from the dialog a little later, as a user waits for.
  waitFor 10 takeFocus || fail "the window did not get the input focus back"
  "$send_close" "$wid" || fail "the close request could not be sent"
  deadline=$(($(date +%s%N) + 2000000000))
  until [ "$(grep -c '^status: Export cancelled' stderr.txt)" -eq 2 ]; do
    [ "$(date +%s%N)" -lt "$deadline" ] || fail "the export still runs 2 s after closing"
    sleep 0.05
  done
  focusDialog 'Unsaved edits' "closing with an unsaved rename asked nothing"
  pressKeys alt+d
  waitFor 20 eval '! alive "$pid"' || fail "Discard did not close the window"
  local status=0
  wait "$pid" || status=$?
  pid=""
  [ "$status" -eq 0 ] || fail "the program ended with status $status"
  [ -z "$(leftovers ! -name 'sampleMap.*')" ] || fail "files were left: $(leftovers)"
}

# small_screen_WxH: the window on a small screen keeps every control in reach and the status bar
# in sight.
smallScreen() {
  local info
  # The window's place and size, the window manager's frame included ("outer") or not.
  outerGeometry() {
    local left=0 right=0 top=0 bottom=0
    clientGeometry
    if [ -n "$manager" ]; then
      read -r left right top bottom < <(xprop -id "$wid" _NET_FRAME_EXTENTS |
        sed -n 's/.*= //p' | tr -d ,) || true
    fi
    outerX=$((X - ${left:-0})) outerY=$((Y - ${top:-0}))
    outerWidth=$((WIDTH + ${left:-0} + ${right:-0})) outerHeight=$((HEIGHT + ${top:-0} + ${bottom:-0}))
  }
  # The screen less the desktop's panels, as the window manager says; the screen without one.
  local areaX=0 areaY=0 areaWidth=${screen%x*} areaHeight=${screen#*x}
  if [ -n "$manager" ]; then
    read -r areaX areaY areaWidth areaHeight < <(xprop -root _NET_WORKAREA |
      sed -n 's/.*= //p' | tr -d , | cut -d' ' -f1-4)
  fi
  fillsWorkArea() {
    outerGeometry
    [ "$outerX" -ge "$areaX" ] && [ "$outerY" -ge "$areaY" ] &&
      [ "$((outerX + outerWidth))" -le "$((areaX + areaWidth))" ] &&
      [ "$((outerY + outerHeight))" -le "$((areaY + areaHeight))" ] &&
      [ "$outerWidth" -ge "$((areaWidth - 4))" ] && [ "$outerHeight" -ge "$((areaHeight - 4))" ]
  }
  waitFor 10 fillsWorkArea || fail "the window ($outerWidth x $outerHeight at $outerX,$outerY)" \
    "does not fill the work area ($areaWidth x $areaHeight at $areaX,$areaY)"
  clientGeometry
  local fullWidth=$WIDTH fullHeight=$HEIGHT

  # The wheel over "Names" scrolls the Sector page where it is cut (on the smaller screen; on
  # the larger the page is shown whole) and leaves the choice as it was.
  local names="120x24+$((X + 190))+$((Y + 94))" cut=""
  [ "$screen" != 800x600 ] || cut=1
  screenshot names && crop names "$names" choice
  xdotool mousemove $((X + 250)) $((Y + 106)) sleep 0.3 click --repeat 3 --delay 80 5
  namesScrolled() {
    screenshot down && crop down "$names" choice &&
      above "$(differingShare "$shots/names-choice.png" "$shots/down-choice.png")" 0.05
  }
  if [ -n "$cut" ]; then
    waitFor 5 namesScrolled || fail "the wheel over \"Names\" did not scroll the page"
  fi
  xdotool click --repeat 3 --delay 80 4
  namesKept() {
    screenshot up && crop up "$names" choice &&
      above 0.02 "$(differingShare "$shots/names-choice.png" "$shots/up-choice.png")"
  }
  waitFor 5 namesKept || fail "the wheel over \"Names\" changed the choice"

  # At the smallest size the window allows, Tab reaches the form's far right: the "..." of
  # "Output Map Filename", six steps from "Map Width (x)", and the column scrolls sideways to it.
  local least
  least=$(xprop -id "$wid" WM_NORMAL_HINTS | sed -n 's/.*minimum size: \([0-9]*\) by \([0-9]*\).*/\1 \2/p')
  [ -n "$least" ] || fail "the window gives no smallest size"
  xdotool windowsize --sync "$wid" $least || true
  shrunk() { clientGeometry && [ "$WIDTH $HEIGHT" = "$least" ]; }
  waitFor 10 shrunk || fail "the window is $WIDTH x $HEIGHT, not its smallest $least"
  # The labels of the form's rows, left in the column: they move when the column scrolls sideways.
  labels() { crop "$1" "100x150+$((X + 10))+$((Y + 60))" labels; }
  sleep 1
  screenshot unscrolled && labels unscrolled
  pressKeys $(printf 'Tab %.0s' {1..6})
  scrolledSideways() {
    screenshot sideways && labels sideways &&
      above "$(differingShare "$shots/unscrolled-labels.png" "$shots/sideways-labels.png")" 0.05
  }
  waitFor 10 scrolledSideways || fail "the column did not scroll to the form's far right"
  pressKeys space
  focusDialog 'Save the map as' "the form's far right \"...\" was not reached"
  pressKeys Escape
  waitFor 20 eval '! xdotool search --onlyvisible --name "Save the map as" >/dev/null' ||
    fail "the file dialog did not close"
  waitFor 20 takeFocus || fail "the window did not get the input focus back"
  pressKeys $(printf 'shift+Tab %.0s' {1..6})
  xdotool windowsize --sync "$wid" "$fullWidth" "$fullHeight" || true
  grown() { clientGeometry && [ "$WIDTH $HEIGHT" = "$fullWidth $fullHeight" ]; }
  waitFor 10 grown || fail "the window did not grow back to $fullWidth x $fullHeight"

  # The status bar's two ends: the progress with "Cancel" on the right, the status line left.
  progressEnd() { crop "$1" "330x70+$((X + WIDTH - 330))+$((Y + HEIGHT - 70))" progress; }
  statusEnd() { crop "$1" "$((WIDTH - 340))x80+$X+$((Y + HEIGHT - 80))" status; }
  loadExplore
  # A long run, started from the form; while it lasts, Gamma's details, routes and notes shown
  # on the System page, and the page wheeled down to its end where it is cut.
  pressKeys ctrl+a BackSpace $(printf 'shift+Tab %.0s' {1..9})
  startLargeRun
  findSystem Gam
  waitFor 10 lastShown Gamma || fail "find showed no Gamma"
  pressKeys F2
  tabToNotes
  xdotool mousemove $((X + 40)) $((Y + 120)) sleep 0.2
  local column="300x$((HEIGHT - 120))+$X+$((Y + 30))"
  wheel() { xdotool click --repeat 40 --delay 20 "$1"; }
  wheel 4
  sleep 0.5
  screenshot top && crop top "$column" column
  wheel 5
  wheeled() {
    screenshot bottom && crop bottom "$column" column &&
      above "$(differingShare "$shots/top-column.png" "$shots/bottom-column.png")" 0.05
  }
  if [ -n "$cut" ]; then
    waitFor 5 wheeled || fail "the wheel over the System page did not scroll it"
  fi
  # The progress area as the run left it, and as it is once the run is cancelled: it shows the
  # stage, the bar and "Cancel" if it changes, the rest of the window staying as it was.
  sleep 0.5
  screenshot running && progressEnd running
  pressKeys Escape
  waitFor 30 grep -q '^status: Run cancelled' stderr.txt || fail "Escape did not cancel the run"
  progressWent() {
    screenshot ended && progressEnd ended &&
      above "$(differingShare "$shots/running-progress.png" "$shots/ended-progress.png")" 0.01
  }
  waitFor 10 progressWent || fail "the run's progress and \"Cancel\" were out of sight"
  # An error on the status line, in red, with the column as it is.
  findSystem Nowhere
  waitFor 5 grep -q '^error: No system named "Nowhere"' stderr.txt || fail "no unknown-name error"
  redInSight() {
    screenshot error && statusEnd error &&
      red=$(convert "$shots/error-status.png" -fx "$ERROR_RED" -format '%[fx:mean * w * h]' info:) &&
      above "$red" 20
  }
  red=0
  waitFor 10 redInSight || fail "the status line is out of sight ($red red pixels)"
  ! grep -q 'CRITICAL' stderr.txt || fail "the toolkit reported a critical problem"
  stillOpen
}

# Keyboard focus starts on "Map Width (x)"; Tab walks the form from top to bottom, a file
# field's "..." button after the field, then the two check boxes, "Seed" and the buttons: three
# steps to "Stellar Density", nine to "Input Data Filename", fourteen to "Generate Map".
case "$scenario" in
  generates_map)
    pressKeys $(printf 'Tab %.0s' {1..14}) space
    waitFor 60 test -f sampleMap.dat || fail "no sampleMap.dat written"
    [ -f sampleMap.svg ] || fail "no sampleMap.svg written"
    systems=$(systemsWritten)
    [ "$systems" -eq 32 ] || fail "sampleMap.dat holds $systems systems, not 32"
    waitFor 10 grep -qx 'there are 32 systems on the map' stdout.txt ||
      fail "no system count on stdout"
    waitFor 20 mapDiffersFromBanner || fail "the map view still shows the banner"
    grep -qx 'status: 32 systems drawn, seed [0-9]*; wrote' stderr.txt || fail "no status line"
    grep -qx "$here/sampleMap.svg" stderr.txt || fail "the status names no full map path"
    grep -qx "$here/sampleMap.dat" stderr.txt || fail "the status names no full data path"
    ! grep -q 'error' stderr.txt || fail "an error was reported"
    ;;
  export_json)
    pressKeys ctrl+e
    waitFor 10 grep -q 'error: There is no map to export yet' stderr.txt ||
      fail "exporting before any run said nothing"
    pressKeys $(printf 'Tab %.0s' {1..14}) space
    waitFor 60 grep -q 'status: 32 systems drawn' stderr.txt || fail "the run did not end"
    openExportDialog
    pressKeys Return  # the map's own name and folder, with the first filter's extension
    waitFor 20 test -f sampleMap.json || fail "no sampleMap.json exported"
    head -c 30 sampleMap.json | grep -q '^{"format":"corvantis-sector"' ||
      fail "not a sector document"
    waitFor 5 grep -q "status: exported the map to $here/sampleMap.json" stderr.txt ||
      fail "the status names no exported file"
    ;;
  comma_density)
    typeInto 3 '0,004'
    pressKeys Return
    waitFor 60 test -f sampleMap.dat || fail "no sampleMap.dat written"
    # 20 x 20 x 20 cells at 0.004: 32 expected; "4" or "0.0004" would miss by far.
    systems=$(systemsWritten)
    [ "$systems" -ge 16 ] && [ "$systems" -le 64 ] ||
      fail "sampleMap.dat holds $systems systems, expected about 32"
    waitFor 20 mapDiffersFromBanner || fail "the map view still shows the banner"
    ! grep -q 'error' stderr.txt || fail "an error was reported"
    ;;
  bad_width_refused)
    typeInto 0 'abc'
    pressKeys Escape Return
    waitFor 20 grep -q 'error: Map Width (x) is not a number: "abc"' stderr.txt ||
      fail "no error naming the field"
    sleep 1
    stillOpen
    nothingWritten
    ! grep -q 'there are' stdout.txt || fail "a run started"
    waitFor 30 markedShown refused || fail "the field is not marked ($marked pale red pixels)"
    red=$(formPixels refused "$ERROR_RED")
    above "$red" 20 || fail "no red error line in the form ($red red pixels)"
    # A number in the field takes the mark away, and Enter runs.
    typeInto 0 ' 12 '
    pressKeys Return
    waitFor 60 grep -q '^status: ' stderr.txt || fail "no run once the field holds a number"
    markGone() { screenshot accepted && above 50 "$(formPixels accepted "$MARKED_FIELD")"; }
    waitFor 30 markGone || fail "the mark stayed"
    ;;
  missing_input_keeps_window)
    typeInto 9 'no-such-sector.dat'
    pressKeys Return
    waitFor 30 grep -qx 'Unable to open file' stdout.txt || fail "no \"Unable to open file\""
    waitFor 10 grep -q '"no-such-sector.dat"' stderr.txt || fail "the error quotes no file"
    sleep 1
    stillOpen
    nothingWritten
    mapShowsPicture after || fail "the map view went blank"
    # A few per cent may differ where the banner is repainted as the status line grows; on a
    # busy machine that repaint may take a moment.
    share=1
    bannerKept() {
      mapShowsPicture after &&
        share=$(differingShare "$shots/banner-map.png" "$shots/after-map.png") &&
        above 0.05 "$share"
    }
    waitFor 10 bannerKept || fail "the map view changed ($share of its pixels)"
    red=$(formPixels after "$ERROR_RED")
    above "$red" 20 || fail "no red error line in the form ($red red pixels)"
    ;;
  cancel_export)
    typeInto 0 600
    typeInto 1 600
    pressKeys Return
    waitFor 60 grep -q '^status: 28800 systems drawn' stderr.txt || fail "the run did not end"
    cp sampleMap.svg sampleMap.dat "$shots/"
    # 8000 pixels wide: the picture is painted in a second or two, then encoded for several more;
    # either stops at its next report. The export left to itself would end with "exported"; the
    # bound only allows for a busy machine.
    exportPng big.png 8000
    waitFor 10 progressShown exporting || fail "the export showed no progress"
    # A window manager may hand the focus back from the closed dialog a little later.
    waitFor 10 takeFocus || fail "the window did not get the input focus back"
    pressKeys Escape  # as "Cancel"
    waitFor 10 grep -q '^status: Export cancelled: nothing was written' stderr.txt ||
      fail "the export did not stop within 10 s of Cancel"
    [ -z "$(leftovers -name 'big*')" ] || fail "a cancelled export wrote $(leftovers -name 'big*')"
    cmp -s sampleMap.svg "$shots/sampleMap.svg" && cmp -s sampleMap.dat "$shots/sampleMap.dat" ||
      fail "the cancelled export changed the run's files"
    [ -z "$(leftovers ! -name 'sampleMap.*')" ] || fail "files were left: $(leftovers)"
    stillOpen
    # A width that is no whole number in digits is refused as the form's fields are; a good one
    # gives the picture that width.
    exportPng refused.png 1e3
    waitFor 10 grep -q 'error: PNG Width (pixels) must be a whole number from 1 to 32767: "1e3"' \
      stderr.txt || fail "the width 1e3 was not refused naming the field"
    [ ! -e refused.png ] || fail "a refused width wrote refused.png"
    exportPng small.png 640
    waitFor 20 test -f small.png || fail "no small.png exported"
    [ "$(identify -format '%w' small.png)" = 640 ] ||
      fail "small.png is $(identify -format '%w x %h' small.png) pixels, not 640 wide"
    waitFor 5 grep -q "status: exported the map to $here/small.png" stderr.txt ||
      fail "the status names no small.png"
    ;;
  quit_shortcut)
    pressKeys ctrl+q
    waitFor 20 eval '! kill -0 "$pid" 2>/dev/null' || fail "the program is still running"
    status=0
    wait "$pid" || status=$?
    pid=""
    [ "$status" -eq 0 ] || fail "the program ended with status $status"
    nothingWritten
    ;;
  cancel_keeps_files)
    pressKeys $(printf 'Tab %.0s' {1..14}) space
    waitFor 60 test -f sampleMap.dat || fail "no sampleMap.dat written"
    # The map can be painted before the form has repainted itself enabled: the run has ended
    # once the status line says so.
    waitFor 20 grep -q '^status: ' stderr.txt || fail "the first run did not end"
    sleep 0.5
    waitFor 20 mapDiffersFromBanner || fail "the first map is not shown"
    cp sampleMap.svg sampleMap.dat "$shots/"
    mv "$shots/after.png" "$shots/first.png"
    mv "$shots/after-map.png" "$shots/first-map.png"
    crop first "$REGROWN_STRIP" strip
    crop first "$FIELDS_AREA" fields

    # "Generate Map" has the focus again; fourteen steps back is "Map Width (x)".
    pressKeys $(printf 'shift+Tab %.0s' {1..14})
    startLargeRun
    waitFor 10 progressShown shown || fail "no progress bar appeared"
    sleep 0.5
    screenshot later
    crop later "$(progressArea)" progress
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

    # While the run lasts nothing starts or changes one: the form is greyed out (more than the
    # two new sizes change) and Ctrl+O opens no dialog.
    progressShown running || fail "the run ended before it could be cancelled"
    crop running "$FIELDS_AREA" fields
    share=$(differingShare "$shots/first-fields.png" "$shots/running-fields.png")
    above "$share" 0.015 || fail "the form does not look disabled ($share)"
    xdotool windowfocus --sync "$wid"
    pressKeys ctrl+o
    sleep 0.5
    dialogs=$(xdotool search --onlyvisible --name '^Open a sector$' 2>/dev/null | wc -l || true)
    [ "$dialogs" -eq 0 ] || fail "Open Sector... opened a dialog during the run"

    # A second press of the key that started the run does not cancel it; Escape does.
    pressKeys space Return
    sleep 1
    progressShown still || fail "a second space or Enter ended the run"
    ! grep -q '^status: Run cancelled' stderr.txt || fail "a second space or Enter cancelled the run"
    pressKeys Escape
    waitFor 30 progressGone cancelled || fail "the run did not end after Cancel"
    cmp -s sampleMap.svg "$shots/sampleMap.svg" || fail "the map file changed"
    cmp -s sampleMap.dat "$shots/sampleMap.dat" || fail "the data file changed"
    extra=$(leftovers ! -name sampleMap.svg ! -name sampleMap.dat)
    [ -z "$extra" ] || fail "files were left: $extra"
    kill -0 "$pid" 2>/dev/null || fail "the program ended"
    crop cancelled "$MAP_AREA" map
    share=$(differingShare "$shots/first-map.png" "$shots/cancelled-map.png")
    above 0.02 "$share" || fail "the map view changed ($share of its pixels)"
    waitFor 10 grep -qx 'status: Run cancelled; no file was changed' stderr.txt ||
      fail "no status of a cancelled run"
    # The form repaints itself enabled a moment after the progress area is gone.
    formEnabled() {
      screenshot enabled && crop enabled "$FIELDS_AREA" fields &&
        share=$(differingShare "$shots/first-fields.png" "$shots/enabled-fields.png") &&
        above 0.01 "$share"
    }
    waitFor 5 formEnabled || fail "the form was not enabled again ($share)"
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
  explores_map)
    typeInto 9 "$fixtures/explore.dat"
    pressKeys $(printf 'Tab %.0s' {1..5}) space
    waitFor 60 grep -q '^status: 5 systems drawn' stderr.txt || fail "the fixture was not drawn"
    sleep 1
    screenshot fitted
    # The view is black where no map is drawn: its top row gives its left and right edges, a
    # column near its right edge its top and bottom.
    # blackRun AREA AXIS OFFSET: the ends of the first run of black pixels of a one-pixel strip
    # (the screen beyond the window is black too).
    blackRun() {
      convert "$shots/fitted.png" -crop "$1" +repage -threshold 1% txt:- |
        awk -F'[,:]' -v axis="$2" -v at="$3" '/#000000/ && !done {
            v = (axis == "x" ? $1 : $2) + at
            if (first != "" && v != last + 1) { done = 1; next }
            if (first == "") first = v; last = v }
          END { print first, last }'
    }
    read -r left right < <(blackRun 670x1+430+90 x 430)
    read -r top bottom < <(blackRun "1x990+$((right - 5))+30" y 30)
    [ -n "$left" ] && [ -n "$top" ] || fail "no map view found"
    cx=$(((left + right) / 2))
    cy=$(((top + bottom) / 2))
    crop fitted "$((right - left))x$((bottom - top))+$left+$top" view
    details() { grep -c "^details: $1\$" stderr.txt || true; }
    fittedAgain() {
      screenshot "$1" &&
        crop "$1" "$((right - left))x$((bottom - top))+$left+$top" view &&
        above 0.01 "$(differingShare "$shots/fitted-view.png" "$shots/$1-view.png")"
    }
    # A click on empty space gives the view the keyboard: the arrow keys pan, Home fits again.
    xdotool mousemove "$((left + 5))" "$((top + 5))" sleep 0.1 click 1
    pressKeys Escape Left
    sleep 0.5
    ! fittedAgain arrows || fail "the arrow keys did not reach the view"
    pressKeys Home
    waitFor 5 fittedAgain arrows-home || fail "Home after the arrow keys did not fit the view"
    # Find by a prefix: centred and selected.
    pressKeys ctrl+f
    xdotool type --delay 30 'Gam'
    pressKeys Return
    waitFor 10 atLeast 1 details Gamma || fail "find selected no Gamma"
    grep -qx 'details: x 10, y 10, z +2' stderr.txt || fail "no coordinates in the details"
    grep -qx 'details: 1 star: M0' stderr.txt || fail "no stars in the details"
    grep -q '^details:   Beta  [0-9]' stderr.txt || fail "no route to Beta in the details"
    grep -q '^details:   Delta  [0-9]' stderr.txt || fail "no route to Delta in the details"
    # Gamma is at the centre now: Escape clears, a click there selects it again.
    # xdotool's --sync waits for the pointer to move, which it never does when it is already
    # there: moves to where it may be are plain, and given a moment instead.
    moveTo() { xdotool mousemove "$1" "$2" sleep 0.1; }
    clickAt() { moveTo "$1" "$2" && xdotool click 1; }
    clickAt "$cx" "$cy"
    waitFor 5 atLeast 1 details Gamma || fail "no details"
    pressKeys Escape
    waitFor 5 atLeast 2 details none || fail "Escape kept the selection"
    clickAt "$cx" "$cy"
    waitFor 5 atLeast 2 details Gamma || fail "a click at the centre did not select Gamma"
    # A drag by (120, 80) takes Gamma along.
    pressKeys Escape
    gx=$((cx + 120))
    gy=$((cy + 80))
    moveTo "$cx" "$cy" && xdotool mousedown 1
    for step in 1 2 3 4; do
      xdotool mousemove --sync $((cx + 30 * step)) $((cy + 20 * step))
      sleep 0.1
    done
    xdotool mouseup 1
    sleep 0.5
    clickAt "$gx" "$gy"
    waitFor 5 atLeast 3 details Gamma || fail "the drag did not move Gamma with it"
    # A wheel notch over Gamma zooms in and keeps it under the cursor.
    pressKeys Escape
    screenshot before-zoom
    xdotool click 4
    sleep 0.5
    screenshot zoomed
    crop before-zoom "$MAP_AREA" map
    crop zoomed "$MAP_AREA" map
    above "$(differingShare "$shots/before-zoom-map.png" "$shots/zoomed-map.png")" 0.01 ||
      fail "the wheel did not change the picture"
    clickAt "$gx" "$gy"
    waitFor 5 atLeast 4 details Gamma || fail "the zoom moved Gamma from under the cursor"
    # An unknown name changes nothing but the status line.
    pressKeys ctrl+f
    xdotool type --delay 30 'Nowhere'
    pressKeys Return
    waitFor 5 grep -q '^error: No system named "Nowhere"' stderr.txt || fail "no unknown-name error"
    [ "$(details Gamma)" -eq 4 ] || fail "the unknown name changed the selection"
    # Home in the view, and a double click on empty space, fit again.
    clickAt "$((left + 5))" "$((top + 5))"
    pressKeys Escape
    xdotool click 5 click 5
    pressKeys Home
    waitFor 5 fittedAgain home || fail "Home did not fit the view again"
    moveTo "$gx" "$gy" && xdotool click 4 click 4
    moveTo "$((left + 5))" "$((top + 5))" && xdotool click --repeat 2 --delay 80 1
    waitFor 5 fittedAgain double || fail "a double click did not fit the view again"
    ! grep -q '^error: [^N]' stderr.txt || fail "an error was reported"
    ;;
  routes_and_keys)
    # Text Scale above the most a run takes is marked like any refused value.
    typeInto 4 1001
    pressKeys Return
    waitFor 20 grep -q 'error: Text Scale must be at most 1000: "1001"' stderr.txt ||
      fail "Text Scale 1001 was not refused naming the field"
    waitFor 30 markedShown scale || fail "Text Scale 1001 is not marked ($marked pale red pixels)"
    typeInto 0 1.00
    pressKeys $(printf 'shift+Tab %.0s' {1..4})
    loadExplore
    cp sampleMap.svg sampleMap.dat "$shots/"
    findSystem Gam
    waitFor 10 lastShown Gamma || fail "find showed no Gamma"
    # Tab from the find field reaches the routes list (Beta 5, Delta 7); Down and Enter go to
    # Delta, and start no run.
    pressKeys Tab Down Return
    waitFor 10 lastShown Delta || fail "Enter on the route to Delta did not show Delta"
    sleep 1
    [ "$(grep -c '^there are' stdout.txt)" -eq 1 ] || fail "Enter in the routes list started a run"
    cmp -s sampleMap.dat "$shots/sampleMap.dat" || fail "Enter in the routes list wrote the files"
    # Ctrl+F in the list goes to the find field, not to a search box of the list's own.
    findSystem Alp
    waitFor 10 lastShown Alpha || fail "Ctrl+F in the routes list did not reach the find field"
    # A click on a route goes to its other end, and only there.
    clickRoute 0 Beta     # Alpha: Beta 3
    clickRoute 1 Gamma    # Beta: Alpha 3, Gamma 5
    clickRoute 1 Delta    # Gamma: Beta 5, Delta 7
    clickRoute 0 Epsilon  # Delta: Epsilon 6, Gamma 7
    # Plain Ctrl+= zooms wherever the focus is, the keypad's + and - in the map view (after the
    # list, "Link to...", the name, position, stars and note fields and the faction choice, in
    # Tab order; "Unlink" waits for a route chosen) and with Ctrl anywhere.
    zoomed() {
      screenshot "$2" && crop "$2" "$MAP_AREA" map &&
        above "$(differingShare "$shots/$1-map.png" "$shots/$2-map.png")" 0.01
    }
    screenshot unzoomed && crop unzoomed "$MAP_AREA" map
    pressKeys ctrl+equal
    waitFor 5 zoomed unzoomed ctrl-equal || fail "Ctrl+= did not zoom"
    pressKeys $(printf 'Tab %.0s' {1..10}) KP_Add
    waitFor 5 zoomed ctrl-equal keypad-plus || fail "the keypad's + did not zoom the view"
    pressKeys KP_Subtract
    waitFor 5 zoomed keypad-plus keypad-minus || fail "the keypad's - did not zoom the view"
    pressKeys ctrl+f ctrl+KP_Subtract
    waitFor 5 zoomed keypad-minus ctrl-keypad || fail "Ctrl and the keypad's - did not zoom"
    # The About box shows the program's icon (its red star), not the theme's missing-image one.
    pressKeys alt+h a
    waitFor 20 xdotool search --onlyvisible --name 'About Corvantis' >/dev/null ||
      fail "no About box"
    about=$(xdotool search --onlyvisible --name 'About Corvantis' | head -1)
    iconShown() {
      eval "$(xdotool getwindowgeometry --shell "$about")"
      screenshot about &&
        convert "$shots/about.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage \
          "$shots/about-box.png" &&
        above "$(convert "$shots/about-box.png" -fx 'r > 0.9 && g > 0.35 && g < 0.55 && b < 0.35' \
          -format '%[fx:mean * w * h]' info:)" 40
    }
    waitFor 10 iconShown || fail "the About box shows no icon of the program's"
    ! grep -q 'CRITICAL' stderr.txt || fail "the toolkit reported a critical problem"
    ;;
  routes_in_window)
    loadExplore
    # Pixels of the route's orange in the map view (a few stars are orange too).
    routePixels() {
      screenshot "$1" && crop "$1" 670x880+430+10 view
      convert "$shots/$1-view.png" -fx 'r > 0.95 && g > 0.5 && g < 0.6 && b < 0.05' \
        -format '%[fx:round(mean * w * h)]' info:
    }
    routeDrawn() { above "$(routePixels "$1")" "$((before + 300))"; }
    routeGone() { above "$((before + 50))" "$(routePixels "$1")"; }
    before=$(routePixels none)
    findSystem Alpha
    waitFor 10 lastShown Alpha || fail "find showed no Alpha"
    routeControl -2
    pressKeys space
    findSystem Epsilon
    waitFor 10 lastShown Epsilon || fail "find showed no Epsilon"
    routeControl -1
    pressKeys space
    waitFor 10 grep -qx 'route: Epsilon   +6 = 21 cells' stderr.txt ||
      fail "no route from Alpha to Epsilon"
    grep -A4 -x 'route: Alpha' stderr.txt | tr '\n' '|' |
      grep -qx 'route: Alpha|route: Beta   +3 = 3 cells|route: Gamma   +5 = 8 cells|route: Delta   +7 = 15 cells|route: Epsilon   +6 = 21 cells|' ||
      fail "the itinerary is not the route along the jumps"
    grep -qx 'status: Route from "Alpha" to "Epsilon": 4 jumps, 21 cells' stderr.txt ||
      fail "no route on the status line"
    waitFor 5 routeDrawn drawn || fail "the route is not drawn"
    pressKeys Escape
    waitFor 5 grep -qx 'route: none' stderr.txt || fail "Escape kept the route"
    waitFor 5 routeGone cleared || fail "the route is still drawn after Escape"
    # The map view's context menu: a right click on a system selects it, "Route from here" is
    # its first entry and "Route to here" its second.
    viewCentre() {
      local info
      info=$(xwininfo -id "$wid")
      cx=$(($(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info") + 771))
      cy=$(($(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info") + 423))
    }
    contextMenu() {
      viewCentre
      xdotool mousemove "$cx" "$cy" sleep 0.2 click 3
      waitFor 10 lastShown "$1" || fail "a right click did not select $1"
      sleep 0.5
      pressKeys $(printf 'Down %.0s' $(seq "$2")) Return
    }
    findSystem Delta
    waitFor 10 lastShown Delta || fail "find showed no Delta"
    contextMenu Delta 1
    findSystem Beta
    waitFor 10 lastShown Beta || fail "find showed no Beta"
    contextMenu Beta 2
    # 6.71 + 4.58 cells: the exact total rounded, not the sum of the rounded jumps (12).
    waitFor 10 grep -qx 'route: Beta   +5 = 11 cells' stderr.txt ||
      fail "the context menu gave no route from Delta to Beta"
    pressKeys Escape
    waitFor 5 atLeast 2 grep -cx 'route: none' stderr.txt || fail "Escape kept the route"
    # The fields: a name completed from its beginning in another case, a name typed, the range,
    # the itinerary.
    routeControl 0
    xdotool type --delay 100 gam
    sleep 1
    pressKeys Down Return
    routeControl 1
    xdotool type --delay 30 Alpha
    pressKeys Return
    waitFor 10 grep -qx 'route: Alpha   +3 = 8 cells' stderr.txt || fail "no route typed in"
    grep '^route: ' stderr.txt | tail -3 | tr '\n' '|' |
      grep -qx 'route: Gamma|route: Beta   +5 = 5 cells|route: Alpha   +3 = 8 cells|' ||
      fail "the typed route is not Gamma, Beta, Alpha"
    waitFor 5 routeDrawn typed || fail "the typed route is not drawn"
    routeControl 2
    xdotool type --delay 30 abc
    pressKeys Return
    waitFor 5 grep -qx 'error: Range: the range must be a whole number of cells, 1 or more: "abc"' \
      stderr.txt || fail "a range of abc was not refused"
    waitFor 30 markedShown range 300 || fail "the range field was not marked ($marked pale red pixels)"
    pressKeys ctrl+a
    xdotool type --delay 30 2
    pressKeys Return
    waitFor 10 grep -q '^error: no route from "Gamma" to "Alpha" within a range of 2 cells; the reachable system nearest to "Alpha" is "Gamma", [0-9]* cells from it$' \
      stderr.txt || fail "a range of 2 did not say there is no route"
    pressKeys ctrl+a BackSpace
    routeControl 1
    pressKeys ctrl+a
    xdotool type --delay 30 Alp
    # The first Enter may only close the list of completions.
    suggested() {
      pressKeys Return
      grep -qx 'error: To: no system is named "Alp"; names that begin alike: "Alpha"' stderr.txt
    }
    waitFor 10 suggested || fail "an unknown name got no suggestion"
    pressKeys ctrl+a
    xdotool type --delay 30 Delta
    pressKeys Return
    waitFor 10 grep -qx 'route: Delta   +7 = 7 cells' stderr.txt || fail "no route to Delta"
    # Enter on the itinerary's second stop selects it.
    routeControl 5
    pressKeys Home Down Return
    waitFor 10 lastShown Delta || fail "Enter on a stop did not select it"
    # "Clear route", and a new run, remove the route.
    routeControl 4
    pressKeys space
    waitFor 5 atLeast 4 grep -cx 'route: none' stderr.txt || fail "Clear route kept the route"
    waitFor 5 routeGone clear-button || fail "the route is still drawn after Clear route"
    ;;
  route_stands_out)
    # A dense sector: 99,994 systems on a 1118 x 1118 map, which the fitted view shows as a
    # carpet of stars, many of them orange.
    "$cli" --seed 5 --width 1118 --height 1118 --data dense.dat --map dense.svg --quiet ||
      fail "corvantis-cli made no dense sector"
    rm dense.svg
    typeInto 0 1118
    typeInto 1 1118
    typeInto 8 "$here/dense.dat"
    pressKeys Return
    waitFor 100 grep -q '^status: 99994 systems drawn' stderr.txt || fail "the sector was not drawn"
    # One jump from near one corner to near the other, across the whole carpet.
    routeControl 0
    xdotool type --delay 30 S53539
    routeControl 1
    xdotool type --delay 30 S90535
    routeControl 2
    xdotool type --delay 30 100000
    pressKeys Return
    waitFor 30 grep -qx 'status: Route from "S53539" to "S90535": 1 jump, 1571 cells' stderr.txt ||
      fail "no route across the sector"
    sleep 1
    screenshot routed && crop routed 670x880+430+10 view
    [ -z "${CORV_WINDOW_SHOT:-}" ] || cp "$shots/routed-view.png" "${CORV_WINDOW_SHOT%.png}-route.png"
    pressKeys Escape
    waitFor 5 grep -qx 'route: none' stderr.txt || fail "Escape kept the route"
    sleep 1
    screenshot plain && crop plain 670x880+430+10 view
    # Its bright core, and the dark edge it lays over the stars: pixels of stars (bright without
    # the route) that the route turns dark. A route of one colour with the stars has no such edge.
    core=$(convert "$shots/routed-view.png" -fx 'r > 0.95 && g > 0.5 && g < 0.6 && b < 0.05' \
      -format '%[fx:round(mean * w * h)]' info:)
    edge=$(convert "$shots/routed-view.png" "$shots/plain-view.png" \
      -fx 'max(u.r, max(u.g, u.b)) < 0.15 && max(v.r, max(v.g, v.b)) > 0.35' \
      -format '%[fx:round(mean * w * h)]' info:)
    above "$core" 1000 || fail "the route's line shows on $core pixels only"
    above "$edge" 300 || fail "the route darkens only $edge pixels of stars around it"
    ;;
  density_picture)
    # 320,000 systems on a 2000 x 2000 map, more stars than the fitted view has pixels: drawn at
    # once star by star, then from the density picture once it is made (standard error says
    # when), an even field of light instead of a carpet of dots on black.
    "$cli" --seed 5 --width 2000 --height 2000 --data dense.dat --map dense.svg --quiet ||
      fail "corvantis-cli made no dense sector"
    rm dense.svg
    typeInto 0 2000
    typeInto 1 2000
    typeInto 8 "$here/dense.dat"
    pressKeys Return
    waitFor 100 grep -q '^status: [0-9]* systems drawn' stderr.txt || fail "the sector was not drawn"
    waitFor 60 grep -qx 'view: density picture ready' stderr.txt || fail "no density picture"
    # Dots on black are half black; the picture's field has (almost) no black pixel left.
    blackShare() {
      convert "$shots/$1.png" -fx 'max(r, max(g, b)) < 0.06' -format '%[fx:mean]' info:
    }
    pictured() { screenshot dense && crop dense 500x500+500+200 view && above 0.02 "$(blackShare dense-view)"; }
    waitFor 10 pictured || fail "the view still shows $(blackShare dense-view) of black between the stars"
    # A PNG as wide as the view's map, so at its scale, is the same field of light, as bright.
    read -r left right < <(squareMapEdges dense)
    [ -n "$left" ] || fail "no map view found"
    exportPng dense.png $((right - left + 1))
    waitFor 60 grep -q "status: exported the map to $here/dense.png" stderr.txt ||
      fail "dense.png was not exported"
    convert dense.png -gravity center -crop 60%x60%+0+0 +repage "$shots/dense-png.png"
    ! above "$(blackShare dense-png)" 0.02 ||
      fail "the PNG shows black between the stars where the view shows a field of light"
    viewLight=$(convert "$shots/dense-view.png" -colorspace Gray -format '%[fx:mean]' info:)
    pngLight=$(convert "$shots/dense-png.png" -colorspace Gray -format '%[fx:mean]' info:)
    echo "view: light $viewLight; PNG: light $pngLight"
    awk -v a="$pngLight" -v b="$viewLight" 'BEGIN { exit !(b > 0 && a / b > 0.88 && a / b < 1.12) }' ||
      fail "the PNG's light is $pngLight, the view's $viewLight"
    [ -z "${CORV_WINDOW_SHOT:-}" ] || cp "$shots/dense.png" "${CORV_WINDOW_SHOT%.png}-dense.png"
    ;;
  seed_repeats)
    # A run with an empty "Seed" gives its seed; the command-line tool makes the same files from it.
    pressKeys Return
    waitFor 60 grep -q '^status: 32 systems drawn, seed [0-9]*; wrote$' stderr.txt ||
      fail "the status line gives no seed"
    seed=$(sed -n 's/^status: 32 systems drawn, seed \([0-9]*\); wrote$/\1/p' stderr.txt | head -1)
    mkdir cli && (cd cli && "$cli" --seed "$seed" >/dev/null 2>&1) || fail "the tool failed"
    cmp -s sampleMap.dat cli/sampleMap.dat || fail "the tool's data file differs for seed $seed"
    cmp -s sampleMap.svg cli/sampleMap.svg || fail "the tool's map file differs for seed $seed"
    # That seed in "Seed": the same sector again, its names going on after the first run's.
    cp sampleMap.dat first.dat
    typeInto 13 "$seed"
    pressKeys Return
    secondRun() { [ "$(grep -c "^status: 32 systems drawn, seed $seed; wrote\$" stderr.txt)" -eq 2 ]; }
    waitFor 60 secondRun || fail "the second run did not use seed $seed"
    grep -q '^Name: S032$' sampleMap.dat || fail "the names did not go on after the first run's"
    unnamed() { sed 's/S[0-9][0-9][0-9]*/S/g' "$1"; }
    [ "$(unnamed sampleMap.dat)" = "$(unnamed first.dat)" ] ||
      fail "seed $seed made another sector the second time"
    # A seed that is no number is marked, and no run starts.
    typeInto 0 'x1'
    pressKeys Return
    waitFor 20 grep -q 'error: Seed must be empty or a whole number' stderr.txt ||
      fail "a bad seed was not refused"
    ;;
  export_types)
    pressKeys Return
    waitFor 60 grep -q '^status: 32 systems drawn' stderr.txt || fail "the run did not end"
    # pickType DOWNS: the dialog's file-type list opened by a click and moved DOWNS entries down.
    pickType() {
      local dialog
      dialog=$(xdotool search --onlyvisible --name 'Export the map' | head -1)
      eval "$(xdotool getwindowgeometry --shell "$dialog")"
      local area="300x150+$((X + WIDTH - 240))+$((Y + HEIGHT - 90))"
      screenshot closed && crop closed "$area" list
      changed() {
        screenshot "$2" && crop "$2" "$area" list &&
          above "$(differingShare "$shots/$1-list.png" "$shots/$2-list.png")" 0.02
      }
      xdotool mousemove $((X + WIDTH - 92)) $((Y + HEIGHT - 70)) sleep 0.2 click 1
      waitFor 10 changed closed open || fail "the file-type list did not open"
      pressKeys $(printf 'Down %.0s' $(seq "$1")) Return
      waitFor 10 changed open picked || fail "the file-type list did not close"
    }
    # "CSV table": the proposed name becomes sampleMap.csv, and a CSV table is written there.
    openExportDialog
    pickType 1
    pressKeys alt+s
    waitFor 20 test -f sampleMap.csv || fail "choosing CSV table wrote no sampleMap.csv"
    [ ! -e sampleMap.json ] || fail "choosing CSV table wrote sampleMap.json"
    head -1 sampleMap.csv | grep -q ',' || fail "sampleMap.csv is no CSV table"
    waitFor 5 grep -q "status: exported the map to $here/sampleMap.csv" stderr.txt ||
      fail "the status names no sampleMap.csv"
    # "PDF map" with a name typed as .json: the name's extension decides.
    openExportDialog
    pickType 2
    pressKeys ctrl+a
    xdotool type --delay 20 "$here/typed.json"
    pressKeys Return
    waitFor 20 test -f typed.json || fail "no typed.json written"
    head -c 30 typed.json | grep -q '^{"format":"corvantis-sector"' ||
      fail "typed.json is not a sector document"
    [ -z "$(leftovers -name '*.pdf')" ] || fail "a PDF was written"
    # The file is in place a moment before the export ends and gives File > Export... back.
    waitFor 20 grep -q "status: exported the map to $here/typed.json" stderr.txt ||
      fail "the status names no typed.json"
    # "PDF poster, A4 pages": the proposed name becomes sampleMap.pdf, a poster on A4 pages (595
    # x 842 points, either way round) rather than the one-page map, sized as the map is.
    openExportDialog
    pickType 5
    pressKeys alt+s
    waitFor 20 grep -q "status: exported the map to $here/sampleMap.pdf" stderr.txt ||
      fail "choosing the A4 poster exported no sampleMap.pdf"
    a4='(595(\.[0-9]+)? x 84[12](\.[0-9]+)?|84[12](\.[0-9]+)? x 595(\.[0-9]+)?) pts'
    pdfinfo sampleMap.pdf | grep -Eq "^Page size: +$a4" ||
      fail "sampleMap.pdf is no poster on A4 pages: $(pdfinfo sampleMap.pdf | grep -E '^(Pages|Page size)')"
    ;;
  edits_sector)
    title() { xdotool getwindowname "$wid"; }
    titled() { [ "$(title)" = "$1" ]; }
    # The pale red of a refused field anywhere in the form column.
    markedInColumn() {
      screenshot "$1" && crop "$1" "$FORM_AREA" column &&
        convert "$shots/$1-column.png" -fx "$MARKED_FIELD" -format '%[fx:mean * w * h]' info:
    }
    loadExplore
    titled Corvantis || fail "a loaded data file is named as a document: $(title)"
    findSystem Gam
    waitFor 10 lastShown Gamma || fail "find showed no Gamma"
    pressKeys F2
    xdotool type --delay 30 'Gamma Prime'
    pressKeys Return
    waitFor 10 grep -qx 'details: Gamma Prime' stderr.txt || fail "the rename was not shown"
    waitFor 5 titled 'Untitled* - Corvantis' || fail "the title marks no edit: $(title)"
    # A name another system has is refused where it is typed.
    pressKeys F2
    xdotool type --delay 30 'Beta'
    waitFor 30 eval 'above "$(markedInColumn refused)" 300' || fail "the refused name is not marked"
    shown=$(grep -c '^details: ' stderr.txt)
    pressKeys Return
    sleep 0.5
    [ "$(grep -c '^details: ' stderr.txt)" -eq "$shown" ] || fail "a refused rename changed something"
    pressKeys Escape
    waitFor 10 eval 'above 50 "$(markedInColumn restored)"' || fail "Escape left the name marked"
    # The note fields follow the name, position and stars fields.
    tabToNotes
    xdotool type --delay 30 'Secret base'
    pressKeys Tab
    xdotool type --delay 30 'Friendly port'
    pressKeys Tab
    noted() { [ "$(grep -E "^details: $1: " stderr.txt | tail -1)" = "details: $1: $2" ]; }
    pressKeys ctrl+z
    waitFor 10 noted 'Player notes' '' || fail "Ctrl+Z did not take the player note back"
    noted 'Game master notes' 'Secret base' || fail "Ctrl+Z took more than the player note"
    pressKeys ctrl+y
    waitFor 10 noted 'Player notes' 'Friendly port' || fail "Ctrl+Y did not do the note again"
    pressKeys ctrl+z
    waitFor 10 noted 'Player notes' '' || fail "the second Ctrl+Z did nothing"
    pressKeys ctrl+shift+z
    waitFor 10 noted 'Player notes' 'Friendly port' || fail "Ctrl+Shift+Z did not redo"
    # Save without a document name asks for one. A save that fails (the document's data file's
    # name taken by a folder) changes no file and keeps the edits unsaved; the next one asks again.
    saveAs() {
      pressKeys ctrl+s
      waitFor 20 xdotool search --onlyvisible --name 'Save the sector' >/dev/null ||
        fail "no save dialog"
      xdotool windowfocus --sync \
        "$(xdotool search --onlyvisible --name 'Save the sector' | head -1)" || true
      sleep 1
      pressKeys ctrl+a
      xdotool type --delay 20 "$here/$1"
      pressKeys Return
    }
    mkdir sector.dat
    saveAs sector.json
    waitFor 30 grep -q '^error: The sector was not saved: ' stderr.txt ||
      fail "a failed save said nothing"
    [ ! -e sector.json ] && [ ! -e sector.svg ] || fail "a failed save wrote sector.json or its map"
    titled 'Untitled* - Corvantis' || fail "a failed save changed the title: $(title)"
    rmdir sector.dat
    saveAs sector.json
    waitFor 30 test -f sector.json || fail "no sector.json saved"
    waitFor 10 titled 'sector.json - Corvantis' || fail "the title names no saved document: $(title)"
    grep -q '"Gamma Prime"' sector.json || fail "sector.json holds no new name"
    grep -q 'Secret base' sector.json || fail "sector.json holds no game master note"
    grep -q 'Friendly port' sector.json || fail "sector.json holds no player note"
    grep -q '^Name: Gamma Prime' sector.dat || fail "the data file was not written beside it"
    grep -q 'Gamma Prime' sector.svg || fail "the map was not written beside it"
    waitFor 5 grep -q "status: Saved the sector to" stderr.txt || fail "the status names no save"
    # An unsaved edit, and a close: the question comes first, and Cancel keeps the window.
    findSystem Alpha
    waitFor 10 lastShown Alpha || fail "find showed no Alpha"
    pressKeys F2
    tabToNotes
    xdotool type --delay 30 'Dusty'
    waitFor 5 titled 'sector.json* - Corvantis' || fail "the title marks no new edit: $(title)"
    "$send_close" "$wid" || fail "the close request could not be sent"
    focusDialog 'Unsaved edits' "closing with unsaved edits asked nothing"
    pressKeys Escape
    waitFor 20 eval '! xdotool search --onlyvisible --name "Unsaved edits" >/dev/null' ||
      fail "Cancel left the question open"
    sleep 0.5
    kill -0 "$pid" 2>/dev/null || fail "Cancel closed the window"
    titled 'sector.json* - Corvantis' || fail "Cancel changed the edits: $(title)"
    screenshot edited
    # Quit asks too; Discard closes without saving.
    waitFor 20 takeFocus || fail "the window did not get the focus back"
    pressKeys ctrl+q
    focusDialog 'Unsaved edits' "Quit with unsaved edits asked nothing"
    pressKeys alt+d
    waitFor 20 eval '! kill -0 "$pid" 2>/dev/null' || fail "Discard did not close the window"
    status=0
    wait "$pid" || status=$?
    [ "$status" -eq 0 ] || fail "the program ended with status $status"
    ! grep -q Dusty sector.json || fail "a discarded edit was saved"
    # Started again: File > Open shows the document with its names and notes.
    "$program" >>stdout.txt 2>>stderr.txt &
    pid=$!
    wid=$(timeout 60 xdotool search --sync --onlyvisible --name '^Corvantis$' | head -1) ||
      fail "no window appeared again"
    xdotool windowmove --sync "$wid" 0 0
    xdotool windowsize --sync "$wid" 1100 900
    waitFor 20 takeFocus || fail "the new window did not get the input focus"
    pressKeys ctrl+o
    focusDialog 'Open a sector' "no open dialog"
    sleep 1
    xdotool type --delay 20 "$here/sector.json"
    pressKeys Return
    drawnTwice() { [ "$(grep -c '^status: 5 systems drawn' stderr.txt)" -eq 2 ]; }
    waitFor 60 drawnTwice || fail "sector.json was not opened"
    waitFor 10 titled 'sector.json - Corvantis' || fail "the title names no document: $(title)"
    findSystem 'Gamma Prime'
    waitFor 10 eval '[ "$(grep -E "^details: Gamma( Prime)?$" stderr.txt | tail -1)" = "details: Gamma Prime" ]' ||
      fail "the new name was not found on the map"
    waitFor 10 noted 'Game master notes' 'Secret base' || fail "the game master note is not back"
    noted 'Player notes' 'Friendly port' || fail "the player note is not back"
    [ "$(grep -c '^error: ' stderr.txt)" -eq 1 ] || fail "an error was reported"
    ! grep -q 'CRITICAL' stderr.txt || fail "the toolkit reported a critical problem"
    ;;
  fits_small_screen)
    # The whole window on a 1366 x 768 screen, no critical message from the toolkit, and the
    # routes list below the form still reached by the keyboard.
    fitsScreen() {
      clientGeometry
      top=0
      if [ -n "$manager" ]; then
        read -r _ _ top _ < <(xprop -id "$wid" _NET_FRAME_EXTENTS |
          sed 's/.*= //; s/,//g') || top=0
      fi
      [ "$X" -ge 0 ] && [ "$((Y - top))" -ge 0 ] && [ "$((X + WIDTH))" -le 1366 ] &&
        [ "$((Y + HEIGHT))" -le 768 ]
    }
    fitsScreen || fail "the window ($WIDTH x $HEIGHT at $X,$Y) does not fit 1366 x 768"
    loadExplore
    findSystem Gam
    waitFor 10 lastShown Gamma || fail "find showed no Gamma"
    pressKeys Tab Down Return
    waitFor 10 lastShown Delta || fail "the routes list could not be reached with the keyboard"
    screenshot laptop
    # Its smallest size is below 800 x 600.
    xdotool windowsize "$wid" 500 400
    smallest() {
      clientGeometry
      [ "$WIDTH" -lt 800 ] && [ "$HEIGHT" -lt 600 ]
    }
    waitFor 10 smallest || fail "the window is $WIDTH x $HEIGHT at its smallest"
    ! grep -q 'CRITICAL' stderr.txt || fail "the toolkit reported a critical problem"
    stillOpen
    ;;
  export_draws_route) scenarioExportDrawsRoute ;;
  export_keeps_edits) scenarioExportKeepsEdits ;;
  png_matches_view) scenarioPngMatchesView ;;
  small_screen_*)
    smallScreen
    ;;
  *)
    declare -F "scenario_$scenario" >/dev/null || fail "unknown scenario"
    "scenario_$scenario"
    ;;
esac

if [ -n "${CORV_WINDOW_SHOT:-}" ]; then
  screenshot final
  convert "$shots/final.png" -crop 1100x900+0+0 +repage "$CORV_WINDOW_SHOT"
fi
echo "PASS ($scenario)"
