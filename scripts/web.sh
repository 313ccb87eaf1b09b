#!/usr/bin/env bash
# Builds the web edition into build/web/, a folder any static web host can
# serve as it is, and serves it at http://127.0.0.1:8000/ until Ctrl+C. The
# first run also makes a Debian 13 root to build in where this machine is not
# Debian 13 (scripts/web-root.sh), and builds Qt for WebAssembly from Debian's
# source into a cache outside the tree (scripts/web-qt.sh), which takes a few
# minutes.
# Usage: scripts/web.sh [--build-only]
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh web
echo "web: building the page in build/web"
bash scripts/web-build.sh build/web-wasm build/web
if [ "${1:-}" = --build-only ]; then
  exit 0
fi
echo "web: press Ctrl+C to stop"
exec /usr/bin/python3 web/serve.py build/web 8000
