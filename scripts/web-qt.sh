#!/usr/bin/env bash
# Builds Qt for WebAssembly from Debian's own qtbase source with Debian's
# emscripten, once, into a cache outside the tree named after both versions
# and what it is built from, and prints the folder it is installed in. Later
# calls find it there and return at once. Needs emscripten, dpkg-dev and
# qt6-base-dev (the host Qt, whose tools the cross build runs): Debian 13's, as
# scripts/web-build.sh sees to.
# Usage: scripts/web-qt.sh            prints the Qt prefix, building it first if needed
# Builds against it need EMSDK=<prefix>/emsdk and EMSCRIPTEN=/usr/share/emscripten.
# Environment: PONORIKA_CACHE (default ~/.cache/ponorika), PONORIKA_JOBS (default 8 at most)
set -euo pipefail

log() { echo "web-qt: $*" >&2; }

qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev | sed -e 's/^[0-9]*://' -e 's/[+~-].*//')
em_version=$(sed -n '1s/.* \([0-9][0-9.]*\) .*/\1/p' <(emcc --version 2>/dev/null))
if [ -z "$qt_version" ] || [ -z "$em_version" ]; then
  log "qt6-base-dev and emscripten must be installed (scripts/deps.sh web)"
  exit 1
fi
source_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)
# What the game needs of Qt, built for size; the rest is left out, since a
# static Qt still links what its tables name (styles, widgets a style draws,
# image formats, calendars). The game draws in its own face, so HarfBuzz's
# shaping is left out too: Qt then lays out text by the face's own tables.
configure_args=(-platform wasm-emscripten -static -release -optimize-size -no-feature-thread
  -nomake examples -nomake tests -no-feature-network -no-feature-sql -no-feature-printsupport
  -no-feature-concurrent -no-feature-testlib -no-feature-dbus -no-feature-harfbuzz)
# Widgets the game never shows. Kept though unused: slider (scroll bars and
# so QGraphicsView need it), the Windows style (the style-sheet header that
# QApplication includes needs it), XPM (drag and drop, which the browser's
# platform needs, does). Nor does it read HTML or CSS into text, play back
# QPicture, recognise gestures or keep settings; and SHA-3, which Qt links
# for its hashes, is built small rather than unrolled for speed. (Without
# regular expressions Qt does not configure.)
for feature in style-stylesheet effects itemviews treewidget listwidget tablewidget \
  commandlinkbutton datetimeedit stackedwidget textbrowser splashscreen splitter formlayout \
  lcdnumber radiobutton spinbox tabbar tabwidget combobox fontcombobox checkbox toolbar toolbox \
  groupbox buttongroup dockwidget mdiarea statusbar contextmenu progressbar dial scroller \
  graphicseffect textedit syntaxhighlighter rubberband statustip sizegrip calendarwidget \
  keysequenceedit dialogbuttonbox messagebox colordialog filedialog fontdialog progressdialog \
  inputdialog errormessage wizard listview tableview treeview datawidgetmapper columnview \
  completer fscompleter undoview lineedit whatsthis \
  textodfwriter textmarkdownreader textmarkdownwriter pdf movie imageformat_bmp \
  imageformat_ppm imageformat_xbm gif ico jpeg standarditemmodel filesystemmodel validator \
  undocommand undostack undogroup systemtrayicon desktopservices sessionmanager image_text \
  image_heuristic_mask \
  jalalicalendar hijricalendar islamiccivilcalendar timezone_locale datetimeparser \
  commandlineparser mimetype sharedmemory systemsemaphore filesystemwatcher \
  transposeproxymodel concatenatetablesproxymodel identityproxymodel sortfilterproxymodel \
  stringlistmodel sha3-fast picture gestures settings texthtmlparser cssparser; do
  configure_args+=("-no-feature-$feature")
done
trim=$(realpath "$(dirname "$0")/web-qt-trim.py")
# Changes to Qt's source: the canvas is given only what was repainted.
patches=("$(realpath "$(dirname "$0")/web-qt-dirty-rects.patch")")
# Named after all that makes it, so that a changed source, configuration,
# trimming or patch is built anew beside the old.
key=$(printf '%s\n' "$source_version" "${configure_args[@]}" "$(sha256sum <"$trim")" \
  "$(cat "${patches[@]}" | sha256sum)" | sha256sum | cut -c1-8)
. "$(dirname "$0")/qt-cache.sh"
qt_cache_open "qt-$qt_version-emsdk-$em_version-$key"
python3 "$trim" src
for change in "${patches[@]}"; do
  patch -d src -p1 --quiet --forward <"$change"
done

# Emscripten runs its JavaScript parts with Debian's modules.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

# The host Qt's CMake files, wherever the machine's multiarch puts them.
host_cmake=$(qtpaths6 --query QT_INSTALL_LIBS)/cmake
log "configuring (a few minutes)"
mkdir build
cd build
rm -rf "$prefix"
# Qt's build, and every build against it, looks for an emscripten SDK under
# $EMSDK; Debian installs emscripten on its own, so a folder of the shape it
# expects, kept with this Qt, stands in.
mkdir -p "$prefix/emsdk/emscripten"
echo "EMSCRIPTEN_ROOT = 'emscripten'" >"$prefix/emsdk/.emscripten"
ln -sf /usr/bin/emcc "$prefix/emsdk/emscripten/emcc"
export EMSDK=$prefix/emsdk EMSCRIPTEN=/usr/share/emscripten
qt_cache_step configure ../src/configure -prefix "$prefix" -qt-host-path /usr "${configure_args[@]}" -- \
  -DQT_HOST_PATH_CMAKE_DIR="$host_cmake" \
  -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
log "building with $jobs jobs (about 3 minutes on 15 cores, 15 on 2)"
qt_cache_step build cmake --build . --parallel "$jobs"
qt_cache_step install cmake --install .
# The page links Qt and its bundled libraries statically, so it ships their
# licences: kept here beside the build they belong to.
mkdir -p "$prefix/licences/3rdparty"
cp ../src/LICENSES/LGPL-3.0-only.txt ../src/LICENSES/GPL-3.0-only.txt ../src/LICENSES/GPL-2.0-only.txt \
  "$prefix/licences/"
(cd ../src/src/3rdparty && find . -maxdepth 2 -type f \( -iname 'LICENSE*' -o -iname 'COPYING*' \
  -o -iname '*.LICENSE' -o -name 'qt_attribution.json' \) -exec cp --parents {} "$prefix/licences/3rdparty/" \;)
qt_cache_close
log "Qt for WebAssembly is in $prefix"
echo "$prefix"
