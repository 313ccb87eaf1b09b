#!/usr/bin/env bash
# Builds Qt for Windows x64 from Debian's own qtbase source with Debian's
# MinGW-w64, once, into a cache outside the tree keyed by both versions and by
# its configuration and fixes, and prints the folder it is installed in. Later
# calls find it there and return at once. Only the modules and features the
# game and its tests use are built.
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
# Debian's source leaves out the tablet library, so tablet events go; Direct2D
# 1.1 is not in MinGW's headers. The game draws with the raster engine alone.
options=(
  -release -shared -nomake examples -nomake tests
  -no-opengl -no-feature-vulkan -no-feature-sql -no-feature-network -no-feature-printsupport
  -no-feature-concurrent -no-feature-dbus -no-feature-xml -no-feature-sessionmanager
  -no-libjpeg -no-gif -no-feature-imageformat_bmp -no-feature-imageformat_ppm
  -no-feature-imageformat_xbm
)
cmake_options=(-DFEATURE_tabletevent=OFF -DFEATURE_direct2d1_1=OFF)
# Fixes to Qt's own source, each applied where the source has what it mends.
fixes=("$here"/windows/qt-fixes/*.patch)
# A changed configuration or fix is another Qt, with a folder of its own.
key=$(cat <(printf '%s\n' "${options[@]}" "${cmake_options[@]}") "${fixes[@]}" | sha256sum | cut -c1-8)
. "$here/scripts/qt-cache.sh"
qt_cache_open "qt-$qt_version-mingw-$gcc_version-$key"
applied=()
for fix in "${fixes[@]}"; do
  if patch -d src -p1 --forward --dry-run -s <"$fix" >/dev/null 2>&1; then
    patch -d src -p1 --forward -s <"$fix" >&2
    applied+=("$fix")
    log "applied $(basename "$fix")"
  fi
done
# The host Qt's CMake files, wherever the machine's multiarch puts them.
host_cmake=$(qtpaths6 --query QT_INSTALL_LIBS)/cmake
log "configuring (a minute)"
mkdir build
cd build
rm -rf "$prefix"
qt_cache_step configure ../src/configure -prefix "$prefix" "${options[@]}" -- \
  -DCMAKE_TOOLCHAIN_FILE="$here/cmake/windows-toolchain.cmake" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="$host_cmake" "${cmake_options[@]}"
log "building with $jobs jobs (about 5 minutes on 6 cores)"
qt_cache_step build cmake --build . --parallel "$jobs"
qt_cache_step install cmake --install .
# Shipped with the program: Qt's licence, the source's copyright file and
# the fixes made to that source.
mkdir -p "$prefix/licences/fixes"
cp ../src/LICENSES/LGPL-3.0-only.txt ../src/LICENSES/GPL-3.0-only.txt ../src/LICENSES/GPL-2.0-only.txt \
  ../src/debian/copyright "$prefix/licences/"
if [ ${#applied[@]} -gt 0 ]; then
  cp "${applied[@]}" "$prefix/licences/fixes/"
fi
qt_cache_close
log "Qt for Windows is in $prefix, built in $((SECONDS / 60)) min $((SECONDS % 60)) s"
echo "$prefix"
