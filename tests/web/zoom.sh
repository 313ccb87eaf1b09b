#!/usr/bin/env bash
# The web edition in chromium with its own window on a private X server,
# zoomed by the keys a teacher presses: zoom.js says what it checks.
# Usage: zoom.sh PAGE_DIR OUT_DIR  (NODE_PATH holding playwright-core)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../x11/xvfb.sh
source "$here/../x11/xvfb.sh"
start_xvfb 1024x768
exec node "$here/zoom.js" "$@"
