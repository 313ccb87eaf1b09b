#!/usr/bin/env bash
# Builds the game for release with its benchmarks and runs every one of them
# under a private Xvfb the size of a 4K screen, then prints the table of
# figures. Not part of the test suite. Takes about six minutes.
# Then measures the web edition in headless chromium against a minimal Qt
# Widgets page built the same way and against the desktop edition.
# The Windows edition under Wine: scripts/windows-bench.sh, with --only windows.
# Usage: scripts/bench.sh [--quick] [--only startup|frames|idle|soak|web|windows]
set -euo pipefail
cd "$(dirname "$0")/.."

# Status 2: no apt-get, the list printed; what the machine has is built.
bash scripts/deps.sh bench || [ $? -eq 2 ]
if [ "$*" = "--only windows" ]; then
  exec bash scripts/windows-bench.sh
fi
echo "bench: building the game and its benchmarks in build/bench-release"
cmake --preset bench >/dev/null
cmake --build --preset bench ${PONORIKA_JOBS:+--parallel "$PONORIKA_JOBS"}

. tests/x11/xvfb.sh
# The start-up is watched from outside on a screen of its own, a laptop's.
start_xvfb 2560x1600
startup_display=$DISPLAY
startup_xvfb=$XVFB_PID
start_xvfb 3840x2160
trap 'kill "$XVFB_PID" "$startup_xvfb" 2>/dev/null; wait 2>/dev/null' EXIT

# Debian's python-xlib is installed for Debian's own Python.
python=python3
if ! python3 -c 'import Xlib' 2>/dev/null && [ -x /usr/bin/python3 ]; then
  python=/usr/bin/python3
fi

if [ "$*" != "--only web" ]; then
  "$python" bench/runner.py build/bench-release --out build/bench-release/bench-results.md \
    --startup-display "$startup_display" "$@"
  echo "bench: the table is also in build/bench-release/bench-results.md"
fi
case "$*" in
*--only\ web* | "" | --quick)
  echo "bench: building the web edition and a minimal Qt Widgets page in build/web-bench"
  bash scripts/web-build.sh build/web-bench build/web-bench/page -DPONORIKA_BENCHMARKS=ON
  node_modules=$(bash scripts/web-node.sh)
  runs=${PONORIKA_BENCH_RUNS:-5}
  if [ "$*" = --quick ]; then
    runs=1
  fi
  # PONORIKA_BENCH_EARLIER names an earlier build's page, whose first frame
  # the page's is measured against.
  NODE_PATH=$node_modules node bench/web.js build/web-bench/page build/web-bench/minimal-page \
    build/web-bench build/bench-release/app/ponorika build/web-bench/bench-results.md $runs \
    ${PONORIKA_BENCH_EARLIER:+"$PONORIKA_BENCH_EARLIER"}
  echo "bench: the web table is also in build/web-bench/bench-results.md"
  ;;
esac
