#!/usr/bin/env bash
# Every screen on real X under a window manager (openbox, so that windows
# have frames), on screens of several sizes and scales, and on a bare X
# server with no window manager at all: each window, frame and all, lies
# wholly on the screen, and where the layout's place and size fit (with a
# scaled pixel to spare), they are the layout's exactly. On each screen the
# program stays usable: its controls are drawn where the scaled layout puts
# them, and clicking them there leads through all three screens and ends the
# program. Each case runs on an X server of its own, all at once.
# Usage: fitscreens.sh PROGRAM [WIDTHxHEIGHT@SCALE[:bare]...], bare for no
# window manager.
set -euo pipefail
shopt -s inherit_errexit
program=$1
shift
cases=("$@")
[ ${#cases[@]} -gt 0 ] || cases=(640x480@1 800x600@1 1024x768@1 1280x1024@2 1280x1024@3
    1280x1024@4 3840x2160@1 3840x2160@4 1280x1024@1:bare)
. "$(dirname "$0")/program.sh"

fail() {
    echo "FAIL ($case, $step): $*" >&2
    exit 1
}

# The layouts in pixels at scale 1: place, and inside below any menu bar.
title_layout=(76 120 301 299)
howto_layout=(77 101 504 228)
game_layout=(4 94 788 474)

# Waits for the one window the program shows, of the given name and not the
# window given, and prints ID WIDTH HEIGHT X Y.
wait_shown() {
    local name=$1 other=${2:-} found
    for _ in $(seq 200); do
        found=$(probe screens "$pid" | awk -v n="$name" -v o="$other" '$2 == n && $1 != o {
            split($3, g, /[x+]/); print $1, g[1], g[2], g[3], g[4]; exit }')
        [ -n "$found" ] && { echo "$found"; return 0; }
        alive || fail "the program ended: $(tail -n 40 "$scratch/program.log")"
        sleep 0.05
    done
    fail "no $name screen appeared; shown: $(probe screens "$pid" | tr '\n' ';')"
}

# Checks a window against its layout and prints how the layout is shown in
# it: the menu bar's height, where the scaled layout begins below it, and the
# screen pixels to a layout pixel: MENU LEFT TOP FACTOR.
check_window() {
    local label=$1 id=$2 width=$3 height=$4 x=$5 y=$6
    local -n layout=$7
    local left right top bottom menu px py iw ih
    read -r left right top bottom < <(probe frame "$id")
    menu=0
    # The title's inside begins where its grey background does.
    if [ "$label" = title ]; then
        menu=$(probe top "$id" C0C0C0)
        [ "$menu" -gt 0 ] || fail "the title window has no menu bar above its inside"
    fi
    echo "$label: inside ${width}x$height+$x+$y, frame $left $right $top $bottom, menu bar $menu" >&2
    [ $((x - left)) -ge 0 ] && [ $((y - top)) -ge 0 ] &&
        [ $((x + width + right)) -le "$screen_width" ] &&
        [ $((y + height + bottom)) -le "$screen_height" ] ||
        fail "the $label window is not wholly on the ${screen_width}x$screen_height screen"
    px=$((layout[0] * scale)) py=$((layout[1] * scale))
    iw=$((layout[2] * scale)) ih=$((layout[3] * scale + menu))
    # A window that fits is left alone. One moved the other way is placed in
    # scaled pixels, and a frame's border finer than one may shift it by less.
    shift=0
    fits $px $((iw + left + right)) "$screen_width" && fits $py $((ih + top + bottom)) \
        "$screen_height" || shift=$((spare > 0 ? spare - 1 : 0))
    check_axis "$label" across "$x" "$width" "$left" "$right" $px $iw "$screen_width"
    check_axis "$label" down "$y" "$height" "$top" "$bottom" $py $ih "$screen_height"
    awk -v w="$width" -v h="$((height - menu))" -v lw="${layout[2]}" -v lh="${layout[3]}" \
        -v m="$menu" 'BEGIN { k = w / lw; if (h / lh < k) k = h / lh
        print m, (w - k * lw) / 2, m + (h - k * lh) / 2, k }'
}

# Whether an extent of the layout fits on the screen with a scaled pixel to
# spare: START LENGTH SCREEN.
fits() { [ "$1" -ge $spare ] && [ $(($1 + $2)) -le $(($3 - spare)) ]; }

# One way across a window: where the layout's extent fits on the screen, the
# window's is the layout's exactly; where it does not, the window was moved,
# or made smaller, only as far as it takes: its frame reaches the screen's far
# edge, and its near edge if smaller.
check_axis() {
    local label=$1 way=$2 at=$3 length=$4 before=$5 after=$6 want_at=$7 want_length=$8
    local screen=$9 start=$(($3 - $5))
    local end=$((start + length + before + after))
    if fits "$want_at" $((want_length + before + after)) "$screen"; then
        [ "$length" -eq "$want_length" ] && [ $((start - want_at)) -le $shift ] &&
            [ $((want_at - start)) -le $shift ] ||
            fail "the $label layout fits $way, but the window's frame starts at $start" \
                "and its inside is $length long, not $want_at and $want_length"
        echo "$label: the layout fits $way and is kept" >&2
        return 0
    fi
    [ $((screen - end)) -le $((2 * spare)) ] ||
        fail "the $label window was moved $way further than it takes: it ends at $end"
    if [ "$length" -lt "$want_length" ]; then
        [ "$start" -le $((2 * spare)) ] ||
            fail "the $label window was made smaller $way than it takes: it starts at $start"
        echo "$label: the layout does not fit $way: made smaller, to fill the screen" >&2
    else
        echo "$label: the layout does not fit $way: moved to the screen's edge" >&2
    fi
}

# A point of the layout, in pixels at scale 1, on the screen: X Y.
at() {
    local x=$1 y=$2 px=$3 py=$4
    read -r _ ox oy k <<<"$5"
    awk -v x="$x" -v y="$y" -v ox="$ox" -v oy="$oy" -v k="$k" -v px="$px" -v py="$py" \
        'BEGIN { printf "%d %d\n", x + ox + k * px, y + oy + k * py }'
}

# The colour there must be the control's own, as the layout draws it.
expect_colour() {
    local shown
    shown=$(probe pixel "$1" $(($2 - $4)) $(($3 - $5)))
    [ "$shown" = "$6" ] || fail "$7 is not drawn where the scaled layout puts it: $shown, not $6"
}

click() { xdotool mousemove "$1" "$2" click 1; }

run_case() {
    case=$1
    step=starting
    local size=${case%@*} manager=openbox
    scale=${case#*@}
    if [[ $scale == *:bare ]]; then
        scale=${scale%:bare} manager=
    fi
    screen_width=${size%x*} screen_height=${size#*x}
    spare=0
    [ "$scale" -eq 1 ] || spare=$scale
    start_xvfb "$size"
    start_run
    [ -z "$manager" ] || start_openbox "$scratch" || fail "no window manager"

    start_program QT_SCALE_FACTOR="$scale"

    local title id w h x y fit items ix iy
    step=title
    read -r title w h x y < <(wait_shown "ぽのりか")
    sleep 0.3
    read -r title w h x y < <(wait_shown "ぽのりか")
    fit=$(check_window title "$title" "$w" "$h" "$x" "$y" title_layout)
    read -r ix iy < <(at "$x" "$y" 200 161 "$fit")
    expect_colour "$title" "$ix" "$iy" "$x" "$y" 80FFFF "the title label"
    items=$(probe menu "$title" "$scale")
    [ "$(wc -l <<<"$items")" -eq 3 ] || fail "the menu bar shows no three commands: $items"
    menu_click() {
        local dx dy
        read -r dx dy < <(sed -n "$1p" <<<"$items")
        click $((x + dx)) $((y + dy))
    }

    step=how-to-play
    menu_click 1
    wait_framed "あそびかた"
    fit=$(check_window how-to-play "$id" "$w" "$h" "$x" "$y" howto_layout)
    read -r ix iy < <(at "$x" "$y" 276 214 "$fit")
    expect_colour "$id" "$ix" "$iy" "$x" "$y" FF80FF "the OK label"
    read -r ix iy < <(at "$x" "$y" 210 203 "$fit")
    click "$ix" "$iy"
    read -r title w h x y < <(wait_shown "ぽのりか")

    step=game
    menu_click 2
    wait_framed "ぽのりか" "$title"
    fit=$(check_window game "$id" "$w" "$h" "$x" "$y" game_layout)
    read -r ix iy < <(at "$x" "$y" 44 431 "$fit")
    expect_colour "$id" "$ix" "$iy" "$x" "$y" 800080 "the return label"
    read -r ix iy < <(at "$x" "$y" 241 388 "$fit")
    [ "$(probe pixel "$id" $((ix - x)) $((iy - y)))" != FFFFC0 ] ||
        fail "Start is not drawn where the scaled layout puts it"
    read -r ix iy < <(at "$x" "$y" 119 431 "$fit")
    click "$ix" "$iy"
    read -r title w h x y < <(wait_shown "ぽのりか")

    step=end
    menu_click 3
    for _ in $(seq 100); do
        alive || break
        sleep 0.05
    done
    alive && fail "おわる did not end the program"
    local rc=0
    wait "$pid" || rc=$?
    pid=
    [ "$rc" -eq 0 ] || fail "the program ended with status $rc: $(tail -n 40 "$scratch/program.log")"
    echo "ok: $case"
}

# Waits for a framed screen and for the window manager to have framed it, and
# sets id, w, h, x, y. With no window manager, no frame comes.
wait_framed() {
    local frame
    if [ -z "$manager" ]; then
        read -r id w h x y < <(wait_shown "$@")
        return 0
    fi
    for _ in $(seq 100); do
        read -r id w h x y < <(wait_shown "$@")
        frame=$(probe frame "$id")
        if [ "$frame" != "0 0 0 0" ]; then
            # The window is fitted to its frame once that is known.
            sleep 0.3
            read -r id w h x y < <(wait_shown "$@")
            return 0
        fi
        sleep 0.05
    done
    fail "the window manager never framed the $1 window"
}

run_in_parallel run_case "${cases[@]}"
