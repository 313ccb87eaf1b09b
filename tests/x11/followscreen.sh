#!/usr/bin/env bash
# The screens follow the monitors they are on, under a window manager, on an
# X server whose outputs change as a player's do: one that shrinks while the
# game is shown (also in full screen), the right one of two unplugged, every
# monitor turned off and on again, a start with none at all, a window the
# player moved, and the title shown a second time after it had to be moved. After each change every
# window lies wholly on the screen and is usable there, and where the screen
# has room again it is back at its layout's place and size, or where the
# player put it. Each case runs on
# a dummy X server of its own, all at once.
# Usage: followscreen.sh PROGRAM [CASE...]
set -euo pipefail
shopt -s inherit_errexit
program=$1
shift
cases=("$@")
[ ${#cases[@]} -gt 0 ] || cases=(shrink fullscreen unplug monitors-off start-without-monitor
    player-moved second-showing)
. "$(dirname "$0")/program.sh"

fail() {
    echo "FAIL ($case): $*" >&2
    exit 1
}

# The layouts at scale 1: place of the frame and size of the inside.
title_layout="301x322+76+120"
game_layout="788x474+4+94"

# The program's viewable window of the given name: ID WIDTH HEIGHT X Y (the
# inside).
shown() {
    probe screens "$pid" | awk -v n="$1" '$2 == n {
        split($3, g, /[x+]/); print $1, g[1], g[2], g[3], g[4]; exit }'
}

# Waits until the window of this name satisfies the check given, called as
# CHECK ID WIDTH HEIGHT X Y, and leaves it in id, w, h, x, y.
wait_until() {
    local name=$1 check=$2 what=$3 found
    for _ in $(seq 100); do
        found=$(shown "$name")
        if [ -n "$found" ]; then
            read -r id w h x y <<<"$found"
            "$check" "$id" "$w" "$h" "$x" "$y" 2>/dev/null && return 0
        fi
        alive || fail "the program ended: $(tail -n 20 "$scratch/program.log")"
        sleep 0.1
    done
    fail "the $name window is not $what: $(probe screens "$pid" | tr '\n' ';')," \
        "screen $(screen_size), frame $(probe frame "${id:-0}" 2>/dev/null || true)"
}

screen_size() { xwininfo -root | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }'; }

# The window, frame and all, lies wholly on the monitors that are on.
on_screen() {
    local left right top bottom mw mh
    read -r left right top bottom < <(probe frame "$1")
    [ "$left$right$top$bottom" != 0000 ] || [ "$name_framed" = no ] || return 1
    read -r mw mh < <(xrandr | awk '/ connected.* [0-9]+x[0-9]+\+/ {
        for (i = 1; i <= NF; ++i) if ($i ~ /^[0-9]+x[0-9]+\+/) { split($i, g, /[x+]/)
            if (g[1] + g[3] > w) w = g[1] + g[3]; if (g[2] + g[4] > h) h = g[2] + g[4] } }
        END { print w, h }')
    [ $(($4 - left)) -ge 0 ] && [ $(($5 - top)) -ge 0 ] &&
        [ $(($4 + $2 + right)) -le "$mw" ] && [ $(($5 + $3 + bottom)) -le "$mh" ]
}

# The window stands at its layout's place, its inside at the layout's size.
at_layout() {
    local left top
    read -r left _ top _ < <(probe frame "$1")
    [ "$2x$3+$(($4 - left))+$(($5 - top))" = "$layout" ]
}

# The title is the first window the program shows; the game is any other.
first_shown() { title_id=$1; }
game_on_screen() { [ "$1" != "$title_id" ] && name_framed=yes on_screen "$@"; }
title_on_screen() { [ "$1" = "$title_id" ] && name_framed=no on_screen "$@"; }
game_at_layout() { [ "$1" != "$title_id" ] && layout=$game_layout at_layout "$@"; }
title_at_layout() { [ "$1" = "$title_id" ] && layout=$title_layout at_layout "$@"; }
full_screen() { [ "$2x$3+$4+$5" = "$(screen_size)+0+0" ]; }

# A point of the game's layout, in pixels at scale 1, on the screen, as the
# view scales the layout into the window's inside and centres it: X Y.
game_point() {
    awk -v w="$w" -v h="$h" -v x="$x" -v y="$y" -v px="$1" -v py="$2" 'BEGIN {
        k = w / 788; if (h / 474 < k) k = h / 474
        printf "%d %d\n", x + (w - k * 788) / 2 + k * px, y + (h - k * 474) / 2 + k * py }'
}

# The return label is drawn where the scaled layout puts it, and a click on
# it there brings the title back.
return_to_title() {
    local rx ry
    read -r rx ry < <(game_point 44 431)
    [ "$(probe pixel "$id" $((rx - x)) $((ry - y)))" = 800080 ] ||
        fail "the return label is not drawn where the scaled layout puts it"
    read -r rx ry < <(game_point 119 431)
    xdotool mousemove "$rx" "$ry" click 1
    wait_until "ぽのりか" title_on_screen "back, and wholly on the screen"
}

# Opens the game from the title's menu, wholly on the screen.
open_game() {
    local mx my
    read -r mx my < <(probe menu "$id" "$menu_scale" | sed -n 2p)
    xdotool mousemove $((x + mx)) $((y + my)) click 1
    wait_until "ぽのりか" game_on_screen "shown"
}

run_case() {
    case=$1
    start_run
    local modes=(1920x1080 640x480) scale=1
    menu_scale=1
    [ "$case" != second-showing ] || modes=(800x600) scale=1.5 menu_scale=2
    start_xorg_dummy "$scratch" "${modes[@]}" || fail "no dummy X server"
    start_openbox "$scratch" || fail "no window manager"
    [ "$case" != start-without-monitor ] || xrandr --output DUMMY0 --off
    start_program QT_SCALE_FACTOR="$scale"
    wait_until "ぽのりか" first_shown "shown"

    case $case in
    shrink)
        wait_until "ぽのりか" title_at_layout "at its layout's place"
        open_game
        game_at_layout "$id" "$w" "$h" "$x" "$y" || fail "the game is not at its layout: $w x $h"
        xrandr --output DUMMY0 --mode 640x480
        wait_until "ぽのりか" game_on_screen "wholly on the 640x480 screen"
        echo "shrunk: ${w}x$h+$x+$y" >&2
        xrandr --output DUMMY0 --mode 1920x1080
        wait_until "ぽのりか" game_at_layout "back at its layout's place and size"
        xrandr --output DUMMY0 --mode 640x480
        wait_until "ぽのりか" game_on_screen "wholly on the 640x480 screen again"
        return_to_title
        ;;
    fullscreen)
        wait_until "ぽのりか" title_at_layout "at its layout's place"
        open_game
        xdotool windowactivate --sync "$id" key F11
        wait_until "ぽのりか" full_screen "in full screen"
        xrandr --output DUMMY0 --mode 640x480
        wait_until "ぽのりか" full_screen "in full screen on the smaller screen"
        xdotool key F11
        wait_until "ぽのりか" game_on_screen "wholly on the screen after full screen"
        return_to_title
        ;;
    unplug)
        xrandr --output DUMMY1 --mode 1920x1080 --right-of DUMMY0
        wait_until "ぽのりか" title_at_layout "at its layout's place"
        open_game
        xdotool windowmove "$id" 3000 500
        wait_until "ぽのりか" on_right "moved onto the right monitor"
        xrandr --output DUMMY1 --off
        wait_until "ぽのりか" game_on_screen "wholly on the monitor left"
        return_to_title
        ;;
    monitors-off)
        wait_until "ぽのりか" title_at_layout "at its layout's place"
        open_game
        xrandr --output DUMMY0 --off
        sleep 1
        xrandr --output DUMMY0 --mode 1920x1080
        wait_until "ぽのりか" game_at_layout "back at its layout's place and size"
        return_to_title
        xrandr --output DUMMY0 --off
        sleep 1
        xrandr --output DUMMY0 --mode 1920x1080
        wait_until "ぽのりか" title_at_layout "back at its layout's place and size"
        [ "$(probe menu "$id" | wc -l)" -eq 3 ] || fail "the title's menu bar shows no three commands"
        ;;
    start-without-monitor)
        xrandr --output DUMMY0 --mode 1920x1080
        wait_until "ぽのりか" title_at_layout "at its layout's place once a monitor is on"
        open_game
        return_to_title
        ;;
    player-moved)
        # Where the player moved the window is where it is wanted: after a
        # smaller screen, and when it is shown again.
        wait_until "ぽのりか" title_at_layout "at its layout's place"
        open_game
        xdotool windowmove "$id" 300 200
        wait_until "ぽのりか" moved "moved by the player"
        moved_to="${w}x$h+$x+$y"
        xrandr --output DUMMY0 --mode 640x480
        wait_until "ぽのりか" game_on_screen "wholly on the 640x480 screen"
        xrandr --output DUMMY0 --mode 1920x1080
        wait_until "ぽのりか" where_moved "back where the player moved it, $moved_to"
        return_to_title
        open_game
        wait_until "ぽのりか" where_moved "shown again where the player moved it, $moved_to"
        ;;
    second-showing)
        # At scale 1.5 the title's layout reaches below the 800x600 screen.
        wait_until "ぽのりか" title_on_screen "wholly on the screen"
        local first="${w}x$h+$x+$y"
        echo "title first: $first" >&2
        [ "$y" -lt 180 ] || fail "the title was not moved up: $first"
        local mx my
        read -r mx my < <(probe menu "$id" "$menu_scale" | sed -n 1p)
        xdotool mousemove $((x + mx)) $((y + my)) click 1
        wait_until "あそびかた" howto_on_screen "shown"
        # Enter does what its OK label does; the window is gone after it.
        xdotool windowactivate --sync "$id" key Return 2>/dev/null || true
        wait_until "ぽのりか" title_on_screen "back, and wholly on the screen"
        [ "${w}x$h+$x+$y" = "$first" ] || fail "the title came back at ${w}x$h+$x+$y, not $first"
        ;;
    esac
    echo "ok: $case"
}
moved() { [ "$1" != "$title_id" ] && [ "$4" -gt 200 ] && game_on_screen "$@"; }
where_moved() { [ "$1" != "$title_id" ] && [ "$2x$3+$4+$5" = "$moved_to" ]; }
howto_on_screen() { name_framed=yes on_screen "$@"; }
on_right() { [ "$4" -ge 1920 ] && game_on_screen "$@"; }

run_in_parallel run_case "${cases[@]}"
