#!/usr/bin/env bash
# Builds the Windows edition: build/windows/ponorika-VERSION-windows-x64.zip,
# the program to unpack and run anywhere, and
# build/windows/ponorika-VERSION-setup.exe, its installer. The first run also
# builds Qt for Windows from Debian's source into a cache outside the tree
# (scripts/windows-qt.sh), which takes a few minutes.
# Usage: scripts/windows.sh
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh windows
echo "windows: building the program in build/windows-release"
bash scripts/windows-build.sh build/windows-release -DBUILD_TESTING=OFF
echo "windows: packing it in build/windows"
bash scripts/windows-package.sh build/windows-release build/windows
