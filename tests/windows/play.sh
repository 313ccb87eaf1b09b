#!/usr/bin/env bash
# The Windows edition under Wine, from a Wine prefix that has no Japanese face,
# and the desktop edition, each with the same seed, played by keys alone on a
# private Xvfb under a window manager: from the title through one question to
# its score, and back to the title, which then takes keys at once and ends
# the game. Each screen is grabbed as the X server shows it, and the two
# editions' grabs are compared in their pixels.
# Usage: play.sh WINDOWS_TREE QT_PREFIX SEEDED_GAME GRABWINDOW OUT
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tree=$(realpath "$1")
qt=$(realpath "$2")
seeded=$3
grabwindow=$4
out=$5
seed=7
# Qt and Wine name a window to X in the locale's encoding as well as in UTF-8,
# and xdotool finds a window by the first: where no locale is set, every name
# here would be "????". One locale, whatever the caller's, also gives the same
# Windows locale.
export LC_ALL=C.UTF-8
. "$here/../x11/xvfb.sh"
start_xvfb 1280x1024

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
scratch=$(mktemp -d)
pid=
# Each step of the clean-up whatever the one before it found: under set -e
# a failing one would end it there.
trap 'kill $pid "${WM_PID:-}" 2>/dev/null || true; WINEPREFIX=$scratch/prefix wineserver -k 2>/dev/null || true
  kill "$XVFB_PID" 2>/dev/null || true; rm -rf "$scratch"' EXIT
start_openbox "$scratch" || fail "no window manager"
rm -rf "$out"
mkdir -p "$out/desktop" "$out/windows"

# The shown window named ぽのりか of this width.
wait_window() {
  local id
  for _ in $(seq 300); do
    for id in $(xdotool search --onlyvisible --name '^ぽのりか$' 2>/dev/null); do
      if xdotool getwindowgeometry --shell "$id" 2>/dev/null | grep -qx "WIDTH=$1"; then
        echo "$id"
        return 0
      fi
    done
    sleep 0.1
  done
  fail "no window $1 wide"
}

# Plays one question with the program started by the command given, into
# the folder given.
play() {
  local dir=$1 title game
  shift
  "$@" &
  pid=$!
  title=$(wait_window 301)
  xdotool windowactivate --sync "$title" 2>/dev/null || true
  # The first key from xdotool changes the keyboard map, which openbox takes
  # a moment to reload.
  xdotool key shift
  sleep 0.5
  QT_QPA_PLATFORM=xcb "$grabwindow" "$title" "$dir/title.png"
  xdotool key alt Right Return
  game=$(wait_window 788)
  QT_QPA_PLATFORM=xcb "$grabwindow" "$game" "$dir/ready.png"
  xdotool key Return
  # Unsteered, the balloon lands where the seed sends it, and the ball drops.
  QT_QPA_PLATFORM=xcb "$grabwindow" "$game" "$dir/scored.png"
  xdotool key Escape
  title=$(wait_window 301)
  QT_QPA_PLATFORM=xcb "$grabwindow" "$title" "$dir/back.png"
  # No click: the title has the keyboard as it comes back.
  xdotool key alt Right Right Return
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    fail "$dir: おわる chosen by keys on the title shown again did not end the game"
  fi
  wait "$pid" || fail "$dir: the game ended with status $?"
  pid=
}

# The menu bar is drawn in the style of Windows' classic look on both, its
# words hinted fully, as Qt hints them on Windows.
cat >"$scratch/hintfull.conf" <<'CONF'
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <include ignore_missing="no">/etc/fonts/fonts.conf</include>
  <match target="font"><edit name="hintstyle" mode="assign"><const>hintfull</const></edit></match>
</fontconfig>
CONF
FONTCONFIG_FILE=$scratch/hintfull.conf QT_QPA_PLATFORM=xcb \
  play "$out/desktop" "$seeded" "$seed" -style windows

# A Wine of its own that sees none of this machine's faces: its own Latin
# ones only.
export WINEPREFIX=$scratch/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml="
cat >"$scratch/nofonts.conf" <<'CONF'
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><cachedir>nofonts-cache</cachedir></fontconfig>
CONF
export FONTCONFIG_FILE=$scratch/nofonts.conf
wineboot -i >/dev/null 2>&1
# Controls that name no colour take the desktop's: Windows' are set to those
# of the desktop edition's Qt, for the same state to show the same pixels,
# with the classic look, whose colours are the ones set.
wine reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\ThemeManager' /v ThemeActive \
  /t REG_SZ /d 0 /f >/dev/null
wine reg add 'HKCU\Control Panel\Colors' /v ButtonFace /t REG_SZ /d '239 239 239' /f >/dev/null
# Read again as Wine starts anew.
wineserver -k
export WINEPATH="Z:$qt/bin;Z:/usr/lib/gcc/x86_64-w64-mingw32/$(x86_64-w64-mingw32-gcc-posix -dumpversion);Z:/usr/x86_64-w64-mingw32/lib"
export QT_PLUGIN_PATH=Z:$qt/plugins
# The game chooses its platform itself, which Wine puts on X.
unset QT_QPA_PLATFORM
play "$out/windows" bash "$here/wine.sh" "$tree/ponorika-seeded.exe" "$seed"

QT_QPA_PLATFORM=offscreen "$grabwindow" --compare "$out/desktop" "$out/windows" ||
  fail "the Windows edition's screens differ from the desktop's (grabs in $out)"
echo "every screen under Wine is the desktop's"
