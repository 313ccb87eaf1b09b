#!/usr/bin/env bash
# The game played by keys alone on real X under a window manager: Alt and
# the arrows choose "はじめる" from the title's menu bar and Enter opens the
# game screen; Enter starts a question; F11 fills the screen with the game
# and gives the window back where it stood; maximised, it stays maximised.
# Usage: keyboard.sh PROGRAM
set -euo pipefail
program=$1
. "$(dirname "$0")/program.sh"
start_xvfb 1280x1024
start_run
start_openbox "$scratch" || fail "no window manager"
"$program" &
pid=$!
# The program's window of this name and width, as ID WIDTH HEIGHT X Y.
screen_of() {
    probe screens "$pid" | awk -v n="$1" -v w="$2" '$2 == n && index($3, w "x") == 1 {
        split($3, g, /[x+]/); print $1, g[1], g[2], g[3], g[4]; exit }'
}
wait_window() {
    local found
    for _ in $(seq 200); do
        found=$(screen_of "$1" "$2")
        [ -n "$found" ] && { echo "$found"; return 0; }
        sleep 0.05
    done
    fail "no $1 window $2 wide; shown: $(probe screens "$pid" | tr '\n' ';')"
}

found=$(wait_window "ぽのりか" 301) || exit 1
read -r title _ <<<"$found"
xdotool windowactivate --sync "$title" 2>/dev/null || true
# The first key from xdotool changes the keyboard map the server reports and
# openbox misses keys while it reloads its bindings: a key that does nothing
# goes first.
xdotool key shift
sleep 0.5
xdotool key alt Right Return
found=$(wait_window "ぽのりか" 788) || exit 1
read -r game _ _ x y <<<"$found"
echo "game screen at $x,$y"
xdotool windowactivate --sync "$game" 2>/dev/null || true
xdotool key Return
probe wait "$game" Flying 10 || fail "Enter started no question"

xdotool key F11
wait_window "ぽのりか" 1280 >/dev/null || exit 1
echo "full screen"
xdotool key F11
wait_window "ぽのりか" 788 >/dev/null || exit 1
# Out of full screen the window manager frames the window anew, and for a
# moment it may stand where its frame will be.
for _ in $(seq 40); do
    read -r _ _ _ x2 y2 < <(screen_of "ぽのりか" 788)
    [ "$x2,$y2" = "$x,$y" ] && break
    sleep 0.05
done
[ "$x2,$y2" = "$x,$y" ] || fail "back at $x2,$y2, not where it stood, $x,$y"
sleep 0.5
read -r _ _ _ x2 y2 < <(screen_of "ぽのりか" 788)
[ "$x2,$y2" = "$x,$y" ] || fail "back where it stood, $x,$y, and then moved to $x2,$y2"
echo "back at $x2,$y2"

# Maximised by the window manager, the game screen stays maximised: the
# window manager's frame changes with it, and must not refit the window.
wmctrl -i -r "$game" -b add,maximized_vert,maximized_horz
wait_window "ぽのりか" 1280 >/dev/null || exit 1
sleep 0.5
screen_of "ぽのりか" 1280 | grep -q . || fail "maximised, then put back to its layout's size"
echo "maximised"
kill -0 "$pid" || fail "the program has ended"
echo "ok"
