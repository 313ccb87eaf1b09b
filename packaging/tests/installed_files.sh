#!/usr/bin/env bash
# A system-wide install (prefix /usr/local) into a scratch root: the menu entry,
# the AppStream metadata and the icon land where desktops look for them, and
# the validators of those formats accept them.
# Usage: installed_files.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2
. "$(dirname "$0")/appstream.sh"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
DESTDIR=$tmp/root cmake --install "$build" --prefix /usr/local >"$tmp/install.log" ||
  { cat "$tmp/install.log"; fail "cmake --install"; }
tree=$tmp/root/usr/local

desktops=("$tree"/share/applications/*.desktop)
if [ ${#desktops[@]} -ne 1 ] || [ ! -f "${desktops[0]}" ]; then
  fail "expected one desktop file, found: ${desktops[*]}"
fi
desktop=${desktops[0]}
id=$(basename "$desktop" .desktop)
metainfo=$tree/share/metainfo/$id.metainfo.xml
[ -f "$metainfo" ] || fail "no $metainfo"

# Hints are fine (Education and Game are both main categories on purpose).
desktop-file-validate "$desktop" | tee "$tmp/desktop.log"
! grep -E ': (error|warning):' "$tmp/desktop.log" >/dev/null ||
  fail "desktop-file-validate complained"
# validate-tree also pairs the metainfo with its desktop file.
validate_appstream "$metainfo" validate --no-net "$metainfo"
validate_appstream "$metainfo" validate-tree --no-net "$tree"

field() { sed -n "s/^$1=//p" "$desktop"; }

# Software centres build their catalogue with compose, which takes the
# metainfo's categories over the desktop file's: none of these may be lost.
appstreamcli compose --no-net --prefix=/usr/local --origin ponorika --result-root="$tmp/catalog" \
  "$tmp/root" \
  >"$tmp/compose.log" 2>&1 || { cat "$tmp/compose.log"; fail "appstreamcli compose"; }
catalog=$(find "$tmp/catalog" -name '*.xml.gz' -exec zcat {} +)
grep -qF "<id>$id</id>" <<<"$catalog" || { cat "$tmp/compose.log"; fail "compose left the game out"; }
IFS=';' read -ra categories <<<"$(field Categories)"
for category in "${categories[@]}"; do
  grep -qF "<category>$category</category>" <<<"$catalog" ||
    fail "the composed catalogue drops the category $category"
done

# Searching the menu for what a parent would type finds the game, in either
# language: the words in hiragana as a child writes them, and the name in
# romaji.
keywords="$(field Name);$(field Keywords);$(field 'Keywords\[ja\]');"
for word in ぽのりか ponorika わりざん さんすう けいさん わり算 division arithmetic; do
  [[ $keywords == *"$word;"* ]] || fail "a search for $word does not find the game"
done

# Nothing made up: no address on a reserved example domain, and every
# screenshot listed is a file of the repository at the path its address ends in.
! grep -nE 'https?://[^/"<]*(\.example|\.invalid|\.test|\.localhost|example\.(com|org|net))([/:"<]|$)' \
  "$metainfo" || fail "the metainfo gives a placeholder address"
while read -r image; do
  path=${image#*://*/}
  while [ -n "$path" ] && [ ! -f "$source/$path" ]; do
    [[ $path == */* ]] && path=${path#*/} || path=
  done
  [ -n "$path" ] || fail "the screenshot $image is not in the repository"
done < <(sed -n 's:.*<image[^>]*>\([^<]*\)</image>.*:\1:p' "$metainfo")
icon=$(field Icon)
[ -f "$tree/share/icons/hicolor/scalable/apps/$icon.svg" ] ||
  fail "Icon=$icon is not in the hicolor theme"
exec_line=$(field Exec)
[ -x "$tree/bin/${exec_line%% *}" ] || fail "Exec=$exec_line is not an installed program"
# Wayland groups windows by the desktop file name the program reports.
strings -el "$tree/bin/ponorika" | grep -xF "$id" >/dev/null ||
  fail "the program does not name $id.desktop as its desktop file"

[ -f "$tree/share/doc/ponorika/copyright" ] || fail "no copyright file"
[ -f "$tree/share/man/man6/ponorika.6.gz" ] || fail "no manual page"
[ ! -e "$tree/share/doc/ponorika/changelog.Debian.gz" ] ||
  fail "a plain install carries the Debian changelog"
echo "installed files: ok"
