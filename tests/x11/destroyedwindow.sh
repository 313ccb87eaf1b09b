#!/usr/bin/env bash
# A shown window destroyed from outside, as `xdotool windowclose` does with
# an X DestroyWindow, ends the program with status 1 and one line saying so:
# the title, the how-to-play and the game screen, each with a window manager
# and without, on X servers of their own, all at once.
# Usage: destroyedwindow.sh PROGRAM
set -euo pipefail
shopt -s inherit_errexit
program=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb.sh"

probe() { /usr/bin/python3 "$here/xprobe.py" "$@"; }
fail() {
    echo "FAIL ($run): $*" >&2
    exit 1
}
alive() { [ -e "/proc/$pid" ] && ! grep -q '^State:[[:space:]]*Z' "/proc/$pid/status" 2>/dev/null; }
find_screen() {
    probe screens "$pid" | awk -v n="$1" -v w="$2" '$2 == n && index($3, w "x") == 1 {
        split($3, g, /[x+]/); print $1, g[3], g[4]; exit }'
}
wait_screen() {
    local found
    for _ in $(seq 200); do
        found=$(find_screen "$1" "$2")
        [ -n "$found" ] && { echo "$found"; return 0; }
        alive || fail "the program ended: $(tail -n 20 "$scratch/program.log")"
        sleep 0.05
    done
    fail "the $1 ($2 wide) screen did not appear"
}
# Clicks a command of the title's menu bar: 1 how to play, 2 start.
choose() {
    local id x y dx dy
    read -r id x y < <(wait_screen "ぽのりか" 301)
    read -r dx dy < <(probe menu "$id" | sed -n "$1p")
    xdotool mousemove $((x + dx)) $((y + dy)) click 1
}

# One screen destroyed: "title", "howtoplay" or "game", then ":bare" for no
# window manager.
run_one() {
    run=$1
    local screen=${1%%:*} id status
    start_xvfb
    scratch=$(mktemp -d)
    pid=
    cleanup() {
        [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
        [ -z "${WM_PID:-}" ] || kill "$WM_PID" 2>/dev/null || true
        kill "$XVFB_PID" 2>/dev/null || true
        wait 2>/dev/null || true
        rm -rf "$scratch"
    }
    trap cleanup EXIT
    [[ $run == *:bare ]] || start_openbox "$scratch" || fail "no window manager"
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
        "$program" 2>"$scratch/program.log" &
    pid=$!
    case $screen in
    title) read -r id _ < <(wait_screen "ぽのりか" 301) ;;
    howtoplay)
        choose 1
        read -r id _ < <(wait_screen "あそびかた" 504)
        ;;
    game)
        choose 2
        read -r id _ < <(wait_screen "ぽのりか" 788)
        probe wait "$id" Ready 10 >/dev/null || fail "a new game is not Ready"
        ;;
    esac
    xdotool windowclose "$id"
    for _ in $(seq 100); do
        alive || break
        sleep 0.05
    done
    alive && fail "the program lives on: $(probe screens "$pid" | tr '\n' ';')"
    status=0
    wait "$pid" || status=$?
    pid=
    [ "$status" -eq 1 ] || fail "the program ended with status $status, not 1"
    grep -q '^ponorika: the game.s window was destroyed from outside; the game ends$' \
        "$scratch/program.log" || fail "no line said why: $(cat "$scratch/program.log")"
    echo "ok: $run destroyed from outside ends the program"
}

run_in_parallel run_one title title:bare howtoplay howtoplay:bare game game:bare
