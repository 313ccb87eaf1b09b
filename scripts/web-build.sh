#!/usr/bin/env bash
# Builds the web edition against Qt for WebAssembly from the cache, building
# that first if needed (scripts/web-qt.sh), and puts the page together.
# Usage: scripts/web-build.sh BUILD_DIR PAGE_DIR [CMAKE_ARGUMENT...]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1
page=$2
shift 2

qt=$(bash scripts/web-qt.sh)
# Qt's build files look for an emscripten SDK where Debian's emscripten
# stands in for one; emscripten runs its JavaScript parts with node, which
# finds Debian's node modules (acorn, for one) only when told where.
export EMSDK=$qt/emsdk EMSCRIPTEN=/usr/share/emscripten
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
  -DQT_CHAINLOAD_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
  -DPONORIKA_PAGE_DIR="$(realpath -m "$page")" "$@" >/dev/null
cmake --build "$build"
