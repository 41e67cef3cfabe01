# Scenarios of sector documents and the route and find fields, sourced by window_test.sh, whose
# helpers they use (pressKeys, waitFor, fail, findSystem, loadExplore, ...). Each is a function
# scenario_NAME, run by window_test.sh NAME.
#   reopens_document           a 150 x 150 sector document made by corvantis-cli, opened with
#                              File > Open: the form takes its size, no system lies outside the
#                              map, its own map is drawn again byte for byte (no file named after
#                              the form's defaults), the status line says what Enter does, and
#                              Save writes the document back with its size.
#   save_keeps_document_files  a generated sector renamed and saved as "gmsector": the save writes
#                              gmsector.json, gmsector.svg and gmsector.dat and leaves the run's
#                              sampleMap files alone; "Generate Map" then asks before replacing
#                              them (Cancel writes nothing); File > New (Ctrl+N) says what Enter
#                              does and a run then writes sampleMap files without asking;
#                              File > Open of gmsector.json draws it again without asking.
#   find_follows_rename        Gamma found, then renamed "Raulganby" and then "Keth": Enter in the
#                              find field finds Keth.
#   route_entries_commit       an exact name in From and Tab, a name in To and Enter: one route,
#                              said once; a range typed is said nothing about until Enter; Tab
#                              or a click elsewhere with the list of completions open moves on,
#                              and Escape there closes the list, keeping the route.
#   factions_in_window         in the sector of fixtures/explore.dat: a "Factions" count with an
#                              input file is refused; Add on the Factions page (Alt+A) makes
#                              "Faction 1"; Gamma's faction choice sets it (its territory drawn,
#                              a screenshot); Ctrl+Z and Ctrl+Y take it back and do it again; a
#                              Shift drag over the map shows its rectangle and selects the five
#                              systems (the count on the status line, their rows in the systems
#                              list), which "Assign selected
#                              systems" (Alt+G) makes members at once, one undo step; Ctrl+S
#                              saves held.json with the faction; the program started again opens
#                              it with the faction and its members, the legend on the map.
#   side_pages                 Ctrl+2, Ctrl+3, Ctrl+4, Ctrl+5 and Ctrl+1 show the System, Route,
#                              Factions, Systems and Sector pages, Ctrl+Tab and Ctrl+Shift+Tab go
#                              round them; in the sector of fixtures/explore.dat a click on a
#                              system selects it and leaves the Sector page shown; Enter in the map view, a double click on the
#                              system and F2 show the System page (F2 with the name to edit);
#                              "Route from here" in the view's context menu shows the Route page;
#                              Ctrl+Tab in a note field shows the next page.
#   systems_list               in the sector of fixtures/explore.dat: Ctrl+L shows the Systems page
#                              with the keyboard in its filter, "TA" narrows the list to Beta and
#                              Delta ("With notes" none, unchecked both again), a click on the z
#                              column's title sorts by z and a second the other way; a click on a
#                              row selects its system and centres it (a click at the map view's
#                              centre selects it again), the map's selection selects its row;
#                              Shift and a click select two rows, which "Assign selected systems"
#                              makes members of a new faction; a rename and its undo move the row
#                              in the list sorted by name; "Habitable" leaves three systems.
#   shapes_sector              in the sector of fixtures/explore.dat: "Link to..." in Alpha's
#                              context menu and a click on Gamma link them (the details list the
#                              route), Ctrl+Z and Ctrl+Y take it back and do it again; "Add system
#                              here" on an empty cell and its form add Nova (G2 M0); a click on
#                              Epsilon and Delete delete it; Ctrl+S saves shaped.json, whose map
#                              and data file have the edits; opened again, Alpha lists Gamma's
#                              route, and "Unlink" in that route's context menu removes it.

# seedField: the focus in "Seed", the form's last field: Ctrl+1 shows the Sector page with the
# keyboard in "Map Width (x)", thirteen steps before it.
seedField() {
  pressKeys ctrl+1
  pressKeys $(printf 'Tab %.0s' {1..13})
}

# chooseIn TITLE PATH: types PATH into the file dialog titled TITLE and presses Enter.
chooseIn() {
  focusDialog "$1" "no dialog \"$1\""
  sleep 1
  pressKeys ctrl+a
  xdotool type --delay 20 "$2"
  pressKeys Return
}
statusCount() { grep -c "$1" stderr.txt || true; }
# counted PATTERN N: standard error holds N lines that match PATTERN.
counted() { [ "$(statusCount "$1")" -eq "$2" ]; }

scenario_reopens_document() {
  "$cli" --seed 3 --width 150 --height 150 --names generated --quiet --map campaign.svg \
    --data campaign.dat --export campaign.json || fail "the tool made no document"
  cp campaign.svg campaign.dat "$shots/"
  pressKeys ctrl+o
  chooseIn 'Open a sector' "$here/campaign.json"
  waitFor 60 grep -q '^status: [0-9]* systems drawn' stderr.txt || fail "campaign.json was not opened"
  ! grep -q 'outside' stderr.txt || fail "systems lie outside the map: $(grep outside stderr.txt)"
  cmp -s campaign.svg "$shots/campaign.svg" || fail "the document's map was drawn another way"
  cmp -s campaign.dat "$shots/campaign.dat" || fail "the document's data file changed"
  [ -z "$(leftovers -name 'sampleMap*')" ] || fail "files under the form's default names were written"
  waitFor 5 grep -qx 'Enter opens "campaign.json" again; File > New (Ctrl+N) starts a new sector' \
    stderr.txt || fail "the status line does not say what Enter does"
  # The document as saved again keeps its size.
  findSystem "$(sed -n 's/^Name: //p' campaign.dat | head -1)"
  pressKeys F2
  xdotool type --delay 30 'Renamed'
  pressKeys Return ctrl+s
  waitFor 30 grep -q '^status: Saved the sector to' stderr.txt || fail "Ctrl+S saved nothing"
  grep -q '"parameters":{"width":150,"height":150,' campaign.json ||
    fail "the saved document lost its size: $(grep -o '"parameters":{[^}]*}' campaign.json)"
  grep -q '^Name: Renamed$' campaign.dat || fail "the save wrote no data file beside the document"
  [ -z "$(leftovers -name 'sampleMap*')" ] || fail "the save wrote files under the default names"
}

scenario_save_keeps_document_files() {
  pressKeys Return
  waitFor 60 grep -q '^status: 32 systems drawn' stderr.txt || fail "the run did not end"
  cp sampleMap.svg sampleMap.dat "$shots/"
  findSystem S000
  pressKeys F2
  xdotool type --delay 30 'Keep'
  pressKeys Return ctrl+s
  chooseIn 'Save the sector' "$here/gmsector"
  waitFor 30 test -f gmsector.json || fail "no gmsector.json saved"
  waitFor 10 test -f gmsector.svg -a -f gmsector.dat || fail "the save wrote no gmsector map and data"
  grep -q '^Name: Keep$' gmsector.dat || fail "gmsector.dat holds no new name"
  cmp -s sampleMap.svg "$shots/sampleMap.svg" && cmp -s sampleMap.dat "$shots/sampleMap.dat" ||
    fail "the save replaced the run's sampleMap files"
  cp gmsector.svg gmsector.dat "$shots/"
  # "Generate Map" would make a new sector into the document's files: it asks, and Cancel keeps them.
  waitFor 20 takeFocus || fail "the window did not get the focus back"
  seedField
  pressKeys Return
  waitFor 20 xdotool search --onlyvisible --name "Replace a document's files" >/dev/null ||
    fail "a run over the document's files asked nothing"
  xdotool windowfocus --sync \
    "$(xdotool search --onlyvisible --name "Replace a document's files" | head -1)" || true
  pressKeys Escape
  waitFor 10 grep -q '^error: Nothing was written' stderr.txt || fail "Cancel said nothing"
  cmp -s gmsector.svg "$shots/gmsector.svg" && cmp -s gmsector.dat "$shots/gmsector.dat" ||
    fail "the document's files were replaced"
  [ "$(statusCount '^status: 32 systems drawn')" -eq 1 ] || fail "a run started"
  # File > New: the outputs go back to the defaults, and a run asks nothing.
  waitFor 20 takeFocus || fail "the window did not get the focus back"
  pressKeys ctrl+n
  waitFor 10 grep -q '^status: No sector open: Enter makes a new sector' stderr.txt ||
    fail "File > New said nothing"
  pressKeys Return  # still in "Seed"
  waitFor 60 counted '^status: 32 systems drawn' 2 || fail "no run after File > New"
  ! xdotool search --onlyvisible --name "Replace a document's files" >/dev/null ||
    fail "a run into other files asked"
  cmp -s gmsector.svg "$shots/gmsector.svg" || fail "the run after File > New replaced gmsector.svg"
  ! cmp -s sampleMap.dat "$shots/sampleMap.dat" || fail "the new sector was not written"
  # Opening the document draws its own files again, without asking, and Enter does it once more.
  pressKeys ctrl+o
  chooseIn 'Open a sector' "$here/gmsector.json"
  waitFor 60 grep -qx 'Enter opens "gmsector.json" again; File > New (Ctrl+N) starts a new sector' \
    stderr.txt || fail "gmsector.json was not opened"
  ! xdotool search --onlyvisible --name "Replace a document's files" >/dev/null ||
    fail "opening the document asked about its own files"
  cmp -s gmsector.svg "$shots/gmsector.svg" || fail "the opened document's map was drawn another way"
  [ "$(grep -c '^error: ' stderr.txt)" -eq 1 ] || fail "an error was reported"
}

scenario_find_follows_rename() {
  loadExplore
  findSystem Gamma
  waitFor 10 lastShown Gamma || fail "find showed no Gamma"
  for name in Raulganby Keth; do
    pressKeys F2
    xdotool type --delay 30 "$name"
    pressKeys Return
    waitFor 10 grep -qx "details: $name" stderr.txt || fail "the rename to $name was not shown"
  done
  pressKeys ctrl+f Return
  waitFor 10 grep -qx 'status: Found Keth' stderr.txt ||
    fail "the find field did not follow the rename: $(grep '^error: ' stderr.txt | tail -1)"
  ! grep -q '^error: No system named' stderr.txt || fail "the find field kept an old name"
}

scenario_route_entries_commit() {
  loadExplore
  # fromField: the focus in From, on the Route page.
  fromField() { routeControl 0; }
  local said='^status: Route from "Gamma" to "Alpha"'
  routeSaid() { statusCount "$said"; }
  fromField
  xdotool type --delay 100 Gamma
  sleep 1
  pressKeys Tab
  xdotool type --delay 100 Alpha
  sleep 1
  [ "$(grep -c '^route: ' stderr.txt)" -eq 0 ] || fail "a route was asked for while typing"
  pressKeys Return
  waitFor 10 counted "$said" 1 || fail "Enter in To gave no route"
  sleep 1
  [ "$(routeSaid)" -eq 1 ] || fail "the route was said $(routeSaid) times"
  [ "$(grep -c '^route: Gamma$' stderr.txt)" -eq 1 ] || fail "the route was found twice"
  # A range is said nothing about until it is committed.
  pressKeys Tab
  xdotool type --delay 100 2
  sleep 1.5
  ! grep -q '^error: no route' stderr.txt || fail "a range still being typed was said to fail"
  pressKeys Return
  waitFor 10 grep -q '^error: no route from "Gamma" to "Alpha" within a range of 2' stderr.txt ||
    fail "Enter in Range said nothing"
  pressKeys BackSpace Return
  waitFor 10 counted "$said" 2 || fail "an empty range gave the route back"
  # Escape with the completions open closes them alone: the route stays.
  nones=$(statusCount '^route: none$')
  fromField
  pressKeys ctrl+a
  xdotool type --delay 100 Al
  sleep 1.5
  pressKeys Escape
  sleep 1
  [ "$(statusCount '^route: none$')" -eq "$nones" ] || fail "Escape in the completions removed the route"
  # Tab with the completions open moves on to To: what follows is typed there.
  pressKeys ctrl+a
  xdotool type --delay 100 Be
  sleep 1.5
  pressKeys Tab
  waitFor 10 grep -q '^error: From: no system is named "Be"' stderr.txt ||
    fail "leaving From did not commit it"
  pressKeys ctrl+a
  xdotool type --delay 100 Delta
  pressKeys Return
  sleep 1
  ! grep -q 'BeDelta' stderr.txt || fail "Tab kept the focus in From"
  # A click elsewhere with the completions open reaches what it clicks: the map view takes the
  # keyboard, and From is committed.
  fromField
  pressKeys ctrl+a
  xdotool type --delay 100 Ep
  sleep 1.5
  local info
  info=$(xwininfo -id "$wid")
  xdotool mousemove $(($(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info") + 1000)) \
    $(($(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info") + 120)) sleep 0.2 click 1
  waitFor 10 grep -q '^error: From: no system is named "Ep"' stderr.txt ||
    fail "a click elsewhere did not leave From"
  xdotool type --delay 100 silon
  pressKeys Return
  sleep 1
  ! grep -q '^status: Route from "Epsilon"' stderr.txt || fail "a click elsewhere kept the focus in From"
}

# The last row the Factions panel listed for "Faction 1", since line $factionsFrom of standard
# error, is "Faction 1 (MEMBERS)".
factionsFrom=1
factionRow() {
  [ "$(tail -n "+$factionsFrom" stderr.txt | grep '^factions: Faction 1 (' | tail -1)" = \
    "factions: Faction 1 ($1)" ]
}
# The share of the map area's pixels (of screenshot $1) in the first new faction's colour, red
# #e6194b, translucent over the black map or drawn as its border.
factionPixels() {
  crop "$1" "$FACTION_MAP_AREA" factions
  convert "$shots/$1-factions.png" -fx 'r > 0.25 && r > 3 * g && r > 1.5 * b' \
    -format '%[fx:mean]' info:
}
readonly FACTION_MAP_AREA=620x760+460+45
# More of the map in the faction's colour than before it had any.
moreRed() { above "$(factionPixels "$1")" "$(awk -v b="$redBefore" 'BEGIN { print b + 0.02 }')"; }

scenario_factions_in_window() {
  loadExplore
  waitFor 10 grep -qx 'factions: 0 in all' stderr.txt || fail "the Factions panel showed no list"
  # "Factions" lies just before "Map Width (x)"; with an input file it is refused.
  pressKeys ctrl+1 shift+Tab Down Tab Return
  waitFor 10 grep -q '^error: "Factions" makes factions for a new sector only' stderr.txt ||
    fail "a faction count with an input file was not refused"
  pressKeys shift+Tab Up
  [ "$(statusCount '^status: 5 systems drawn')" -eq 1 ] || fail "the refused run drew a map"
  screenshot before-factions
  redBefore=$(factionPixels before-factions)

  pressKeys ctrl+4 alt+a
  waitFor 10 factionRow 0 || fail "Add made no faction"
  findSystem Gamma
  waitFor 10 lastShown Gamma || fail "find showed no Gamma"
  # The faction choice follows the name, the position, the stars and the two notes.
  pressKeys F2
  tabToNotes
  pressKeys Tab Tab Down
  waitFor 10 factionRow 1 || fail "the details' faction choice set no faction"
  waitFor 10 grep -qx 'details: Faction: Faction 1' stderr.txt || fail "Gamma's faction is not shown"
  pressKeys ctrl+z
  waitFor 10 factionRow 0 || fail "Ctrl+Z did not take the faction back"
  pressKeys ctrl+y
  waitFor 10 factionRow 1 || fail "Ctrl+Y did not set the faction again"

  # A Shift drag over the whole map selects its five systems.
  # From near the view's top right corner (the window manager's frame, when there is one, moves
  # the view) to past its bottom left: the view holds the mouse while it is dragged.
  clientGeometry
  xdotool mousemove $((X + WIDTH - 40)) $((Y + 60)) keydown shift mousedown 1 \
    mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) sleep 0.3 mousemove $((X + 10)) $((Y + HEIGHT - 10))
  sleep 0.5
  screenshot dragging
  xdotool mouseup 1 keyup shift
  waitFor 10 grep -q '^status: 5 systems selected' stderr.txt || fail "the Shift drag selected $(
    grep '^status: .*selected' stderr.txt | tail -1)"
  waitFor 5 grep -q '^systems: selected 5: ' stderr.txt || fail "the systems list did not select the five"
  pressKeys ctrl+4 alt+g
  waitFor 10 grep -q '^status: Set the faction of 5 systems to Faction 1' stderr.txt ||
    fail "Assign selected systems said nothing"
  waitFor 10 factionRow 5 || fail "the five systems are not members"
  pressKeys ctrl+z
  waitFor 10 factionRow 1 || fail "one Ctrl+Z did not take the whole assignment back"
  pressKeys ctrl+y
  waitFor 10 factionRow 5 || fail "Ctrl+Y did not assign them again"
  sleep 1
  screenshot assigned
  moreRed assigned ||
    fail "the map shows no territory in the faction's colour ($(factionPixels assigned) of it)"

  pressKeys ctrl+s
  chooseIn 'Save the sector' "$here/held"
  waitFor 30 grep -q '^status: Saved the sector to' stderr.txt || fail "Ctrl+S saved nothing"
  grep -q '^{"name":"Faction 1",' held.json ||
    fail "held.json keeps no faction: $(head -c 300 held.json)"
  [ "$(grep -o '"faction":"Faction 1"' held.json | wc -l)" -eq 5 ] ||
    fail "held.json does not give the five systems their faction"

  # Started again: File > Open shows the faction with its members, and the legend names it.
  factionsFrom=$(($(wc -l <stderr.txt) + 1))
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  "$program" >>stdout.txt 2>>stderr.txt &
  pid=$!
  wid=$(timeout 60 xdotool search --sync --onlyvisible --name '^Corvantis$' | head -1) ||
    fail "no window appeared again"
  xdotool windowmove --sync "$wid" 0 0
  xdotool windowsize --sync "$wid" 1100 900
  waitFor 20 takeFocus || fail "the new window did not get the input focus"
  pressKeys ctrl+o
  chooseIn 'Open a sector' "$here/held.json"
  waitFor 60 counted '^status: 5 systems drawn' 2 || fail "held.json was not opened"
  waitFor 10 factionRow 5 || fail "the reopened document lost its faction"
  tail -n "+$factionsFrom" stderr.txt | grep -q '^The data file keeps no factions' ||
    fail "the status line did not say that held.dat keeps no factions"
  sleep 1
  screenshot reopened
  moreRed reopened || fail "the reopened map shows no territory"
  ! grep -q 'CRITICAL' stderr.txt || fail "the toolkit reported a critical problem"
}

scenario_side_pages() {
  # pageShown LABEL: the page shown last is LABEL.
  pageShown() { [ "$(grep '^page: ' stderr.txt | tail -1)" = "page: $1" ]; }
  # showsAfter KEYS LABEL: KEYS pressed, the page LABEL shows.
  showsAfter() {
    pressKeys $1
    waitFor 5 pageShown "$2" || fail "$1 did not show the $2 page"
  }
  showsAfter ctrl+2 System
  showsAfter ctrl+3 Route
  showsAfter ctrl+1 Sector
  showsAfter ctrl+4 Factions
  showsAfter ctrl+1 Sector
  showsAfter ctrl+Tab System
  showsAfter ctrl+Tab Route
  showsAfter ctrl+Tab Factions
  showsAfter ctrl+Tab Systems
  showsAfter ctrl+Tab Sector
  showsAfter ctrl+shift+Tab Systems
  showsAfter ctrl+5 Systems
  showsAfter ctrl+1 Sector
  # Ctrl+1 put the keyboard in "Map Width (x)", from where the fixture is loaded.
  loadExplore
  # Gamma centred in the map view (at 1100 x 900, from the window's top left corner).
  findSystem Gam
  waitFor 10 lastShown Gamma || fail "find showed no Gamma"
  pageShown System || fail "Ctrl+F did not show the System page"
  local info x y
  info=$(xwininfo -id "$wid")
  x=$(($(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info") + 771))
  y=$(($(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info") + 423))
  gammas() { grep -c '^details: Gamma$' stderr.txt || true; }
  nones() { grep -c '^details: none$' stderr.txt || true; }
  # clickGamma BUTTON: a click gives the map view the keyboard, Escape there clears the
  # selection, and a click with BUTTON selects Gamma again.
  clickGamma() {
    local before
    xdotool mousemove "$x" "$y" sleep 0.2 click 1
    before=$(nones)
    pressKeys Escape
    waitFor 5 atLeast $((before + 1)) nones || fail "Escape in the map view kept the selection"
    before=$(gammas)
    xdotool click "$1"
    waitFor 5 atLeast $((before + 1)) gammas || fail "a click at the centre did not select Gamma"
  }
  showsAfter ctrl+1 Sector
  clickGamma 1
  sleep 0.5
  pageShown Sector || fail "a click on a system left the Sector page"
  showsAfter Return System
  showsAfter ctrl+1 Sector
  xdotool mousemove "$x" "$y" sleep 0.2 click --repeat 2 --delay 80 1
  waitFor 5 pageShown System || fail "a double click on a system did not show the System page"
  showsAfter ctrl+1 Sector
  clickGamma 3
  sleep 0.5
  pressKeys Down Return
  waitFor 5 pageShown Route || fail "\"Route from here\" did not show the Route page"
  showsAfter F2 System
  xdotool type --delay 30 'Gamma Two'
  pressKeys Return
  waitFor 10 grep -qx 'details: Gamma Two' stderr.txt || fail "F2 did not reach the name field"
  # In a note field, a text view of the toolkit's, Ctrl+Tab still goes to the pages.
  pressKeys F2
  tabToNotes
  showsAfter ctrl+Tab Route
}

scenario_systems_list() {
  # listed ROWS: the rows the list showed last are ROWS ("2 of 5: Beta, Delta").
  listed() { [ "$(grep '^systems: [0-9]' stderr.txt | tail -1)" = "systems: $1" ]; }
  loadExplore
  waitFor 10 listed '5 of 5: Alpha, Beta, Gamma, Delta, Epsilon' ||
    fail "the list did not show the sector's five systems"
  pressKeys ctrl+l
  waitFor 5 grep -qx 'page: Systems' stderr.txt || fail "Ctrl+L did not show the Systems page"
  # Ctrl+L put the keyboard in the filter field: the names that contain "ta", in any case.
  xdotool type --delay 60 'TA'
  waitFor 10 listed '2 of 5: Beta, Delta' ||
    fail "the filter did not narrow the list: $(grep '^systems: [0-9]' stderr.txt | tail -1)"
  sleep 0.5
  screenshot filtered
  # "With notes" (Alt+W) leaves none of them, and unchecked gives them back.
  pressKeys alt+w
  waitFor 10 listed '0 of 5' || fail "\"With notes\" kept systems without notes"
  pressKeys alt+w
  waitFor 10 listed '2 of 5: Beta, Delta' || fail "\"With notes\" unchecked did not give the rows back"
  # At 1100 x 900, from the window's top left corner: the title of the "z" column, the list's
  # first two rows and the map view's centre.
  clientGeometry
  local zTitle=$((X + 222)) titles=$((Y + 172)) rowX=$((X + 60)) row1=$((Y + 196))
  local row2=$((Y + 219)) mapX=$((X + 771)) mapY=$((Y + 423))
  xdotool mousemove "$zTitle" "$titles" sleep 0.2 click 1
  waitFor 10 listed '2 of 5 by z up: Delta, Beta' ||
    fail "a click on the z column did not sort by it"
  xdotool sleep 0.5 click 1
  waitFor 10 listed '2 of 5 by z down: Beta, Delta' ||
    fail "a second click on the z column did not sort the other way"
  sleep 1
  screenshot sorted
  # A row selects its system and centres it: a click at the map view's centre, after Escape
  # there cleared the selection, selects it again.
  xdotool mousemove "$rowX" "$row2" sleep 0.2 click 1
  waitFor 10 lastShown Delta || fail "a click on Delta's row did not select it"
  grep -qx 'systems: selected Delta' stderr.txt || fail "the list did not say Delta is selected"
  xdotool mousemove "$mapX" "$mapY" sleep 0.2 click 1
  local nones deltas
  nones=$(statusCount '^details: none$')
  pressKeys Escape
  waitFor 5 atLeast $((nones + 1)) statusCount '^details: none$' ||
    fail "Escape in the map view kept the selection"
  waitFor 5 grep -qx 'systems: selected none' stderr.txt || fail "the list kept its row selected"
  deltas=$(statusCount '^details: Delta$')
  xdotool click 1
  waitFor 5 atLeast $((deltas + 1)) statusCount '^details: Delta$' ||
    fail "Delta is not at the map view's centre"
  # The map's selection selects its row.
  findSystem Beta
  waitFor 10 lastShown Beta || fail "find showed no Beta"
  waitFor 5 grep -qx 'systems: selected Beta' stderr.txt || fail "the list did not select Beta's row"
  # Two rows, Shift held: the systems a faction is assigned to.
  pressKeys ctrl+l
  xdotool mousemove "$rowX" "$row1" sleep 0.2 click 1 sleep 0.3 keydown shift \
    mousemove "$rowX" "$row2" sleep 0.2 click 1 keyup shift
  waitFor 10 grep -qx 'systems: selected 2: Beta, Delta' stderr.txt ||
    fail "Shift and a click selected $(grep '^systems: selected' stderr.txt | tail -1)"
  waitFor 10 grep -q '^status: 2 systems selected' stderr.txt || fail "the status line counts no two"
  pressKeys ctrl+4 alt+a
  waitFor 10 grep -q '^factions: Faction 1 (0)' stderr.txt || fail "Add made no faction"
  pressKeys alt+g
  waitFor 10 grep -q '^status: Set the faction of 2 systems to Faction 1' stderr.txt ||
    fail "Assign selected systems did not take the list's two rows"
  # Edits show in the list: a rename moves its row.
  pressKeys ctrl+l ctrl+a BackSpace
  waitFor 10 listed '5 of 5 by z down: Gamma, Beta, Alpha, Epsilon, Delta' ||
    fail "an empty filter did not show every system"
  xdotool mousemove "$((X + 40))" "$titles" sleep 0.2 click 1
  waitFor 10 listed '5 of 5 by Name up: Alpha, Beta, Delta, Epsilon, Gamma' ||
    fail "a click on the Name column did not sort by names"
  findSystem Gamma
  waitFor 10 lastShown Gamma || fail "find showed no Gamma"
  pressKeys F2
  xdotool type --delay 30 'Aurora'
  pressKeys Return
  waitFor 10 listed '5 of 5 by Name up: Alpha, Aurora, Beta, Delta, Epsilon' || fail "the list did not follow the rename"
  pressKeys ctrl+z
  waitFor 10 listed '5 of 5 by Name up: Alpha, Beta, Delta, Epsilon, Gamma' ||
    fail "the list did not follow Ctrl+Z"
  pressKeys ctrl+l alt+b
  waitFor 10 listed '3 of 5 by Name up: Alpha, Beta, Delta' ||
    fail "\"Habitable\" (Alt+B) did not leave the three habitable systems"
  sleep 1
  screenshot edited
  ! grep -q 'CRITICAL' stderr.txt || fail "the toolkit reported a critical problem"
}

scenario_shapes_sector() {
  # At 1100 x 900 with the map fitted, from the window's top left corner: Alpha, Gamma,
  # Epsilon and an empty cell near the map's top right corner.
  clientGeometry
  local alpha="$((X + 604)) $((Y + 256))" gamma="$((X + 757)) $((Y + 407))"
  local epsilon="$((X + 938)) $((Y + 621))" empty="$((X + 1003)) $((Y + 167))"
  # contextMenu POINT KEY: the map view's context menu at POINT, and its item of mnemonic KEY.
  contextMenu() {
    local menus
    menus=$(statusCount '^menu: ')
    xdotool mousemove $1 sleep 0.2 click 3
    waitFor 10 atLeast $((menus + 1)) statusCount '^menu: ' || fail "no context menu at $1"
    sleep 0.5
    pressKeys "$2"
  }
  # routesOf NAME: the details' routes of NAME, the last time it was shown, on one line.
  routesOf() {
    awk -v name="details: $1" '$0 == name { r = ""; mine = 1; next }
      /^details: [^ ]/ && !/^details: jump routes:$/ { on = 0 }
      mine && /^details: jump routes:$/ { on = 1; mine = 0; next }
      /^details: [^ x0-9]/ && !/^details: (habitable|not habitable|no jump routes)$/ { mine = 0 }
      on && /^details:   / { sub(/^details: +/, ""); r = r (r ? ", " : "") $0 }
      END { print r }' stderr.txt | sed 's/  */ /g'
  }
  loadExplore
  # Link Alpha to Gamma: the context menu's "Link to...", then a click on Gamma.
  contextMenu "$alpha" l
  waitFor 10 grep -qx 'status: Click the system to link Alpha to (Escape cancels)' stderr.txt ||
    fail "\"Link to...\" did not wait for the other system"
  xdotool mousemove $gamma sleep 0.2 click 1
  waitFor 10 grep -qx 'status: Linked Alpha and Gamma' stderr.txt ||
    fail "a click on Gamma linked nothing: $(grep '^error: ' stderr.txt | tail -1)"
  waitFor 10 prints "Beta 3, Gamma 7" routesOf Alpha ||
    fail "the details do not list the new route: $(routesOf Alpha)"
  sleep 1
  screenshot linked
  pressKeys ctrl+z
  waitFor 10 prints "Beta 3" routesOf Alpha || fail "Ctrl+Z kept the route: $(routesOf Alpha)"
  pressKeys ctrl+y
  waitFor 10 prints "Beta 3, Gamma 7" routesOf Alpha ||
    fail "Ctrl+Y did not link again: $(routesOf Alpha)"
  # The map fitted again (Home, in the map view), a system added in the empty cell.
  pressKeys Home
  sleep 1
  contextMenu "$empty" a
  waitFor 10 grep -qx 'dialog: Add system' stderr.txt || fail "\"Add system here\" opened no form"
  focusDialog '^Add system$' "the Add system form is not shown"
  sleep 0.5
  # The name field has the keyboard, its free name selected; then z, then the stars.
  xdotool type --delay 30 'Nova'
  pressKeys Tab Tab
  xdotool type --delay 30 'G2 M0'
  pressKeys Return
  waitFor 10 grep -qx 'status: Added Nova' stderr.txt ||
    fail "the Add system form added no Nova: $(grep '^error: ' stderr.txt | tail -1)"
  # Epsilon selected with a click, and deleted with Delete.
  pressKeys Home
  sleep 1
  xdotool mousemove $epsilon sleep 0.2 click 1
  waitFor 10 lastShown Epsilon || { screenshot noepsilon; fail "a click on Epsilon did not select it"; }
  pressKeys Delete
  waitFor 10 grep -qx 'status: Deleted Epsilon (Ctrl+Z brings it back)' stderr.txt ||
    fail "Delete did not delete Epsilon"
  sleep 1
  screenshot shaped
  pressKeys ctrl+s
  chooseIn 'Save the sector' "$here/shaped"
  waitFor 30 grep -q '^status: Saved the sector to' stderr.txt || fail "Ctrl+S saved nothing"
  grep -qx 'Link: "Alpha" "Gamma"' shaped.dat || fail "the saved data file lacks the new route"
  ! grep -q '^Name: Epsilon$' shaped.dat || fail "the saved data file keeps Epsilon"
  ! grep -q '"Epsilon"' shaped.svg || fail "the saved map still draws Epsilon"
  [ "$(grep -c '^Name: ' shaped.dat)" -eq 5 ] || fail "the saved sector has not five systems"
  grep -A3 -x 'Name: Nova' shaped.dat | grep -qx 'Spectral Types: G2, M0' ||
    fail "the saved data file lacks Nova with its stars"
  # Opened again, the sector has its edits.
  pressKeys ctrl+o
  chooseIn 'Open a sector' "$here/shaped.json"
  waitFor 60 counted '^status: 5 systems drawn' 2 || fail "shaped.json was not opened"
  findSystem Alpha
  waitFor 10 prints "Beta 3, Gamma 7" routesOf Alpha ||
    fail "the reopened sector lost the new route: $(routesOf Alpha)"
  sleep 1
  screenshot reopened
  # "Unlink" in the right-click menu of Gamma's route, the details' second row.
  local menus
  menus=$(statusCount '^menu: jump route$')
  xdotool mousemove "$((X + 60))" "$((Y + 233))" sleep 0.2 click 3
  waitFor 10 atLeast $((menus + 1)) statusCount '^menu: jump route$' ||
    fail "a right click on the route opened no menu"
  sleep 0.5
  pressKeys u
  waitFor 10 prints "Beta 3" routesOf Alpha ||
    fail "\"Unlink\" kept the route: $(routesOf Alpha)"
  ! grep -q 'CRITICAL' stderr.txt || fail "the toolkit reported a critical problem"
}
