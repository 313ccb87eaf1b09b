#!/usr/bin/env bash
# Grabs every screen in each of its states at scales 1 and 2, in a Japanese and
# a neutral locale, into OUT/<locale>-x<scale>/, on the offscreen platform.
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
for locale in ja_JP.UTF-8 C.UTF-8; do
    for scale in 1 2; do
        LANG=$locale LC_ALL=$locale QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=$scale \
            "$program" "$out/${locale%%.*}-x$scale"
    done
done
