#!/usr/bin/env bash
# Builds the game alone, without its tests or benchmarks, and starts it.
# Arguments are handed to the game.
set -euo pipefail
cd "$(dirname "$0")/.."

# Status 2: no apt-get, the list printed; what the machine has is built.
bash scripts/deps.sh run || [ $? -eq 2 ]
echo "run: building the game in build/release"
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DPONORIKA_BENCHMARKS=OFF >/dev/null
cmake --build build/release --target ponorika
echo "run: starting the game"
exec build/release/app/ponorika "$@"
