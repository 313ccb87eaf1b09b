#!/usr/bin/env bash
# The program in the package is built as Debian builds its own: a
# position-independent executable whose relocations are read-only and bound
# at start (relro with -z now), with the stack protector and fortified libc
# calls (unless FORTIFIED is no), and stripped of the compilers' .comment and
# .note sections.
# Usage: hardening.sh OUT_DIR BUILD_TYPE HARDENING(ON|OFF) [FORTIFIED], yes unless given.
set -euo pipefail
. "$(dirname "$0")/hardened_build.sh" "$2" "$3"
fortified=${4:-yes}

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

deb=$(echo "$1"/*.deb)
[ -f "$deb" ] || fail "no package in $1"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
dpkg-deb --fsys-tarfile "$deb" | tar -xC "$tmp" ./usr/bin/ponorika
program=$tmp/usr/bin/ponorika

readelf -hW "$program" | grep -qE 'Type: +DYN ' || fail "not a position-independent executable"
readelf -lW "$program" | grep -qw GNU_RELRO || fail "no relro segment"
readelf -dW "$program" | grep -qE '\(FLAGS\) +BIND_NOW|\(FLAGS_1\) +Flags:.* NOW' ||
  fail "not bound at start (-z now)"
symbols=$(readelf --dyn-syms -W "$program")
grep -qw '__stack_chk_fail' <<<"$symbols" || fail "no stack protector"
# The program's own messages go through printf, which fortify turns into
# its checked form.
[ "$fortified" = no ] || grep -qE '__[a-z]+_chk@' <<<"$symbols" || fail "no fortified libc call"
sections=$(readelf -SW "$program")
! grep -qE ' \.comment | \.note ' <<<"$sections" || fail "the binary keeps .comment or .note"
echo "hardening: ok"
