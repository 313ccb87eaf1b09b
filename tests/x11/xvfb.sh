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

# Starts openbox on the private server, its state kept in SCRATCH so the
# real one is left alone, and returns once it runs: a window mapped while it
# still starts up may never be managed. Its process is WM_PID.
start_openbox() {
    local scratch=$1
    HOME=$scratch openbox --sm-disable --startup "touch $scratch/openbox-ready" \
        >"$scratch/openbox.log" 2>&1 &
    WM_PID=$!
    for _ in $(seq 100); do
        [ -e "$scratch/openbox-ready" ] && return 0
        sleep 0.1
    done
    echo "openbox did not start: $(cat "$scratch/openbox.log")" >&2
    return 1
}

# Runs FUNCTION once for each ITEM, all at the same time, each in a subshell
# with an X server of its own; then prints each run's output in the order
# given and fails if any run failed. Usage: run_in_parallel FUNCTION ITEM...
run_in_parallel() {
    local fn=$1
    shift
    local items=("$@") runs=() logs i status=0
    logs=$(mktemp -d)
    for i in "${!items[@]}"; do
        ("$fn" "${items[$i]}") >"$logs/$i" 2>&1 &
        runs+=($!)
    done
    for i in "${!runs[@]}"; do
        wait "${runs[$i]}" || status=1
        grep -v '^QStandardPaths' "$logs/$i" || true
    done
    rm -rf "$logs"
    return $status
}

# Waits until a top-level window of the given name is mapped and prints its
# xwininfo line ("name": (...) WxH+X+Y ...). xwininfo prints a Japanese name
# only in a UTF-8 locale, whatever the shell's.
wait_for_window() {
    local name=$1 id _
    for _ in $(seq 100); do
        while read -r id _; do
            # A window is listed before it is mapped, when its size may not
            # be settled yet: only a mapped one is reported, as it now reads.
            if LC_ALL=C.UTF-8 xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable'; then
                LC_ALL=C.UTF-8 xwininfo -root -tree 2>/dev/null | grep -F "$id \"$name\"" | head -n 1
                return 0
            fi
        done < <(LC_ALL=C.UTF-8 xwininfo -root -tree 2>/dev/null | grep -F "\"$name\"" | grep -v ' 1x1+')
        sleep 0.1
    done
    return 1
}
