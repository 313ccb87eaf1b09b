#!/usr/bin/env bash
# A screen the player moved, minimised and restored from the task bar comes
# back where the player left it, under a window manager (openbox) on a
# private Xvfb: the title and the game screen, and the game screen moved
# partly past the screen's right edge, each on an X server of its own, at
# once.
# Usage: restoreplace.sh PROGRAM
set -euo pipefail
shopt -s inherit_errexit
program=$1
. "$(dirname "$0")/program.sh"
# Waits until the screen stands at X Y, and prints where it stands then.
wait_place() {
    local name=$1 width=$2 x=$3 y=$4 found=
    for _ in $(seq 100); do
        found=$(find_screen "$name" "$width")
        [ "${found#* }" = "$x $y" ] && break
        sleep 0.05
    done
    echo "${found#* }"
}

run_one() {
    run=$1
    local name=ぽのりか width=301 id x y to_x=400 to_y=300 now
    [ "$run" != game:edge ] || to_x=1000
    start_xvfb
    start_run
    start_openbox "$scratch" || fail "no window manager"
    start_program
    read -r id x y < <(wait_screen "$name" 301)
    if [ "$run" != title ]; then
        # はじめる, the menu bar's second command.
        read -r dx dy < <(probe menu "$id" | sed -n 2p)
        xdotool mousemove $((x + dx)) $((y + dy)) click 1
        width=788
        read -r id x y < <(wait_screen "$name" $width)
    fi
    # Moved by the player, as the window manager moves it: its frame.
    xdotool windowmove "$id" $to_x $to_y
    for _ in $(seq 100); do
        read -r _ x y < <(wait_screen "$name" $width)
        [ "$x" -ge $to_x ] && [ "$y" -ge $to_y ] && break
        sleep 0.05
    done
    [ "$x" -ge $to_x ] && [ "$y" -ge $to_y ] || fail "the window did not move: it stands at $x $y"
    sleep 0.3
    read -r _ x y < <(wait_screen "$name" $width)

    xdotool windowminimize "$id"
    for _ in $(seq 100); do
        [ -z "$(find_screen "$name" $width)" ] && break
        sleep 0.05
    done
    [ -z "$(find_screen "$name" $width)" ] || fail "the window was not minimised"
    sleep 0.3
    # Restored as a task bar restores it.
    wmctrl -i -a "$id"
    wait_screen "$name" $width >/dev/null
    now=$(wait_place "$name" $width "$x" "$y")
    [ "$now" = "$x $y" ] || fail "moved to $x $y, it came back at $now"
    sleep 0.5
    now=$(wait_place "$name" $width "$x" "$y")
    [ "$now" = "$x $y" ] || fail "moved to $x $y, it came back at $now and then moved"
    echo "ok: the $run screen, moved, minimised and restored, stays at $x $y"
}

run_in_parallel run_one title game game:edge
