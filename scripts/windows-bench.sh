#!/usr/bin/env bash
# Measures the Windows edition under Wine on a private Xvfb: the time from
# starting the program to its first window on the screen, against the
# smallest Qt program showing one label in the face the game brings,
# cross-built and started the same way from the same folder, on a Windows
# without Japanese faces; and the sizes of the zip and the installer.
# Usage: scripts/windows-bench.sh      (scripts/bench.sh --only windows)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${PONORIKA_BENCH_RUNS:-9}

echo "bench: building the Windows edition and a minimal Qt program in build/windows-bench"
bash scripts/windows-build.sh build/windows-bench -DBUILD_TESTING=OFF -DPONORIKA_BENCHMARKS=ON
bash scripts/windows-package.sh build/windows-bench build/windows-bench/package >/dev/null
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/windows-bench/CMakeCache.txt)
folder=build/windows-bench/package/ponorika-$version-windows-x64
cp build/windows-bench/ponorika-minimal.exe "$folder/"
x86_64-w64-mingw32-strip --strip-unneeded "$folder/ponorika-minimal.exe"

. tests/x11/xvfb.sh
start_xvfb 1920x1080
unset QT_QPA_PLATFORM
scratch=$(mktemp -d)
export WINEPREFIX=$scratch/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml="
# Where no locale is set Wine names the windows "????" to xdotool.
export LC_ALL=C.UTF-8
# A Windows with Wine's own faces only, as the tests play the game on: with
# this machine's faces in view, the game would choose one of them, walking the
# whole font database to do so, and draw with another face than the minimal
# program's.
cat >"$scratch/nofonts.conf" <<'CONF'
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><cachedir>nofonts-cache</cachedir></fontconfig>
CONF
export FONTCONFIG_FILE=$scratch/nofonts.conf
trap 'wineserver -k 2>/dev/null || true; kill "$XVFB_PID" 2>/dev/null || true; rm -rf "$scratch"' EXIT
# Wine's own processes stay up between the runs, as Windows' do.
mkdir -p "$WINEPREFIX"
wineserver -p
wineboot -i >/dev/null 2>&1

# Milliseconds from the start of PROGRAM to a shown window named NAME.
first_window() {
  local start end pid
  start=$(date +%s%N)
  wine "$folder/$1" &
  pid=$!
  until xdotool search --onlyvisible --name "^$2\$" >/dev/null 2>&1; do
    sleep 0.005
  done
  end=$(date +%s%N)
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  while xdotool search --onlyvisible --name "^$2\$" >/dev/null 2>&1; do
    sleep 0.05
  done
  echo $(((end - start) / 1000000))
}
median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

first_window ponorika.exe ぽのりか >/dev/null
first_window ponorika-minimal.exe minimal >/dev/null
game=() minimal=()
for _ in $(seq "$runs"); do
  game+=("$(first_window ponorika.exe ぽのりか)")
  minimal+=("$(first_window ponorika-minimal.exe minimal)")
done
g=$(printf '%s\n' "${game[@]}" | median)
m=$(printf '%s\n' "${minimal[@]}" | median)
zip=$(stat -c %s build/windows-bench/package/ponorika-$version-windows-x64.zip)
setup=$(stat -c %s build/windows-bench/package/ponorika-$version-setup.exe)
{
  echo "| Windows edition under Wine, its own faces only ($runs runs, median) | figure | goal |"
  echo "|---|---|---|"
  echo "| start to first window, game (ms) | $g (${game[*]}) | |"
  echo "| start to first window, minimal Qt program (ms) | $m (${minimal[*]}) | |"
  echo "| game / minimal | $(awk -v g="$g" -v m="$m" 'BEGIN {printf "%.2f", g / m}') | ≤ 1.20 |"
  echo "| zip (MB) | $(awk -v s="$zip" 'BEGIN {printf "%.2f", s / 1e6}') | what it must hold |"
  echo "| installer (MB) | $(awk -v s="$setup" 'BEGIN {printf "%.2f", s / 1e6}') | what it must hold |"
} | tee build/windows-bench/bench-results.md
