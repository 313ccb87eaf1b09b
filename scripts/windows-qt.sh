#!/usr/bin/env bash
# Builds Qt for Windows x64 from Debian's own qtbase source with Debian's
# MinGW-w64, once, into a cache outside the tree keyed by both versions, and
# prints the folder it is installed in. Later calls find it there and return at
# once. Only the modules and features the game and its tests use are built.
# Needs the MinGW compilers, dpkg-dev and qt6-base-dev (the host Qt, whose
# tools the cross build runs), which scripts/deps.sh windows installs.
# Usage: scripts/windows-qt.sh        prints the Qt prefix, building it first if needed
# Environment: PONORIKA_CACHE (default ~/.cache/ponorika), PONORIKA_JOBS (default 8 at most)
set -euo pipefail

log() { echo "windows-qt: $*" >&2; }

here=$(cd "$(dirname "$0")/.." && pwd)
qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev | sed -e 's/^[0-9]*://' -e 's/[+~-].*//')
gcc_version=$(dpkg-query -W -f='${Version}' g++-mingw-w64-x86-64-posix | sed -e 's/^[0-9]*://' -e 's/[+~-].*//')
if [ -z "$qt_version" ] || [ -z "$gcc_version" ]; then
  log "qt6-base-dev and g++-mingw-w64-x86-64-posix must be installed (scripts/deps.sh windows)"
  exit 1
fi
. "$here/scripts/qt-cache.sh"
qt_cache_open "qt-$qt_version-mingw-$gcc_version"
# The host Qt's CMake files, wherever the machine's multiarch puts them.
host_cmake=$(qtpaths6 --query QT_INSTALL_LIBS)/cmake
log "configuring (a minute)"
mkdir build
cd build
rm -rf "$prefix"
# Debian's source leaves out the tablet library, so tablet events go; Direct2D
# 1.1 is not in MinGW's headers. The game draws with the raster engine alone.
qt_cache_step configure ../src/configure -prefix "$prefix" -release -shared -nomake examples -nomake tests \
  -no-opengl -no-feature-vulkan -no-feature-sql -no-feature-network -no-feature-printsupport \
  -no-feature-concurrent -no-feature-dbus -no-feature-xml -no-feature-sessionmanager \
  -no-libjpeg -no-gif -no-feature-imageformat_bmp -no-feature-imageformat_ppm \
  -no-feature-imageformat_xbm -- \
  -DCMAKE_TOOLCHAIN_FILE="$here/cmake/windows-toolchain.cmake" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="$host_cmake" \
  -DFEATURE_tabletevent=OFF -DFEATURE_direct2d1_1=OFF
log "building with $jobs jobs (about 5 minutes on 6 cores)"
qt_cache_step build cmake --build . --parallel "$jobs"
qt_cache_step install cmake --install .
# Shipped with the program: Qt's licence, and the source's copyright file.
mkdir -p "$prefix/licences"
cp ../src/LICENSES/LGPL-3.0-only.txt ../src/LICENSES/GPL-3.0-only.txt ../src/LICENSES/GPL-2.0-only.txt \
  ../src/debian/copyright "$prefix/licences/"
qt_cache_close
log "Qt for Windows is in $prefix, built in $((SECONDS / 60)) min $((SECONDS % 60)) s"
echo "$prefix"
