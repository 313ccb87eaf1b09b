#!/usr/bin/env bash
# Builds the web edition into build/web/, a folder any static web host can
# serve as it is, and serves it at http://127.0.0.1:8000/ until Ctrl+C. The
# first run also builds Qt for WebAssembly from Debian's source into a cache
# outside the tree (scripts/web-qt.sh), which takes a few minutes.
# Usage: scripts/web.sh [--build-only]
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh web
# Debian's emscripten runs its JavaScript parts with node, which finds
# Debian's node modules only when told where.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
qt=$(bash scripts/web-qt.sh)
export EMSDK=$qt/emsdk EMSCRIPTEN=/usr/share/emscripten
echo "web: building the page in build/web (Qt from $qt)"
cmake -S . -B build/web-wasm -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
  -DQT_CHAINLOAD_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
  -DPONORIKA_PAGE_DIR="$PWD/build/web" >/dev/null
cmake --build build/web-wasm
if [ "${1:-}" = --build-only ]; then
  exit 0
fi
echo "web: press Ctrl+C to stop"
exec /usr/bin/python3 web/serve.py build/web 8000
