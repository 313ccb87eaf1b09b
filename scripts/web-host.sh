# Tells whether this machine builds the web edition with its own packages:
# Debian 13 does, as does a machine without apt, which builds with what it
# has; any other Debian or Ubuntu builds in a Debian 13 root instead
# (scripts/web-root.sh). Sourced by scripts/web-build.sh and scripts/deps.sh.
web_builds_here() {
  if ! command -v apt-get >/dev/null; then
    return 0
  fi
  (. /etc/os-release && [ "${ID:-}" = debian ] && [ "${VERSION_CODENAME:-}" = trixie ])
}
