#!/usr/bin/env bash
# Debian's own package checker has nothing to say, down to its pedantic and
# informational tags (hardening among them); the overrides shipped with the
# package say why for the rest. Only AppStream's warning for a missing
# homepage, which lintian reports as a failed validation, is accepted while
# the metainfo names none, as the other packaging tests accept it; and, for a
# build whose compiler fortifies none of the program's calls (FORTIFIED no),
# lintian's note that none is.
# Usage: lintian.sh OUT_DIR BUILD_TYPE HARDENING(ON|OFF) [FORTIFIED], yes unless given.
set -euo pipefail
. "$(dirname "$0")/hardened_build.sh" "$2" "$3"
. "$(dirname "$0")/appstream.sh"
fortified=${4:-yes}

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
deb=$(echo "$1"/*.deb)
status=0
lintian --pedantic --display-info --fail-on error,warning,info,pedantic "$deb" >"$tmp/lintian.log" 2>&1 ||
  status=$?
cat "$tmp/lintian.log"
if [ "$status" -ne 0 ]; then
  tags=$(sed -nE 's/^[A-Z]: [^ ]+: ([^ ]+).*/\1/p' "$tmp/lintian.log" | sort -u)
  [ -n "$tags" ] || fail "lintian ended with status $status and names nothing"
  [ "$fortified" = yes ] || tags=$(grep -vx hardening-no-fortify-functions <<<"$tags" || true)
  case $tags in
  "") ;;
  appstream-metadata-validation-failed)
    dpkg-deb --extract "$deb" "$tmp/root"
    metainfo=$(echo "$tmp"/root/usr/share/metainfo/*.metainfo.xml)
    validate_appstream "$metainfo" validate-tree --no-net "$tmp/root/usr"
    ;;
  *) fail "lintian reports $(echo $tags)" ;;
  esac
fi
echo "lintian: ok"
