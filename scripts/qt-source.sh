#!/usr/bin/env bash
# Fetches the source of the very qtbase that is installed, from the archive
# that installed it, and unpacks it as ./src in the current folder. Adds a
# deb-src line beside that archive's deb line when none exists.
# Usage: scripts/qt-source.sh     (run from the folder to unpack in)
set -euo pipefail

log() { echo "qt-source: $*" >&2; }

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  sudo=(sudo)
fi

source_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)
if ! apt-get source --print-uris "qt6-base=$source_version" >/dev/null 2>&1; then
  read -r uri suite < <(apt-cache policy qt6-base-dev |
    awk '/^ *\*\*\*/{mark=1; next} mark && $2 ~ /^(https?|file):/ {split($3, s, "/"); print $2, s[1]; exit}')
  if [ -z "${uri:-}" ]; then
    log "cannot tell which archive qt6-base-dev came from; add a deb-src line for it"
    exit 1
  fi
  # A deb822 entry for the archive gives its key too; a second entry for the
  # same archive must name the same one.
  signed_by=$(awk -v uri="$uri" 'BEGIN{RS=""} index($0, uri) && /Types:[^\n]*deb/ {
      if (match($0, /Signed-By:[^\n]*/)) {print substr($0, RSTART + 10, RLENGTH - 10); exit}}' \
    /etc/apt/sources.list.d/*.sources 2>/dev/null | sed 's/^ *//')
  log "adding the source archive: deb-src $uri $suite main"
  {
    echo "Types: deb-src"
    echo "URIs: $uri"
    echo "Suites: $suite"
    echo "Components: main"
    if [ -n "$signed_by" ]; then
      echo "Signed-By: $signed_by"
    fi
  } | "${sudo[@]}" tee /etc/apt/sources.list.d/ponorika-deb-src.sources >/dev/null
  "${sudo[@]}" apt-get update -q >&2
fi
log "fetching Debian's qtbase $source_version source into $PWD"
apt-get source -q --download-only "qt6-base=$source_version" >&2
dpkg-source -x ./qt6-base_*.dsc src >&2
