#!/usr/bin/env bash
# Every relative link of the README and the guide (docs/*.md) leads to a file that exists and, when
# it names a section (file.md#section), to a heading of that file. Links to the web are not
# followed. Prints each dead link as FILE: TARGET and exits 1 when there is one.
#
#   scripts/check-links.sh
set -euo pipefail
cd "$(dirname "$0")/.."

# The anchor a heading gets on GitHub and in most Markdown viewers: lower case, punctuation
# dropped (hyphens and underscores stay), each blank a hyphen.
anchors() {
  grep -E '^#{1,6} ' "$1" | sed -E 's/^#+ +//' | tr '[:upper:]' '[:lower:]' |
    sed -E 's/[^a-z0-9 _-]//g; s/ /-/g'
}

dead=0
for page in README.md docs/*.md; do
  folder=$(dirname "$page")
  # Inline links and pictures, [text](target) and ![text](target), outside code spans.
  while IFS= read -r target; do
    case "$target" in
      http://* | https://* | mailto:*) continue ;;
    esac
    file=${target%%#*}
    anchor=""
    [ "$file" = "$target" ] || anchor=${target#*#}
    path=$folder/$file
    [ -n "$file" ] || path=$page
    if [ ! -e "$path" ]; then
      echo "$page: $target (no file $path)"
      dead=1
    elif [ -n "$anchor" ] && ! anchors "$path" | grep -qxF "$anchor"; then
      echo "$page: $target (no heading for #$anchor in $path)"
      dead=1
    fi
  done < <(sed -E 's/`[^`]*`//g' "$page" | grep -oE '\]\([^) ]+\)' | sed -E 's/^\]\(//; s/\)$//')
done

# Links from elsewhere into the README's sections: the README keeps few, so each must still hold.
while IFS= read -r hit; do
  anchor=${hit##*#}
  if ! anchors README.md | grep -qxF "$anchor"; then
    echo "${hit%%:*}: ${hit#*:} (no heading for it in README.md)"
    dead=1
  fi
done < <(git grep --untracked -o -E 'README\.md#[a-z0-9_-]+' -- . ':!scripts/check-links.sh' || true)

if [ "$dead" -ne 0 ]; then
  echo "check-links: dead links above"
  exit 1
fi
echo "check-links: every link leads somewhere"
