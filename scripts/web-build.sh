#!/usr/bin/env bash
# Builds the web edition against Qt for WebAssembly from the cache, building
# that first if needed (scripts/web-qt.sh), and puts the page together. Every
# machine builds it with Debian 13's emscripten and Qt, so that each makes the
# same page: Debian 13 with its own packages, any other Debian or Ubuntu in a
# Debian 13 root under the cache (scripts/web-root.sh), into which this tree
# and the cache are lent while it builds. The files it makes belong to the
# user who ran it.
# Usage: scripts/web-build.sh BUILD_DIR PAGE_DIR [CMAKE_ARGUMENT...], the build
# configured by the web preset (CMakePresets.json) in BUILD_DIR
# (both folders inside the tree where the build goes into the root)
# Environment: PONORIKA_CACHE (default ~/.cache/ponorika), PONORIKA_JOBS
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1
page=$2
shift 2

. scripts/web-host.sh
cache=${PONORIKA_CACHE:-$HOME/.cache/ponorika}
if ! web_builds_here; then
  root=$(bash scripts/web-root.sh)
  sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
  fi
  mkdir -p "$cache" "$build"
  # Only this tree is lent to the root: the build goes inside it.
  for dir in "$build" "$page"; do
    case $(realpath -m "$dir")/ in
    "$(pwd -P)"/*) ;;
    *)
      echo "web-build: $dir is outside the source tree, which alone the Debian 13 root sees" >&2
      exit 2
      ;;
    esac
  done
  echo "web-build: building in the Debian 13 root $root" >&2
  # A mount namespace of its own: the mounts go when the build ends, however
  # it ends, and builds at the same time keep out of each other's way. Where
  # the machine is itself a chroot, whose / is no mount point, there is none
  # to be had: the mounts are made here and undone as the build ends.
  namespace=(unshare --mount --propagation private)
  if ! "${sudo[@]}" "${namespace[@]}" true 2>/dev/null; then
    namespace=()
  fi
  exec "${sudo[@]}" "${namespace[@]}" /bin/sh -euc '
    root=$1 tree=$2 cache=$3 user=$4 jobs=$5
    shift 5
    undo() {
      for mounted in "$root$cache" "$root$tree" "$root/etc/resolv.conf" "$root/dev" "$root/proc"; do
        umount -R "$mounted" 2>/dev/null || true
      done
    }
    trap undo EXIT
    mount -t proc proc "$root/proc"
    mount --rbind /dev "$root/dev"
    mount --make-rslave "$root/dev"
    touch "$root/etc/resolv.conf"
    mount --bind /etc/resolv.conf "$root/etc/resolv.conf"
    mkdir -p "$root$tree" "$root$cache"
    mount --bind "$tree" "$root$tree"
    mount --bind "$cache" "$root$cache"
    chroot --userspec="$user" "$root" /usr/bin/env -i PATH=/usr/bin:/bin HOME=/tmp \
      LC_ALL=C.UTF-8 TERM=dumb PONORIKA_CACHE="$cache" ${jobs:+PONORIKA_JOBS=$jobs} \
      /bin/sh -c "cd \"\$0\" && exec \"\$@\"" "$tree" "$@"
  ' sh "$root" "$(pwd -P)" "$(realpath -m "$cache")" "$(id -u):$(id -g)" "${PONORIKA_JOBS:-}" \
    bash scripts/web-build.sh "$build" "$page" "$@"
fi

# Here the machine's own packages build it: those it lacks are installed
# (status 2: no apt-get, the list printed).
bash scripts/deps.sh web >&2 || [ $? -eq 2 ]
qt=$(bash scripts/web-qt.sh)
# Qt's build files look for an emscripten SDK where Debian's emscripten
# stands in for one; emscripten runs its JavaScript parts with node, which
# finds Debian's node modules (acorn, for one) only when told where.
export EMSDK=$qt/emsdk EMSCRIPTEN=/usr/share/emscripten
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# Qt's resource compiler stamps each file with its modification time, which
# would make each checkout's page differ: all get one.
export QT_RCC_SOURCE_DATE_OVERRIDE=1
toolchain=$qt/lib/cmake/Qt6/qt.toolchain.cmake
# A build folder configured against another Qt or emscripten starts afresh:
# CMake keeps the compiler it first found.
if [ -f "$build/CMakeCache.txt" ] &&
  ! grep -qxF "CMAKE_TOOLCHAIN_FILE:FILEPATH=$toolchain" "$build/CMakeCache.txt"; then
  rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
fi
# The licences page names the Debian source Qt was built from.
cmake --preset web -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DPONORIKA_QT_SOURCE_VERSION="$(dpkg-query -W -f='${source:Version}' qt6-base-dev)" \
  -DPONORIKA_PAGE_DIR="$(realpath -m "$page")" "$@" >/dev/null
cmake --build "$build" ${PONORIKA_JOBS:+--parallel "$PONORIKA_JOBS"}
