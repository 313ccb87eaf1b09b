#!/usr/bin/env bash
# Builds the game with its tests and the benchmark programs, so that they keep
# building, and the web edition's page, and runs every test, the web edition's
# in a headless browser among them; then builds the game and its tests again
# under the sanitizers and runs the tests once more. The Windows edition is
# cross-built with its tests, which run under Wine. The first run also makes
# the Debian 13 root the page is built in (scripts/web-root.sh), builds Qt for
# WebAssembly in it (scripts/web-qt.sh) and Qt for Windows
# (scripts/windows-qt.sh) into a cache: about 40 minutes on 2 cores.
set -euo pipefail
cd "$(dirname "$0")/.."

# Status 2: no apt-get, the list printed; what the machine has is built.
bash scripts/deps.sh test || [ $? -eq 2 ]
# The web edition's page, built so that its address can seed the game, and
# the browser drivers its tests use, pinned by tests/web/package-lock.json.
echo "test: building the web edition's test page in build/web-test"
bash scripts/web-build.sh build/web-test build/web-test/page -DPONORIKA_WEB_TESTING=ON
echo "test: installing the browser drivers in build/web-node"
node_modules=$(bash scripts/web-node.sh)
echo "test: cross-building the Windows edition and its tests in build/windows-test"
bash scripts/windows-build.sh build/windows-test -DBUILD_TESTING=ON
windows_qt=$(bash scripts/windows-qt.sh)

echo "test: building the game, its tests and the benchmarks in build/test"
cmake --preset test -DPONORIKA_WEB_PAGE="$PWD/build/web-test/page" \
  -DPONORIKA_WEB_NODE_MODULES="$node_modules" \
  -DPONORIKA_WINDOWS_TREE="$PWD/build/windows-test" -DPONORIKA_WINDOWS_QT="$windows_qt" >/dev/null
cmake --build --preset test ${PONORIKA_JOBS:+--parallel "$PONORIKA_JOBS"}
echo "test: running the tests"
ctest --preset test
echo "test: running the Windows edition's suites under Wine"
bash tests/windows/suites.sh build/windows-test "$windows_qt"

# Everything once more under AddressSanitizer, LeakSanitizer and UBSan: any
# report fails its test.
echo "test: building the game and its tests with the sanitizers in build/asan"
cmake --preset asan >/dev/null
cmake --build --preset asan ${PONORIKA_JOBS:+--parallel "$PONORIKA_JOBS"}
echo "test: running the tests under the sanitizers"
# The Debian package is made from the plain build above, never from this one.
ctest --preset asan
