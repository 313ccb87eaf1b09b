#!/usr/bin/env bash
# Cross-builds the Windows edition against Qt for Windows from the cache,
# building that first if needed (scripts/windows-qt.sh).
# Usage: scripts/windows-build.sh BUILD_DIR [CMAKE_ARGUMENT...], the build
# configured by the windows preset (CMakePresets.json) in BUILD_DIR.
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
cmake "${fresh[@]}" --preset windows -B "$build" -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
  "$@" >/dev/null
cmake --build "$build" ${PONORIKA_JOBS:+--parallel "$PONORIKA_JOBS"}
