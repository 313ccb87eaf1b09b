#!/usr/bin/env bash
# Debian's own package checker finds neither errors nor warnings.
# Usage: lintian.sh OUT_DIR
set -euo pipefail
lintian --fail-on error,warning --display-info "$1"/*.deb
echo "lintian: ok"
