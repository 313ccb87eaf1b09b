#!/usr/bin/env bash
# One question played through AT-SPI alone, as a screen reader user plays it,
# beside a private accessibility bus. Usage: screenreader.sh PROGRAM
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)

if [ -z "${ATSPI_SESSION:-}" ]; then
    exec bash "$here/atspi.sh" bash "$0" "$@"
fi

# The program's clock runs ten times as fast, so that the flight takes a
# second; what it does stays the same.
faketime=$(dpkg -L libfaketime | grep '/libfaketimeMT\.so\.1$')
FAKETIME="+0 x10" LD_PRELOAD=$faketime \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" "$program" &
pid=$!
# The program may be gone by now, and under errexit a failed kill in the
# trap would fail the test.
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true' EXIT
/usr/bin/python3 "$here/screenreader.py"
