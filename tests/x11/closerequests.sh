#!/usr/bin/env bash
# Real windows under a window manager (openbox) on a private Xvfb: every
# screen, and the game screen in each of its states, gets a close request in
# each way a child can send one. Closing a screen leads back to the title
# screen alone; closing the title screen ends the program, with status 0. A
# program that lives on always shows a window. Each way runs on an X server
# of its own, all at once.
# Usage: closerequests.sh PROGRAM [WAY...], ways: wmctrl altf4 delete.
set -euo pipefail
shopt -s inherit_errexit
program=$1
shift
ways=("$@")
[ ${#ways[@]} -gt 0 ] || ways=(wmctrl altf4 delete)
. "$(dirname "$0")/program.sh"

fail() {
    echo "FAIL ($way, $step): $*" >&2
    exit 1
}

# The program's clock runs ten times as fast, so that a flight takes a second
# and the close request can still be sent while it flies or the ball drops;
# what the program does stays the same. The clock is read from a file, so
# that a leg that only waits for whole questions can run it faster still.
faketime=$(dpkg -L libfaketime | grep '/libfaketimeMT\.so\.1$')
launch() {
    clock_speed 10
    start_program FAKETIME_TIMESTAMP_FILE="$scratch/clock" FAKETIME_NO_CACHE=1 FAKETIME_XRESET=1 \
        LD_PRELOAD="$faketime"
}
# From now on the program's clock runs this many times as fast, going on
# from the time it reads now.
clock_speed() { echo "+0 x$1" >"$scratch/clock"; }

# The program's viewable windows, one a line: ID NAME WxH+X+Y.
screens() { probe screens "$pid"; }
title() { wait_screen "ぽのりか" 301; }
game() { wait_screen "ぽのりか" 788; }
howto() { wait_screen "あそびかた" 504; }

# (--sync would wait for ever when the pointer is already there.)
click() { xdotool mousemove "$1" "$2" click 1; }
# The menu bar's items, found by their captions on the title screen's top row.
menu() {
    local found id x y items item dx dy
    found=$(title)
    read -r id x y <<<"$found"
    items=$(probe menu "$id")
    [ "$(wc -l <<<"$items")" -eq 3 ] || fail "the menu bar shows no three items: $items"
    case $1 in
    あそびかた) item=1 ;;
    はじめる) item=2 ;;
    esac
    read -r dx dy < <(sed -n "${item}p" <<<"$items")
    click $((x + dx)) $((y + dy))
}
start() {
    local found x y
    found=$(game)
    read -r _ x y <<<"$found"
    click $((x + 277)) $((y + 399))
}

# Alt+F4 closes the window that has the focus: the one asked for, first.
focus() {
    for _ in $(seq 50); do
        [ "$(xdotool getwindowfocus 2>/dev/null)" = "$(($1))" ] && return 0
        timeout 5 xdotool windowactivate "$1" 2>/dev/null || true
        sleep 0.1
    done
    fail "the window $1 never had the focus"
}

request_close() {
    case $way in
    wmctrl) wmctrl -i -c "$1" ;;
    altf4)
        focus "$1"
        xdotool key --clearmodifiers alt+F4
        ;;
    delete) probe close "$1" ;;
    esac
}

# After a close request: the title screen alone, or the program ended with
# status 0, and it stays so. A live program without a window for a second
# fails.
expect() {
    local wanted=$1 shown empty=0 rc
    for _ in $(seq 200); do
        if ! alive; then
            [ "$wanted" = ended ] || fail "the program ended"
            rc=0
            wait "$pid" || rc=$?
            pid=
            [ "$rc" -eq 0 ] || fail "the program ended with status $rc: $(tail -n 40 "$scratch/program.log")"
            return 0
        fi
        shown=$(screens)
        if [ -z "$shown" ]; then
            # Between hiding one screen and showing the next, a moment at most.
            empty=$((empty + 1))
            [ $empty -lt 20 ] || fail "the program lives on with no window"
        else
            empty=0
            if [ "$wanted" = title ] && [ "$(wc -l <<<"$shown")" -eq 1 ] &&
                [ -n "$(find_screen "ぽのりか" 301)" ]; then
                sleep 0.3
                [ "$(screens)" = "$shown" ] || fail "the title screen did not stay alone: $(screens | tr '\n' ';')"
                return 0
            fi
        fi
        sleep 0.05
    done
    fail "expected $wanted; shown: $(screens | tr '\n' ';')"
}

# Shows the game screen in the state given and prints its window.
reach() {
    local found id shown
    menu はじめる
    found=$(game)
    read -r id _ <<<"$found"
    probe wait "$id" Ready 10 >/dev/null || fail "a new game is not Ready"
    case $1 in
    Flying | Bonus)
        start
        probe wait "$id" "$1" 10 >/dev/null || fail "no $1 after Start"
        ;;
    Finished)
        # Twenty questions by Start alone, as fast as the program draws them.
        clock_speed 100
        shown=$(probe play "$id" 60) || fail "the game did not finish"
        [ "$shown" -eq 20 ] || fail "the game finished after $shown questions, not 20"
        ;;
    esac
    echo "$id"
}

# One way, from the program's start to its end, on an X server of its own.
run_way() {
    way=$1
    step="starting"
    start_xvfb
    start_run
    start_openbox "$scratch" || fail "no window manager"
    # The first key from xdotool changes the keyboard map the server reports;
    # openbox then reloads its key bindings and misses any key meanwhile. So
    # a key that does nothing goes first.
    xdotool key shift
    sleep 0.5

    local started=$SECONDS found id state
    step=title
    launch
    title >/dev/null

    step=how-to-play
    menu あそびかた
    found=$(howto)
    read -r id _ <<<"$found"
    request_close "$id"
    expect title

    for state in Ready Flying Bonus Finished; do
        step="game screen, $state"
        id=$(reach "$state")
        request_close "$id"
        expect title
    done

    step="title, to end"
    found=$(title)
    read -r id _ <<<"$found"
    request_close "$id"
    expect ended
    echo "ok: $way closes the how-to-play screen, the game screen in Ready, Flying, Bonus" \
        "and Finished, and the title screen ($((SECONDS - started)) s)"
}

run_in_parallel run_way "${ways[@]}"
