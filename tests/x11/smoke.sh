#!/usr/bin/env bash
# The program starts on the real X11 platform and maps its title screen at
# its place and size: 301 px wide, 299 px of inside below the menu bar.
set -euo pipefail
program=$1
. "$(dirname "$0")/xvfb.sh"
start_xvfb

"$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null; kill "$XVFB_PID" 2>/dev/null' EXIT

line=$(wait_for_window "ぽのりか") || { echo "no title window appeared"; exit 1; }
echo "title window: $line"
geometry=$(grep -oE '[0-9]+x[0-9]+\+-?[0-9]+\+-?[0-9]+' <<<"$line" | head -n 1)
read -r width height x y < <(tr 'x+' '   ' <<<"$geometry")
[ "$width" -eq 301 ] || { echo "width $width, not 301"; exit 1; }
[ "$height" -gt 299 ] || { echo "height $height leaves no room for the menu bar"; exit 1; }
[ "$x" -eq 76 ] && [ "$y" -eq 120 ] || { echo "placed at $x,$y, not 76,120"; exit 1; }
kill -0 "$pid" || { echo "the program has ended"; exit 1; }
echo "ok"
