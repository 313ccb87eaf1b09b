#!/usr/bin/env bash
# Packs a Windows build of the game: the program, the Qt and compiler
# libraries it loads and the two plugins Qt needs, stripped, with a licences
# file, as build/windows/ponorika-VERSION-windows-x64.zip and as an installer,
# ponorika-VERSION-setup.exe, made with Debian's NSIS.
# Usage: scripts/windows-package.sh BUILD_DIR OUT_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "$1")
out=$(realpath -m "$2")
qt=$(bash scripts/windows-qt.sh)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
mingw=x86_64-w64-mingw32
name=ponorika-$version-windows-x64
stage=$out/$name

rm -rf "$stage"
mkdir -p "$stage/platforms" "$stage/styles"
cp "$build/ponorika.exe" "$stage/"
cp "$qt/plugins/platforms/qwindows.dll" "$stage/platforms/"
# The Windows style, by whatever name this Qt gives it (qwindowsvistastyle
# until 6.6, qmodernwindowsstyle since).
cp "$qt"/plugins/styles/*.dll "$stage/styles/"

# Every library these load, found where Qt and the compiler keep them; the
# rest are Windows' own.
search=("$qt/bin" "/usr/lib/gcc/$mingw/$($mingw-gcc-posix -dumpversion)" "/usr/$mingw/lib")
pending=("$stage/ponorika.exe" "$stage/platforms/qwindows.dll" "$stage"/styles/*.dll)
while [ ${#pending[@]} -gt 0 ]; do
  file=${pending[0]}
  pending=("${pending[@]:1}")
  while read -r dll; do
    [ -e "$stage/$dll" ] && continue
    for dir in "${search[@]}"; do
      if [ -e "$dir/$dll" ]; then
        cp "$dir/$dll" "$stage/"
        pending+=("$stage/$dll")
        break
      fi
    done
  done < <($mingw-objdump -p "$file" | sed -n 's/^\s*DLL Name: //p')
done
find "$stage" -name '*.exe' -o -name '*.dll' | xargs $mingw-strip --strip-unneeded

# The licences of all that is shipped.
{
  sed -e "s/@VERSION@/$version/" \
    -e "s/@QT_VERSION@/$(basename "$qt" | sed 's/^qt-\([^-]*\)-.*/\1/')/" \
    -e "s/@QT_DEBIAN_VERSION@/$(dpkg-query -W -f='${source:Version}' qt6-base-dev)/" \
    packaging/windows/licences.txt.in
  section() {
    printf '\n\n%s\n' "$1"
    printf '%s\n' "$1" | sed 's/./=/g'
    cat "${@:2}"
  }
  section "GNU Lesser General Public License version 3" "$qt/licences/LGPL-3.0-only.txt"
  section "GNU General Public License version 3" "$qt/licences/GPL-3.0-only.txt"
  section "qtbase: Debian's copyright file" "$qt/licences/copyright"
  fixes=("$qt"/licences/fixes/*.patch)
  if [ -e "${fixes[0]}" ]; then
    section "qtbase: the changes made to Debian's source" "${fixes[@]}"
  fi
  section "GCC's runtime libraries: Debian's copyright file" \
    /usr/share/doc/gcc-mingw-w64-base/copyright
  section "MinGW-w64 (winpthreads): Debian's copyright file" /usr/share/doc/mingw-w64-common/copyright
  section "IPA Font License Agreement v1.0 (fonts-ipafont-gothic)" \
    /usr/share/doc/fonts-ipafont-gothic/copyright
  section "ぽのりか: MIT licence" LICENSE
} | sed 's/$/\r/' >"$stage/LICENCES.txt"

rm -f "$out/$name.zip"
(cd "$out" && cmake -E tar cf "$name.zip" --format=zip -- "$name")

# The installer also carries the icon for its own pages.
cp "$build/app/icon/ponorika.ico" "$stage/"
files=$out/uninstall-files.nsh
(cd "$stage" && find . -type f | sed 's|^\./||; s|/|\\|g' | sort |
  sed 's/.*/  Delete "$INSTDIR\\&"/'
  find . -mindepth 1 -type d | sed 's|^\./||; s|/|\\|g' | sort -r |
  sed 's/.*/  RMDir "$INSTDIR\\&"/') >"$files"
size_kb=$(du -sk "$stage" | cut -f1)
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DSTAGE="$stage" -DFILES="$files" \
  -DSIZE_KB="$size_kb" -DOUT="$out/ponorika-$version-setup.exe" packaging/windows/installer.nsi
rm -f "$files"
rm "$stage/ponorika.ico"
echo "windows: $out/$name.zip and $out/ponorika-$version-setup.exe"
