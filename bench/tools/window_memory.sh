#!/usr/bin/env bash
# The window's resident memory and run time over a sequence of runs, as the README states them.
#   bench/tools/window_memory.sh PROGRAM SIZE...
# Each SIZE is WIDTHxHEIGHT, typed into the form (the other fields keep their defaults) and run
# with Enter; after each run the line shows the time from Enter to the status line (which follows
# the map's first paint) and VmRSS three seconds later. Runs under its own virtual display, in a
# temporary folder removed at the end. For example:
#   bench/tools/window_memory.sh build/corvantis 20x20 1118x1118 20x20 700x700 20x20
set -euo pipefail
if [ $# -lt 2 ]; then
  echo "usage: $0 PROGRAM SIZE..." >&2
  exit 2
fi
if [ -z "${CORV_IN_VIRTUAL_DISPLAY:-}" ]; then
  export CORV_IN_VIRTUAL_DISPLAY=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$(realpath "$1")" "${@:2}"
fi

program=$1
shift
work=$(mktemp -d)
pid=""
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
cd "$work"
export NO_AT_BRIDGE=1 GSETTINGS_BACKEND=memory
"$program" >stdout.txt 2>stderr.txt &
pid=$!
wid=$(timeout 30 xdotool search --sync --onlyvisible --name '^Corvantis$' | head -1)
xdotool windowmove --sync "$wid" 0 0
xdotool windowsize --sync "$wid" 1100 900
xdotool windowfocus --sync "$wid"
sleep 2

rss() { awk '/^VmRSS:/ { printf "%.0f MB", $2 / 1024 }' "/proc/$pid/status"; }
statusLines() { grep -c '^status: ' stderr.txt || true; }
echo "start: $(rss)"
for size in "$@"; do
  before=$(statusLines)
  # A click into "Map Width (x)", then the width and, a Tab on, the height.
  xdotool mousemove 300 60 click 1 sleep 0.2
  xdotool key ctrl+a BackSpace type --delay 20 "${size%x*}"
  xdotool key Tab ctrl+a BackSpace type --delay 20 "${size#*x}"
  started=$(date +%s.%N)
  xdotool key Return
  for _ in $(seq 3000); do
    [ "$(statusLines)" -gt "$before" ] && break
    sleep 0.1
  done
  ended=$(date +%s.%N)
  sleep 3
  echo "$size: $(awk -v a="$started" -v b="$ended" 'BEGIN { printf "%.2f s", b - a }')," \
    "$(rss), $(grep '^status: ' stderr.txt | tail -1 | cut -c9-60)"
done
