#!/usr/bin/env bash
# The program on a terminal: --help and --version answer and exit 0 whether or
# not there is a display; a start that cannot open a window ends at once with
# one line saying what to do and status 1, instead of Qt's abort or a crash;
# and a start with something Qt cannot use, where the game can still be
# shown, shows it with at most one line about what was ignored.
# Usage: commandline.sh PROGRAM VERSION
set -euo pipefail
program=$1
version=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/x11/xvfb.sh"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# Qt warns on stderr about a missing runtime directory.
mkdir -m 700 "$tmp/runtime"

# An X display number with no server behind it.
dead=900
while [ -e "/tmp/.X11-unix/X$dead" ] || [ -e "/tmp/.X$dead-lock" ]; do dead=$((dead + 1)); done

start=(ponorika: cannot open the game\'s window:)
for_x="(set DISPLAY to a running X server, or start the game from the desktop)"
for_wayland="(install qt6-wayland, or set DISPLAY to a running X server)"
ignored="is ignored: a scale factor is a number above 0"
no_display="ponorika: no display to open the game on (neither DISPLAY nor WAYLAND_DISPLAY is set)"

# Each case: name | environment | arguments | status | stdout's first line | stderr
# The environment is the assignments given and no way to a display server
# else; "@X" is a private Xvfb. Status "runs" is a start that shows the title
# screen and keeps running.
cases=(
  "help without a display||--help|0|Usage: ponorika [--help] [--version]|"
  "version without a display||--version|0|ponorika $version|"
  "help with a display|QT_QPA_PLATFORM=offscreen|--help|0|Usage: ponorika [--help] [--version]|"
  "version among other arguments|QT_QPA_PLATFORM=offscreen|-foo --version --help|0|ponorika $version|"
  "no display|||1||$no_display"
  "no display, unknown arguments ignored||--bogus -h|1||$no_display"
  "an X display that does not answer|DISPLAY=:$dead||1||${start[*]} the X display :$dead does not answer $for_x"
  "DISPLAY that names no display|DISPLAY=nowhere||1||${start[*]} the X display nowhere does not answer $for_x"
  "a platform with no screen|QT_QPA_PLATFORM=linuxfb:fb=$tmp/none||1||ponorika: Qt's \"linuxfb\" platform has no screen to show the game on (start the game from the desktop, with QT_QPA_PLATFORM unset)"
  "plain start|DISPLAY=@X||runs||"
  "-reverse|DISPLAY=@X|-reverse|runs||"
  "scale factor 0|DISPLAY=@X QT_SCALE_FACTOR=0||runs||ponorika: QT_SCALE_FACTOR=0 $ignored"
  "scale factor -2|DISPLAY=@X QT_SCALE_FACTOR=-2||runs||ponorika: QT_SCALE_FACTOR=-2 $ignored"
)
# Where Qt's Wayland plugin is installed it would try to reach the compositor.
if ! ls /usr/lib/*/qt6/plugins/platforms/libqwayland* >/dev/null 2>&1; then
  cases+=(
    "Wayland without its plugin|WAYLAND_DISPLAY=wayland-0||1||${start[*]} Qt's Wayland plugin is not installed and no X display is set $for_wayland"
    "Wayland without its plugin, beside an X display|WAYLAND_DISPLAY=wayland-0 DISPLAY=@X||runs||"
  )
else
  echo "Wayland without its plugin: not tried, qt6-wayland is installed"
fi

start_xvfb
x_display=$DISPLAY
unset DISPLAY QT_QPA_PLATFORM

for case in "${cases[@]}"; do
  IFS='|' read -r name environment arguments want_status want_out want_err <<<"$case"
  # Newer Qt warns on stderr where the locale is not UTF-8: every case runs
  # in one, whatever the shell's.
  env=(env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u QT_QPA_PLATFORM -u QT_SCALE_FACTOR
    -u XDG_SESSION_TYPE -u LANGUAGE -u LC_ALL LANG=C.UTF-8 XDG_RUNTIME_DIR="$tmp/runtime")
  read -ra assignments <<<"${environment//@X/$x_display}"
  env+=("${assignments[@]}")
  read -ra args <<<"$arguments"
  status=0
  if [ "$want_status" = runs ]; then
    "${env[@]}" "$program" "${args[@]}" >"$tmp/out" 2>"$tmp/err" &
    pid=$!
    # The title screen, as ID NAME GEOMETRY, once it is mapped. A first start
    # on a new machine may wait for the font cache to be built.
    found=
    for _ in $(seq 300); do
      found=$(DISPLAY=$x_display /usr/bin/python3 "$here/x11/xprobe.py" screens "$pid")
      [ -z "$found" ] || break
      sleep 0.1
    done
    [ -n "$found" ] || { cat "$tmp/err"; fail "$name: no title screen"; }
    # Grabbed once two grabs in a row agree: the first paint may still come.
    : >"$tmp/$name.png"
    for _ in $(seq 40); do
      sleep 0.1
      DISPLAY=$x_display /usr/bin/python3 "$here/x11/xprobe.py" png \
        "$(awk '{ print $1 }' <<<"$found")" "$tmp/grab.png"
      cmp -s "$tmp/grab.png" "$tmp/$name.png" && break
      mv "$tmp/grab.png" "$tmp/$name.png"
    done
    kill "$pid"
    wait "$pid" 2>/dev/null || true
  else
    timeout 20 "${env[@]}" "$program" "${args[@]}" >"$tmp/out" 2>"$tmp/err" || status=$?
    [ "$status" -eq "$want_status" ] ||
      { cat "$tmp/out" "$tmp/err"; fail "$name: status $status, not $want_status"; }
  fi
  if [ -n "$want_out" ]; then
    [ "$(head -n1 "$tmp/out")" = "$want_out" ] ||
      { cat "$tmp/out"; fail "$name: stdout does not start with '$want_out'"; }
  else
    [ ! -s "$tmp/out" ] || { cat "$tmp/out"; fail "$name: printed on stdout"; }
  fi
  # Exactly the one line, or nothing: nothing of Qt's own reaches the terminal.
  want_lines=0
  [ -z "$want_err" ] || want_lines=1
  if [ "$(cat "$tmp/err")" != "$want_err" ] || [ "$(wc -l <"$tmp/err")" -ne "$want_lines" ]; then
    cat "$tmp/err"
    fail "$name: stderr is not '$want_err'"
  fi
  echo "ok: $name"
done

# Mirrored, the title's menu bar would run from the right.
cmp -s "$tmp/plain start.png" "$tmp/-reverse.png" ||
  fail "-reverse changed the title screen's pixels"
echo "ok: -reverse draws the title screen as a plain start does"
