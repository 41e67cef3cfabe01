#!/usr/bin/env bash
# `make run`: one generation with the default values, from the command-line tool.
set -euo pipefail
build=${1:-build}
"$build/corvantis-cli"
