#!/usr/bin/env bash
# Debian's own package checker has nothing to say, down to its pedantic and
# informational tags (hardening among them); the overrides shipped with the
# package say why for the rest.
# Usage: lintian.sh OUT_DIR BUILD_TYPE HARDENING(ON|OFF)
set -euo pipefail
. "$(dirname "$0")/hardened_build.sh" "$2" "$3"
lintian --pedantic --display-info --fail-on error,warning,info,pedantic "$1"/*.deb
echo "lintian: ok"
