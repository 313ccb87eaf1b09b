#!/usr/bin/env bash
# Cross-builds the Windows edition against Qt for Windows from the cache,
# building that first if needed (scripts/windows-qt.sh).
# Usage: scripts/windows-build.sh BUILD_DIR [CMAKE_ARGUMENT...]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1
shift

qt=$(bash scripts/windows-qt.sh)
# A tree configured against another Qt for Windows is configured anew.
fresh=()
if [ -f "$build/CMakeCache.txt" ] && ! grep -qxF "CMAKE_TOOLCHAIN_FILE:FILEPATH=$qt/lib/cmake/Qt6/qt.toolchain.cmake" "$build/CMakeCache.txt"; then
  fresh=(--fresh)
fi
cmake "${fresh[@]}" -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
  -DQT_CHAINLOAD_TOOLCHAIN_FILE="$PWD/cmake/windows-toolchain.cmake" "$@" >/dev/null
cmake --build "$build" ${PONORIKA_JOBS:+--parallel "$PONORIKA_JOBS"}
