#!/usr/bin/env bash
# Grabs every screen in each of its states at scales 1 and 2, in a Japanese
# locale, a neutral one and none, into OUT/<locale>-x<scale>/, on the
# offscreen platform.
# Grab before and after a change and compare the folders:
#   grabscreens.sh build/dev/tests/support/grabscreens /tmp/before
#   (change, rebuild)
#   grabscreens.sh build/dev/tests/support/grabscreens /tmp/after
#   build/dev/tests/support/grabscreens --compare /tmp/before /tmp/after
set -euo pipefail
if [ $# -ne 2 ]; then
    echo "usage: $0 GRABSCREENS OUT" >&2
    exit 2
fi
program=$1
out=$2
# Offscreen's own screen is 800 × 800, too small for the game at scale 2, which
# would then be fitted down: one screen that holds every window at any scale.
screens=$(mktemp --suffix=.json)
trap 'rm -f "$screens"' EXIT
echo '{"screens": [{"name": "grab", "x": 0, "y": 0, "width": 3840, "height": 2160, "logicalDpi": 96, "dpr": 1}]}' >"$screens"
# A Japanese desktop, a neutral locale, and none at all: all three must match.
for locale in ja_JP.UTF-8 C.UTF-8 unset; do
    for scale in 1 2; do
        if [ "$locale" = unset ]; then
            set -- env -u LANG -u LC_ALL -u LANGUAGE
        else
            set -- env LANG=$locale LC_ALL=$locale
        fi
        "$@" QT_QPA_PLATFORM=offscreen:configfile=$screens QT_SCALE_FACTOR=$scale \
            "$program" "$out/${locale%%.*}-x$scale"
    done
done
