#!/usr/bin/env bash
# A shown window destroyed from outside, as `xdotool windowclose` does with
# an X DestroyWindow, ends the program with status 1 and one line saying so:
# the title, the how-to-play and the game screen, each with a window manager
# and without, on X servers of their own, all at once.
# Usage: destroyedwindow.sh PROGRAM
set -euo pipefail
shopt -s inherit_errexit
program=$1
. "$(dirname "$0")/program.sh"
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
    start_run
    [[ $run == *:bare ]] || start_openbox "$scratch" || fail "no window manager"
    start_program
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
