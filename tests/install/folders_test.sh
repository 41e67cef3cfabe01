#!/usr/bin/env bash
# `make install` and `make uninstall` leave a prefix's folders as they found them: the folders the
# install created go again once empty, those that were there before stay. And `make run` builds
# the two programs alone.
#   folders_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$(realpath "$1")
build=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# A prefix that does not exist yet: nothing of it remains.
bash "$source_dir/scripts/install.sh" "$build" "$work/fresh" >/dev/null
[ -n "$(find "$work/fresh" -type f)" ] || fail "the install put nothing into a new prefix"
bash "$source_dir/scripts/uninstall.sh" "$build" "$work/fresh" >/dev/null
[ ! -e "$work/fresh" ] || fail "uninstall left folders behind: $(find "$work/fresh")"

# A prefix with a bin folder of its own (as ~/.local/bin often is), installed into twice: bin
# and its other program stay, nothing else remains.
mkdir -p "$work/home/bin"
touch "$work/home/bin/other-tool"
bash "$source_dir/scripts/install.sh" "$build" "$work/home" >/dev/null
bash "$source_dir/scripts/install.sh" "$build" "$work/home" >/dev/null
bash "$source_dir/scripts/uninstall.sh" "$build" "$work/home" >/dev/null
left=$(cd "$work/home" && find . -mindepth 1 | sort | tr '\n' ' ')
[ "$left" = "./bin ./bin/other-tool " ] || fail "uninstall left \"$left\", not bin and its file"

# `make run` builds the programs, not the tests and benchmarks.
plan=$(make -n -C "$source_dir" run BUILD="$build" 2>/dev/null | sed -e ':a' -e '/\\$/N; s/\\\n//; ta' |
  grep 'cmake --build [^ ]* -j' || true)
[ -n "$plan" ] || fail "make run builds nothing"
while IFS= read -r line; do
  [[ "$line" == *"--target corvantis-cli"* ]] || fail "make run builds everything: $line"
done <<<"$plan"

# The list of what it builds is asked of the build folder quietly: a successful run shows no
# error line (a reader that stops early makes the build tool report a broken pipe).
cmake --build "$build" --target help >"$work/help"
want="corvantis-cli"
! grep -qx '\.\.\. corvantis' "$work/help" || want="corvantis-cli corvantis"
while IFS= read -r line; do
  targets=$(bash -c "echo ${line#*--target }" 2>"$work/targets.err") || fail "the list failed: $line"
  [ ! -s "$work/targets.err" ] || fail "listing the programs printed: $(cat "$work/targets.err")"
  [ "$targets" = "$want" ] || fail "make run builds \"$targets\", not \"$want\""
done <<<"$plan"

[ "$failures" -eq 0 ] || exit 1
echo "folders test: PASS"
