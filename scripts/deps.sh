#!/usr/bin/env bash
# Installs the Debian packages that building, running or testing needs and
# that this machine lacks. Usage: scripts/deps.sh run|test|bench|web|windows
#   run    the game alone: what scripts/run.sh builds
#   test   the game, its tests and the benchmark programs, which the test
#          build compiles too, and the tools the tests drive
#   bench  the game and the benchmark programs, and what runs them
#   web    the web edition: Qt's source and emscripten to build Qt for
#          WebAssembly, and the host tools that make the page's pictures and face
#   windows  the Windows edition: Qt's source and MinGW-w64 to build Qt for
#          Windows, the host tools that make the pictures and the face, and NSIS
# Where there is no apt-get (Fedora, Arch and others), it installs nothing:
# it lists what is needed in words any distribution's packages go by, and
# exits with status 2.
set -euo pipefail

# Each need: the Debian package, then what it is.
build_needs=(
  "g++|a C++20 compiler: GCC 12 or Clang 14, or newer"
  "cmake|CMake 3.25 or newer"
  "ninja-build|Ninja"
  "qt6-base-dev|Qt 6.4 or newer: Core, Gui and Widgets, with their development files"
  "qt6-svg-dev|Qt 6 Svg, with its development files"
  "qt6-qpa-plugins|Qt 6's platform plugins (xcb for X11, offscreen for the tests)"
  "libgl-dev|the OpenGL development files, which Qt's Gui asks for"
  # Every build asks dpkg-buildflags for Debian's hardening where it has it,
  # and uses the compiler's own hardening flags where it has not.
  "dpkg-dev|dpkg-buildflags, where the distribution has it (optional)"
  "fonts-ipafont-gothic|a Japanese Gothic font: IPAGothic, VL Gothic or Noto Sans CJK JP"
)
# bench/frames.cpp includes valgrind/callgrind.h from the valgrind package,
# which the benchmark also runs under to count instructions.
bench_build_needs=("valgrind|Valgrind, with its headers")
# appstream-compose builds a software centre's catalogue, and reads the SVG
# icon only through librsvg2-common, which it merely recommends. The private
# session bus and the stand-in global menu need dbus-daemon and python3-dbus.
test_needs=(
  "xvfb|Xvfb, the virtual X server"
  "xauth|xauth"
  "x11-utils|the X11 utilities xprop and xwininfo"
  "desktop-file-utils|desktop-file-validate"
  "appstream|AppStream's appstreamcli"
  "appstream-compose|AppStream's compose module (appstreamcli compose)"
  "librsvg2-common|librsvg's loader of SVG images for gdk-pixbuf"
  "file|file"
  "lintian|lintian, with dpkg, for the tests of the Debian package"
  "xdotool|xdotool"
  "wmctrl|wmctrl"
  "openbox|the Openbox window manager"
  "python3-xlib|python-xlib for Python 3"
  "libfaketime|libfaketime"
  "dbus-daemon|the D-Bus daemon"
  "python3-dbus|dbus-python for Python 3"
  "python3-gi|PyGObject for Python 3"
  # A screen reader's bus and client.
  "dbus|the D-Bus tools dbus-run-session and dbus-send"
  "at-spi2-core|the AT-SPI 2 accessibility bus"
  "python3-pyatspi|pyatspi for Python 3"
  "gir1.2-atspi-2.0|AT-SPI 2's GObject introspection data"
  # An X server whose monitors xrandr resizes, turns off and on (Xvfb's
  # cannot), with gtf for its modes.
  "xserver-xorg-core|the Xorg server, with gtf"
  "xserver-xorg-video-dummy|Xorg's dummy video driver"
  "x11-xserver-utils|xrandr"
  # The captions are looked at under each Japanese face a desktop may have
  # alone, and under faces that lack the game's characters.
  "fonts-noto-cjk|the Noto Sans CJK fonts"
  "fonts-vlgothic|the VL Gothic fonts"
  "fonts-ipaexfont-gothic|the IPAex Gothic font"
  "fonts-takao-gothic|the Takao Gothic fonts"
  "fonts-droid-fallback|the Droid Sans Fallback font"
  "fonts-dejavu-core|the DejaVu fonts"
  # The real screen reader, its speech into a sink that plays nowhere, the
  # Japanese locale it speaks in (built by the test from the locales' sources),
  # and nss_wrapper, which names the test's own user to D-Bus.
  "orca|the Orca screen reader"
  "speech-dispatcher|Speech Dispatcher"
  "speech-dispatcher-espeak-ng|Speech Dispatcher's eSpeak NG module"
  "espeak-ng|eSpeak NG"
  "pulseaudio|the PulseAudio sound server"
  "locales|the GNU C library's locale sources and localedef"
  "libnss-wrapper|nss_wrapper"
)
# The benchmark drives the real program under Xvfb, from a Python driver.
bench_needs=(
  "xvfb|Xvfb, the virtual X server"
  "xauth|xauth"
  "x11-utils|the X11 utilities xprop and xwininfo"
  "xdotool|xdotool"
  "python3|Python 3"
  "python3-xlib|python-xlib for Python 3"
)

# apt-get source needs dpkg-dev and a deb-src line (scripts/web-qt.sh adds
# it); fonttools cuts the face down. A machine that builds the page in a
# Debian 13 root needs only what makes the root: the root holds the rest.
. "$(dirname "$0")/web-host.sh"
if web_builds_here; then
  web_needs=(
    "emscripten|Emscripten 3.1.56 or newer, the C++ to WebAssembly compiler"
    "python3|Python 3"
    "python3-fonttools|fontTools for Python 3"
    "brotli|brotli, which compresses the page's files as a server sends them"
    "zopfli|zopfli, which compresses them tighter for gzip (optional)"
    "optipng|optipng, which packs the page's pictures tighter (optional)"
  )
else
  web_needs=(
    "mmdebstrap|mmdebstrap, which makes the Debian 13 root the page is built in"
    "python3|Python 3"
  )
fi
# The Windows edition is cross-built with MinGW-w64 and packed by NSIS; its
# tests run it under Wine.
windows_needs=(
  "g++-mingw-w64-x86-64-posix|MinGW-w64, the C++ compiler for Windows x64, with POSIX threads"
  "nsis|NSIS, the Windows installer maker"
  "python3|Python 3"
  "python3-fonttools|fontTools for Python 3"
)
windows_test_needs=(
  "wine|Wine"
  "wine64|Wine for 64-bit Windows programs"
)
# The web tests drive Debian's chromium through npm's playwright-core, its
# Firefox ESR through puppeteer-core and WebKitGTK's MiniBrowser through
# WebKitWebDriver, the last two on a private Xvfb.
web_test_needs=(
  "chromium|the Chromium browser"
  "firefox-esr|the Firefox ESR browser"
  "webkit2gtk-driver|WebKitWebDriver, driving WebKitGTK's MiniBrowser"
  "xvfb|Xvfb, the virtual X server"
  "nodejs|Node.js 18 or newer"
  "npm|npm"
)

want=("${build_needs[@]}")
case "${1:-run}" in
run) ;;
test)
  want+=("${bench_build_needs[@]}" "${test_needs[@]}" "${web_needs[@]}" "${web_test_needs[@]}"
    "${windows_needs[@]}" "${windows_test_needs[@]}")
  ;;
bench)
  want+=("${bench_build_needs[@]}" "${bench_needs[@]}" "${web_needs[@]}" "${web_test_needs[@]}"
    "${windows_needs[@]}" "${windows_test_needs[@]}")
  ;;
web) want+=("${web_needs[@]}") ;;
windows) want+=("${windows_needs[@]}") ;;
*)
  echo "usage: scripts/deps.sh run|test|bench|web|windows" >&2
  exit 2
  ;;
esac

if ! command -v apt-get >/dev/null; then
  echo "deps: this machine has no apt-get, so nothing was installed. What '${1:-run}' needs,"
  echo "deps: to install with the machine's own package manager (dnf, pacman, zypper, brew):"
  for need in "${want[@]}"; do
    echo "  - ${need#*|}"
  done
  exit 2
fi

missing=()
for need in "${want[@]}"; do
  p=${need%%|*}
  # Another vendor's nodejs brings its own npm, and forbids Debian's.
  if [ "$p" = npm ] && command -v npm >/dev/null; then
    continue
  fi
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
  if ! command -v sudo >/dev/null; then
    echo "deps: missing Debian packages, and no sudo to install them with; as root, run:"
    echo "  apt-get install ${missing[*]}"
    exit 2
  fi
  sudo=(sudo)
fi
echo "deps: installing the missing Debian packages: ${missing[*]}"
"${sudo[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
