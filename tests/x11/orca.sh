#!/usr/bin/env bash
# A whole game played by keyboard alone with the real Orca, speaking through
# speech-dispatcher and espeak-ng into a PulseAudio sink that plays nowhere,
# on a private Xvfb under a window manager, in a private D-Bus session under
# ja_JP.UTF-8. Orca refuses a second copy for one user, so as root the
# session runs as a user of its own, named to D-Bus through nss_wrapper.
# With --page, the game is the web edition's page in Debian's chromium,
# shown on the same display and read through the same bus.
# Usage: orca.sh PROGRAM | orca.sh --page PAGE_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
driver=orcagame.py
if [ "$1" = --page ]; then
    driver=orcaweb.py
    shift
fi
program=$1

scratch=$(mktemp -d)
chmod 755 "$scratch"
. "$here/xvfb.sh"
start_xvfb
start_openbox "$scratch"
# Orca's log is kept where the test runs, to read what it heard and said.
trap 'kill "$WM_PID" "$XVFB_PID" 2>/dev/null || true; wait 2>/dev/null || true
    cp "$scratch/home/orca.log" orca.log 2>/dev/null || true; rm -rf "$scratch"' EXIT

# The locale is built beside the test: the machine need not have it.
mkdir -p "$scratch/locale"
localedef -i ja_JP -f UTF-8 "$scratch/locale/ja_JP.UTF-8" 2>/dev/null ||
    [ -e "$scratch/locale/ja_JP.UTF-8/LC_CTYPE" ]
mkdir -p "$scratch/home"
as=()
if [ "$(id -u)" -eq 0 ]; then
    uid=$((200000 + $$))
    echo "orcatest:x:$uid:$uid::$scratch/home:/bin/sh" >"$scratch/passwd"
    echo "orcatest:x:$uid:" >"$scratch/group"
    chown "$uid:$uid" "$scratch/home"
    as=(env LD_PRELOAD=libnss_wrapper.so NSS_WRAPPER_PASSWD="$scratch/passwd"
        NSS_WRAPPER_GROUP="$scratch/group" setpriv --reuid="$uid" --regid="$uid" --clear-groups)
elif pgrep -u "$(id -u)" -x orca >/dev/null; then
    echo "SKIP: an Orca of this user runs already"
    exit 77
fi
chmod 700 "$scratch/home"

# The session's own user may not read the tree the test runs from: the
# program and the driver are copied where it can.
mkdir -p "$scratch/run"
cp -r "$program" "$here/orcagame.py" "$here/orcaweb.py" "$here/orcalog.py" \
    "$here/../../web/serve.py" "$scratch/run/"
chmod -R a+rX "$scratch/run"
# Chromium's sandbox cannot start for a test run as root, even as the
# session's user.
[ "$(id -u)" -ne 0 ] || export PONORIKA_CHROMIUM_NO_SANDBOX=1

status=0
"${as[@]}" env HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/home" \
    XDG_CONFIG_HOME="$scratch/home/.config" XDG_DATA_HOME="$scratch/home/.local/share" \
    LOCPATH="$scratch/locale" LANG=ja_JP.UTF-8 LANGUAGE= LC_ALL= \
    PONORIKA_CHROMIUM_NO_SANDBOX="${PONORIKA_CHROMIUM_NO_SANDBOX:-}" \
    dbus-run-session -- /usr/bin/python3 "$scratch/run/$driver" \
    "$scratch/run/$(basename "$program")" "$scratch" || status=$?
exit "$status"
