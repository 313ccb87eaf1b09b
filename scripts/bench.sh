#!/usr/bin/env bash
# Builds the game for release with its benchmarks and runs every one of them
# under a private Xvfb the size of a 4K screen, then prints the table of
# figures. Not part of the test suite. Takes about six minutes.
# Usage: scripts/bench.sh [--quick] [--only startup|frames|idle|soak]
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh bench
echo "bench: building the game and its benchmarks in build/bench-release"
cmake -S . -B build/bench-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DPONORIKA_BENCHMARKS=ON -DPONORIKA_SANITIZE=OFF >/dev/null
cmake --build build/bench-release

fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 3840x2160x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -f "$fifo"' EXIT
read -r display <"$fifo"
export DISPLAY=":$display"
unset QT_SCALE_FACTOR QT_QPA_PLATFORM WAYLAND_DISPLAY

build/bench-release/bench/ponorika-bench build/bench-release \
  --out build/bench-release/bench-results.md "$@"
echo "bench: the table is also in build/bench-release/bench-results.md"
