#!/usr/bin/env bash
# Installs the browser drivers the web tests and the web benchmark use,
# playwright-core and puppeteer-core as pinned by tests/web/package-lock.json,
# into build/web-node, and prints its node_modules folder.
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p build/web-node
cp tests/web/package.json tests/web/package-lock.json build/web-node/
(cd build/web-node && npm ci --no-audit --no-fund --loglevel=error >&2)
echo "$PWD/build/web-node/node_modules"
