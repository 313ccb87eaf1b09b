#!/usr/bin/env bash
# Installs the Debian packages that building, running or testing needs and
# that this machine lacks. Usage: scripts/deps.sh run|test|bench
#   run    the game alone: what scripts/run.sh builds
#   test   the game, its tests and the benchmark programs, which the test
#          build compiles too, and the tools the tests drive
#   bench  the game and the benchmark programs, and what runs them
set -euo pipefail

# dpkg-dev brings dpkg-buildflags, which every build asks for its hardening.
build_pkgs=(g++ cmake ninja-build qt6-base-dev qt6-svg-dev qt6-qpa-plugins libgl-dev dpkg-dev
  fonts-ipafont-gothic)
# bench/frames.cpp includes valgrind/callgrind.h from the valgrind package,
# which the benchmark also runs under to count instructions.
bench_build_pkgs=(valgrind)
# appstream-compose builds a software centre's catalogue, and reads the SVG
# icon only through librsvg2-common, which it merely recommends. The private
# session bus and the stand-in global menu need dbus-daemon and python3-dbus.
test_pkgs=(xvfb xauth x11-utils desktop-file-utils appstream appstream-compose librsvg2-common
  file lintian xdotool wmctrl openbox python3-xlib libfaketime dbus-daemon python3-dbus python3-gi)
test_pkgs+=(dbus at-spi2-core python3-pyatspi gir1.2-atspi-2.0) # a screen reader's bus and client
# The real screen reader, its speech into a sink that plays nowhere, the
# Japanese locale it speaks in (built by the test from the locales' sources),
# and nss_wrapper, which names the test's own user to D-Bus.
test_pkgs+=(orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng pulseaudio locales
  libnss-wrapper)
# The benchmark drives the real program under Xvfb, from a Python driver.
bench_pkgs=(xvfb xauth x11-utils xdotool python3)

want=("${build_pkgs[@]}")
case "${1:-run}" in
run) ;;
test) want+=("${bench_build_pkgs[@]}" "${test_pkgs[@]}") ;;
bench) want+=("${bench_build_pkgs[@]}" "${bench_pkgs[@]}") ;;
*)
  echo "usage: scripts/deps.sh run|test|bench" >&2
  exit 2
  ;;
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
