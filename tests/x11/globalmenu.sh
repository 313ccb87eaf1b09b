#!/usr/bin/env bash
# A desktop whose panel offers a global menu, on a private session bus and a
# private Xvfb: the title screen still draws its menu bar in its own window,
# 301 px wide with 299 px of inside below the bar, and its three commands
# work: the how-to-play screen opens and its OK leads back, the game screen
# opens and its return label leads back, and "おわる" ends the program.
set -euo pipefail
shopt -s inherit_errexit
program=$1
. "$(dirname "$0")/program.sh"

fail() {
    echo "FAIL: $*" >&2
    [ ! -s "$scratch/registrar.log" ] || echo "registrar: $(cat "$scratch/registrar.log")" >&2
    exit 1
}

start_xvfb
start_run
cleanup() {
    [ -z "${registrar:-}" ] || kill "$registrar" 2>/dev/null || true
    [ -z "${bus:-}" ] || kill "$bus" 2>/dev/null || true
    stop_run
}
trap cleanup EXIT

# A session bus of the test's own, with the stand-in panel on it.
mkfifo "$scratch/address"
dbus-daemon --session --nofork --print-address=3 3>"$scratch/address" >/dev/null 2>&1 &
bus=$!
read -r DBUS_SESSION_BUS_ADDRESS <"$scratch/address"
export DBUS_SESSION_BUS_ADDRESS
/usr/bin/python3 "$x11_tests/menuregistrar.py" >"$scratch/registrar.log" 2>&1 &
registrar=$!
for _ in $(seq 100); do
    grep -qx ready "$scratch/registrar.log" && break
    kill -0 "$registrar" 2>/dev/null || fail "the stand-in registrar did not start"
    sleep 0.1
done
grep -qx ready "$scratch/registrar.log" || fail "the stand-in registrar never got its name"

start_program

# The window of a screen, by its name and width: ID X Y HEIGHT.
wait_window() {
    local found
    for _ in $(seq 200); do
        found=$(probe screens "$pid" | awk -v n="$1" -v w="$2" '$2 == n && index($3, w "x") == 1 {
            split($3, g, /[x+]/); print $1, g[3], g[4], g[2]; exit }')
        [ -n "$found" ] && { echo "$found"; return 0; }
        alive || fail "the program ended: $(tail -n 40 "$scratch/program.log")"
        sleep 0.05
    done
    fail "the $1 screen ($2 wide) did not appear; shown: $(probe screens "$pid" | tr '\n' ';')"
}
click() { xdotool mousemove "$1" "$2" click 1; }
# Clicks the menu command in the given place of the title's menu bar.
command() {
    local id x y items dx dy
    read -r id x y _ < <(wait_window "ぽのりか" 301)
    items=$(probe menu "$id")
    [ "$(wc -l <<<"$items")" -eq 3 ] || fail "the title's menu bar shows no three commands: $items"
    read -r dx dy < <(sed -n "$1p" <<<"$items")
    click $((x + dx)) $((y + dy))
}

read -r _ x y height < <(wait_window "ぽのりか" 301)
echo "title window: 301x$height+$x+$y"
[ "$height" -gt 299 ] || fail "the title window is $height px high: no menu bar above its 299 px"

# あそびかた, then its OK label, わかりました (centre of Label5).
command 1
read -r _ x y _ < <(wait_window "あそびかた" 504)
click $((x + 210)) $((y + 203))
wait_window "ぽのりか" 301 >/dev/null

# はじめる, then the return label, はじめに　もどる (centre of lblowari).
command 2
read -r id x y _ < <(wait_window "ぽのりか" 788)
probe wait "$id" Ready 10 >/dev/null || fail "the game screen shows no new game"
click $((x + 119)) $((y + 431))
wait_window "ぽのりか" 301 >/dev/null

# おわる ends the program, with status 0.
command 3
for _ in $(seq 100); do
    alive || break
    sleep 0.05
done
alive && fail "おわる did not end the program"
rc=0
wait "$pid" || rc=$?
pid=
[ "$rc" -eq 0 ] || fail "the program ended with status $rc: $(tail -n 40 "$scratch/program.log")"
echo "ok: the title's menu bar stays in its window, and あそびかた, はじめる and おわる work"
