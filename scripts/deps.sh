#!/usr/bin/env bash
# Installs the Debian packages that building, running or testing needs and
# that this machine lacks. Usage: scripts/deps.sh run|test|bench
set -euo pipefail

build_pkgs=(g++ cmake ninja-build qt6-base-dev qt6-svg-dev qt6-qpa-plugins libgl-dev
  fonts-ipafont-gothic)
test_pkgs=(xvfb xauth x11-utils desktop-file-utils appstream dpkg-dev file lintian xdotool wmctrl
  openbox python3-xlib libfaketime dbus-daemon python3-dbus python3-gi)
test_pkgs+=(dbus at-spi2-core python3-pyatspi gir1.2-atspi-2.0) # a screen reader's bus and client
# The benchmark drives the real program under Xvfb and counts instructions,
# from a Python driver.
bench_pkgs=(xvfb xauth x11-utils xdotool valgrind python3)

want=("${build_pkgs[@]}")
case "${1:-run}" in
test) want+=("${test_pkgs[@]}") ;;
bench) want+=("${bench_pkgs[@]}") ;;
esac

missing=()
for p in "${want[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "deps: every package needed is installed"
  exit 0
fi

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  sudo=(sudo)
fi
echo "deps: installing the missing Debian packages: ${missing[*]}"
"${sudo[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
