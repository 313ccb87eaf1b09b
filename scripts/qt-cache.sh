# Sourced by the scripts that build a Qt into the cache (web-qt.sh,
# windows-qt.sh): each Qt is built once, into a folder of the cache named
# after what makes it, and later calls find it there and return at once.
# Environment: PONORIKA_CACHE (default ~/.cache/ponorika), PONORIKA_JOBS
# (default the machine's cores, 8 at most)
qt_cache_scripts=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# Sets cache, prefix (the Qt's folder, NAME in the cache) and work (its build
# folder). Where that Qt is whole, prints its prefix and ends the script;
# else waits for any other build of it, so that two started at once build it
# once, and returns in a fresh work folder holding the source of the
# installed qtbase as ./src. Usage: qt_cache_open NAME
qt_cache_open() {
  cache=${PONORIKA_CACHE:-$HOME/.cache/ponorika}
  prefix=$cache/$1
  work=$cache/work-$1
  qt_cache_found
  mkdir -p "$cache"
  exec 9>"$cache/$1.lock"
  flock 9
  qt_cache_found
  rm -rf "$work"
  mkdir -p "$work"
  cd "$work"
  bash "$qt_cache_scripts/qt-source.sh"
  jobs=${PONORIKA_JOBS:-$(nproc)}
  if [ "$jobs" -gt 8 ]; then
    jobs=8
  fi
}

qt_cache_found() {
  if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
  fi
}

# Runs one step of the build with its output kept in the work folder as
# STEP.log, whose end is shown if it fails. Usage: qt_cache_step STEP COMMAND...
qt_cache_step() {
  local step=$1
  shift
  "$@" >"$work/$step.log" 2>&1 || {
    tail -40 "$work/$step.log" >&2
    exit 1
  }
}

# Marks the installation whole (a broken-off one is built again) and removes
# the work folder.
qt_cache_close() {
  cd "$cache"
  touch "$prefix/.complete"
  rm -rf "$work"
}
