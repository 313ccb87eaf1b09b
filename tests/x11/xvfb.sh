# Sourced by the tests that need a real X server and by the benchmark script:
# starts a private Xvfb on a free display, points the programs started after
# it there, and stops it when the script exits.
# Usage: start_xvfb [WIDTHxHEIGHT], 1280x1024 unless given.
start_xvfb() {
    local fifo size=${1:-1280x1024}
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    XVFB_PID=$!
    read -r display <"$fifo"
    rm -f "$fifo"
    export DISPLAY=":$display"
    export QT_QPA_PLATFORM=xcb
    unset QT_SCALE_FACTOR WAYLAND_DISPLAY
    trap 'kill "$XVFB_PID" 2>/dev/null; wait "$XVFB_PID" 2>/dev/null' EXIT
}

# Waits until a top-level window of the given name is mapped and prints its
# xwininfo line ("name": (...) WxH+X+Y ...).
wait_for_window() {
    local name=$1 id _
    for _ in $(seq 100); do
        while read -r id _; do
            # A window is listed before it is mapped, when its size may not
            # be settled yet: only a mapped one is reported, as it now reads.
            if xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable'; then
                xwininfo -root -tree 2>/dev/null | grep -F "$id \"$name\"" | head -n 1
                return 0
            fi
        done < <(xwininfo -root -tree 2>/dev/null | grep -F "\"$name\"" | grep -v ' 1x1+')
        sleep 0.1
    done
    return 1
}
