#!/usr/bin/env bash
# Builds the game alone, without its tests or benchmarks, and starts it.
# Arguments are handed to the game.
set -euo pipefail
cd "$(dirname "$0")/.."

# Status 2: no apt-get, the list printed; what the machine has is built.
bash scripts/deps.sh run || [ $? -eq 2 ]
echo "run: building the game in build/release"
cmake --preset desktop >/dev/null
cmake --build --preset desktop ${PONORIKA_JOBS:+--parallel "$PONORIKA_JOBS"}
echo "run: starting the game"
exec build/release/app/ponorika "$@"
