#!/usr/bin/env bash
# Makes a Debian 13 root under the cache that holds everything the web
# edition's build needs (Debian 13's emscripten, its Qt's source and host
# tools), once, and prints its folder; later calls find it and return at once.
# A machine whose own packages are older builds the page in it, so that every
# machine makes the same page and its own packages stay as they are. The root
# is named after what goes into it: a changed list makes a new one.
# Made with mmdebstrap, which resolves the whole list with apt in one go.
# Needs root, or sudo, for mmdebstrap, which it installs where it is missing.
# Usage: scripts/web-root.sh
# Environment: PONORIKA_CACHE (default ~/.cache/ponorika)
set -euo pipefail

log() { echo "web-root: $*" >&2; }

suite=trixie
# What scripts/deps.sh web installs on Debian 13.
packages=(
  emscripten qt6-base-dev qt6-svg-dev qt6-qpa-plugins g++ cmake ninja-build dpkg-dev libgl-dev
  python3 python3-fonttools fonts-ipafont-gothic optipng brotli zopfli xz-utils
)
# The archives a Debian 13 machine has: its fixes and security updates too,
# and the source, which the root's Qt is built from.
sources=(
  "deb http://deb.debian.org/debian $suite $suite-updates main"
  "deb http://deb.debian.org/debian-security $suite-security main"
  "deb-src http://deb.debian.org/debian $suite $suite-updates main"
  "deb-src http://deb.debian.org/debian-security $suite-security main"
)
key=$(printf '%s\n' "$suite" "${packages[@]}" "${sources[@]}" | sha256sum | cut -c1-12)
cache=${PONORIKA_CACHE:-$HOME/.cache/ponorika}
root=$cache/debian-$suite-$key
if [ -f "$root/.complete" ]; then
  echo "$root"
  exit 0
fi

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  sudo=(sudo)
fi
mkdir -p "$cache"
# Two builds started at once make the root once.
exec 9>"$root.lock"
flock 9
if [ -f "$root/.complete" ]; then
  echo "$root"
  exit 0
fi

if ! command -v mmdebstrap >/dev/null; then
  log "installing mmdebstrap"
  "${sudo[@]}" apt-get update -q >&2
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends mmdebstrap >&2
fi
log "making a Debian 13 build root in $root (once, a few minutes)"
"${sudo[@]}" rm -rf "$root" "$root.part"
# The package lists stay, for apt-get source.
"${sudo[@]}" mmdebstrap --variant=apt --skip=cleanup/apt/lists --include="$(
  IFS=,
  echo "${packages[*]}"
)" "$suite" "$root.part" "${sources[@]}" \
  >"$cache/debian-$suite-$key.log" 2>&1 || {
  tail -30 "$cache/debian-$suite-$key.log" >&2
  log "mmdebstrap failed; the whole log is $cache/debian-$suite-$key.log"
  exit 1
}
"${sudo[@]}" touch "$root.part/.complete"
"${sudo[@]}" mv "$root.part" "$root"
log "the build root is in $root"
echo "$root"
