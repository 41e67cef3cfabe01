#!/usr/bin/env bash
# Installs what this project needs to build, test and run, from Debian's packages.
# Idempotent: only packages that are missing are installed. This is the single list
# of what a machine needs; add new needs here and nowhere else.
set -euo pipefail

packages=(
  # toolchain
  g++ cmake make pkg-config clang-format fonts-dejavu-core ccache
  # libraries
  libfmt-dev libcli11-dev libwxgtk3.2-dev libcairo2-dev librsvg2-dev rapidjson-dev
  # the PDF writer's fonts: subset by HarfBuzz, found by fontconfig, pages deflated by zlib
  libharfbuzz-dev libfontconfig-dev zlib1g-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev libxml2-utils librsvg2-bin
  # checking exported files: JSON Schema validation, PDF page size and text
  python3-jsonschema poppler-utils
  # the HTML handout's tests: a real browser, headless, driven through its driver by Selenium
  chromium chromium-driver python3-selenium
  # the fuzzer (clang with libFuzzer and the sanitizer runtimes)
  clang libclang-rt-14-dev
  # driving the window under a virtual display: xlogo (x11-apps) covers the map, Xlib closes the
  # window as a window manager would, openbox is one
  xvfb xauth xdotool x11-utils x11-apps imagemagick openbox libx11-dev
  # installing and packaging: man pages, the desktop entry, the Debian package and its checks
  help2man groff-base desktop-file-utils dpkg-dev file lintian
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
  if ! command -v sudo >/dev/null 2>&1; then
    echo "install-deps: these packages are missing: ${missing[*]}" >&2
    echo "install-deps: installing them needs root, and sudo is not installed. Either run" >&2
    echo "  su -c 'apt-get install sudo && adduser $(id -un) sudo'" >&2
    echo "log in again and repeat, or install the packages above as root yourself." >&2
    exit 1
  fi
  sudo=(sudo)
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
