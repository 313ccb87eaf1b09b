#!/usr/bin/env bash
# Runs a command as it would run beside a screen reader: on a private Xvfb,
# in a private D-Bus session with its accessibility bus, and with Qt's
# accessibility switched on. Usage: atspi.sh COMMAND [ARG...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

if [ -z "${ATSPI_SESSION:-}" ]; then
    . "$here/xvfb.sh"
    start_xvfb
    status=0
    ATSPI_SESSION=1 dbus-run-session -- bash "$0" "$@" || status=$?
    # The status is what ran inside; the X server, stopped with clients of
    # the session still on it, may end with one of its own.
    trap - EXIT
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    exit "$status"
fi

# The accessibility bus is started by D-Bus activation, on the first call
# that asks for it: a launcher started here as well may lose the bus name to
# the activated one and be gone before the end, and a kill of it then fails.
ready=
for _ in $(seq 200); do
    if dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus \
        org.a11y.Bus.GetAddress >/dev/null 2>&1; then
        ready=1
        break
    fi
    sleep 0.05
done
[ -n "$ready" ] || { echo "the accessibility bus did not start"; exit 1; }
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
"$@"
