#!/usr/bin/env bash
# Installs what this project needs to build, test and run, from Debian's packages.
# Idempotent: only packages that are missing are installed. This is the single list
# of what a machine needs; add new needs here and nowhere else.
set -euo pipefail

packages=(
  # toolchain
  g++ cmake make pkg-config clang-format fonts-dejavu-core
  # libraries
  libfmt-dev libcli11-dev libwxgtk3.2-dev libcairo2-dev librsvg2-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev libxml2-utils librsvg2-bin
  # the fuzzer (clang with libFuzzer and the sanitizer runtimes)
  clang libclang-rt-14-dev
  # driving the window under a virtual display
  xvfb xauth xdotool x11-apps imagemagick libx11-dev
)

missing=()
for pkg in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$pkg")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  sudo=(sudo)
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
