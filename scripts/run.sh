#!/usr/bin/env bash
# `make run`: the window when a display can be reached; otherwise one generation with the
# default values from the command-line tool, saying so.
set -euo pipefail
build=${1:-build}

displayReachable() {
  [ -n "${WAYLAND_DISPLAY:-}" ] && return 0
  [ -n "${DISPLAY:-}" ] || return 1
  # DISPLAY can be left over from a closed session; ask the server itself where we can.
  if command -v xdotool >/dev/null 2>&1; then
    xdotool getdisplaygeometry >/dev/null 2>&1
  fi
}

if [ -x "$build/corvantis" ] && displayReachable; then
  exec "$build/corvantis"
fi
if [ -x "$build/corvantis" ]; then
  echo "run: no display, so no window; running the command-line tool with the default values"
else
  echo "run: the window was not built; running the command-line tool with the default values"
fi
"$build/corvantis-cli"
