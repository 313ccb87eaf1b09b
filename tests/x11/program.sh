# Sourced by the tests that drive the program on a private X server: the
# servers (xvfb.sh), and the program's runs and windows there. The sourcing
# script sets program, the program under test.
. "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
x11_tests=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# Ends the run, saying why and, where the script names it, which run it was.
# A script that says more defines its own.
fail() {
    echo "FAIL${run:+ ($run)}: $*" >&2
    exit 1
}

probe() { /usr/bin/python3 "$x11_tests/xprobe.py" "$@"; }

# One run's scratch folder, $scratch, and its end: when the run's shell
# exits, the program ($pid), the window manager and the X server are stopped
# and the folder removed. Called after start_xvfb, whose trap it takes over.
start_run() {
    scratch=$(mktemp -d)
    pid=
    trap stop_run EXIT
}
stop_run() {
    [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    [ -z "${WM_PID:-}" ] || kill "$WM_PID" 2>/dev/null || true
    [ -z "${XVFB_PID:-}" ] || kill "$XVFB_PID" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$scratch"
}

# Starts the program with the VARIABLE=VALUE settings given, its errors kept
# in $scratch/program.log; its process is pid.
start_program() {
    env "$@" ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
        "$program" 2>>"$scratch/program.log" &
    pid=$!
}

alive() { [ -e "/proc/$pid" ] && ! grep -q '^State:[[:space:]]*Z' "/proc/$pid/status" 2>/dev/null; }

# The program's shown window of a screen, by its name and width: ID X Y of
# its inside.
find_screen() {
    probe screens "$pid" | awk -v n="$1" -v w="$2" '$2 == n && index($3, w "x") == 1 {
        split($3, g, /[x+]/); print $1, g[3], g[4]; exit }'
}
# Waits for it, and prints it.
wait_screen() {
    local found
    for _ in $(seq 200); do
        found=$(find_screen "$1" "$2")
        [ -n "$found" ] && { echo "$found"; return 0; }
        alive || fail "the program ended: $(tail -n 40 "$scratch/program.log")"
        sleep 0.05
    done
    fail "the $1 ($2 wide) screen did not appear; shown: $(probe screens "$pid" | tr '\n' ';')"
}
