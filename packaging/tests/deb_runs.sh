#!/usr/bin/env bash
# Installs the package with dpkg into a scratch root and starts the program
# found there under a private Xvfb: the title screen must appear, 301 px wide
# at (76,120); its height depends on the menu bar.
#
# The scratch root has its own dpkg database, seeded with this machine's
# package list, so dpkg really checks the Depends line against what is
# installed and refuses files another package owns, while the real root, its
# database and its log stay untouched.
# Usage: deb_runs.sh OUT_DIR
set -euo pipefail

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

deb=$(echo "$1"/*.deb)
[ -f "$deb" ] || fail "no package in $1"

tmp=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  wait 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT

root=$tmp/root
admin=$root/var/lib/dpkg
mkdir -p "$admin/info" "$admin/updates"
cp /var/lib/dpkg/status "$admin/status"
cp /var/lib/dpkg/info/*.list "$admin/info/"
dpkg --root="$root" --log="$tmp/dpkg.log" --install "$deb"
[ "$(dpkg-query --admindir="$admin" -W -f='${Status}' ponorika)" = "install ok installed" ] ||
  fail "dpkg did not record the package as installed"

program=$root/usr/bin/ponorika
version=$(dpkg-deb --field "$deb" Version)
[ "$("$program" --version)" = "ponorika ${version%-*}" ] ||
  fail "the installed program does not say it is version ${version%-*}"
desktops=("$root"/usr/share/applications/*.desktop)
wm_class=$(sed -n 's/^StartupWMClass=//p' "${desktops[0]}")

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do
  [ -s "$tmp/display" ] && break
  sleep 0.1
done
display=:$(head -n1 "$tmp/display")
[ "$display" != : ] || { cat "$tmp/xvfb.log"; fail "Xvfb did not start"; }

mkdir -m 700 "$tmp/runtime"
QT_QPA_PLATFORM=xcb DISPLAY=$display XDG_RUNTIME_DIR=$tmp/runtime "$program" >"$tmp/app.log" 2>&1 &
app=$!
pids+=("$app")

# xwininfo prints the UTF-8 title only in a UTF-8 locale.
export LC_ALL=C.UTF-8
window=
for _ in $(seq 150); do
  kill -0 "$app" 2>/dev/null || { cat "$tmp/app.log"; fail "the program exited"; }
  window=$(DISPLAY=$display xwininfo -root -tree | grep -F '"ぽのりか"' | grep -E ' 301x[0-9]+\+76\+120 ' || true)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || {
  DISPLAY=$display xwininfo -root -tree
  cat "$tmp/app.log"
  fail "no title screen 301 px wide at +76+120"
}
echo "title screen: $window"

# X11 desktops match the launcher to the window by its class.
class=$(DISPLAY=$display xprop -id "$(awk '{print $1}' <<<"$window")" WM_CLASS)
[[ $class == *", \"$wm_class\"" ]] || fail "window class $class does not match StartupWMClass=$wm_class"
echo "package runs: ok"
