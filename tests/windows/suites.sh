#!/usr/bin/env bash
# Runs the cross-built Qt Test suites of a Windows build tree under Wine, on
# Qt's offscreen platform and on the windows platform, which Wine draws on a
# private Xvfb, in a Wine prefix of their own.
# Usage: suites.sh BUILD_TREE QT_PREFIX [CTEST_ARGUMENT...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tree=$(realpath "$1")
qt=$(realpath "$2")
shift 2
source "$here/../x11/xvfb.sh"
start_xvfb 1280x1024

# No offer to fetch Wine's .NET and HTML engines, which nothing here uses.
export WINEPREFIX=$tree/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml="
# The same Windows locale whatever the caller's, and Japanese output readable.
export LC_ALL=C.UTF-8
# Qt's, the compiler's and the threads' libraries, and Qt's plugins, where
# they lie on this machine; the offscreen platform reads the faces of one
# folder, where the desktop's tests find IPAPGothic.
export WINEPATH="Z:$qt/bin;Z:/usr/lib/gcc/x86_64-w64-mingw32/$(x86_64-w64-mingw32-gcc-posix -dumpversion);Z:/usr/x86_64-w64-mingw32/lib"
export QT_PLUGIN_PATH=Z:$qt/plugins
export QT_QPA_FONTDIR=Z:$tree/tests/windows/faces/IPAPGothic
if [ ! -e "$WINEPREFIX/system.reg" ]; then
  wineboot -i >/dev/null 2>&1
fi
status=0
ctest --test-dir "$tree" --output-on-failure "$@" || status=$?
wineserver -k 2>/dev/null || true
exit "$status"
