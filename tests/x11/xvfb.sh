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

# Starts a private Xorg on the dummy driver, whose outputs xrandr can resize,
# turn off and on, where Xvfb's single output keeps its first size. Two
# outputs, DUMMY0 and DUMMY1, take the modes given (1920x1080 unless given);
# DUMMY0 shows the first at the start, DUMMY1 is off. Its configuration and
# log go in SCRATCH; it reads no input device and never takes a console.
# Usage: start_xorg_dummy SCRATCH [WIDTHxHEIGHT...]
start_xorg_dummy() {
    local scratch=$1 fifo mode modes=()
    shift
    [ $# -gt 0 ] || set -- 1920x1080
    mkdir -p "$scratch/xorg.conf.d"
    {
        echo 'Section "ServerFlags"'
        echo '    Option "AutoAddDevices" "false"'
        echo '    Option "AutoEnableDevices" "false"'
        echo '    Option "DontVTSwitch" "true"'
        echo 'EndSection'
        echo 'Section "Device"'
        echo '    Identifier "card"'
        echo '    Driver "dummy"'
        echo '    VideoRam 256000'
        echo 'EndSection'
        echo 'Section "Monitor"'
        echo '    Identifier "monitor"'
        echo '    HorizSync 5.0-1000.0'
        echo '    VertRefresh 5.0-200.0'
        for mode in "$@"; do
            # The dummy driver shows nothing: any mode of the size will do,
            # and xserver-xorg-core's gtf gives one the server accepts.
            echo "    $(gtf "${mode%x*}" "${mode#*x}" 60 |
                awk -v m="$mode" '$1 == "Modeline" { $2 = "\"" m "\""; print }')"
            modes+=("\"$mode\"")
        done
        echo 'EndSection'
        echo 'Section "Screen"'
        echo '    Identifier "screen"'
        echo '    Device "card"'
        echo '    Monitor "monitor"'
        echo '    DefaultDepth 24'
        echo '    SubSection "Display"'
        echo '        Depth 24'
        echo "        Modes ${modes[*]}"
        echo '        Virtual 8192 4096'
        echo '    EndSubSection'
        echo 'EndSection'
    } >"$scratch/xorg.conf"
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xorg -displayfd 3 -config "$scratch/xorg.conf" -configdir "$scratch/xorg.conf.d" \
        -logfile "$scratch/xorg.log" -noreset -nolisten tcp -novtswitch -sharevts -keeptty \
        3>"$fifo" >/dev/null 2>&1 &
    XVFB_PID=$!
    if ! read -r -t 20 display <"$fifo"; then
        rm -f "$fifo"
        echo "the dummy X server did not start: $(tail -n 20 "$scratch/xorg.log" 2>/dev/null)" >&2
        return 1
    fi
    rm -f "$fifo"
    export DISPLAY=":$display"
    export QT_QPA_PLATFORM=xcb
    unset QT_SCALE_FACTOR WAYLAND_DISPLAY
    for mode in "$@"; do
        xrandr --addmode DUMMY1 "$mode"
    done
    xrandr --output DUMMY0 --mode "$1" --output DUMMY1 --off
}
