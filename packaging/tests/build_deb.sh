#!/usr/bin/env bash
# Builds the Debian package from the build tree into OUT_DIR, for the tests
# that need it, and checks what it declares and carries.
# Usage: build_deb.sh BUILD_DIR OUT_DIR APP_ID
set -euo pipefail
build=$1
out=$2
id=$3

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

rm -rf "$out"
mkdir -p "$out"
cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 ||
  { cat "$out/cpack.log"; fail "cpack"; }
debs=("$out"/*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  fail "expected one package, found: ${debs[*]}"
fi
deb=${debs[0]}
dpkg-deb --info "$deb"

depends=$(dpkg-deb --field "$deb" Depends)
for want in 'fonts-ipafont-gothic' 'libqt6widgets6 (' 'libqt6svg6 (' 'libc6 ('; do
  [[ $depends == *"$want"* ]] || fail "Depends lacks '$want': $depends"
done
# Another face would satisfy it yet draw the screens differently.
[[ $depends != *'fonts-ipafont-gothic |'* ]] || fail "Depends offers other faces: $depends"

dpkg-deb --contents "$deb" | awk '{print $6}' >"$out/contents"
for want in ./usr/bin/ponorika \
  "./usr/share/applications/$id.desktop" \
  "./usr/share/metainfo/$id.metainfo.xml" \
  "./usr/share/icons/hicolor/scalable/apps/$id.svg" \
  ./usr/share/doc/ponorika/copyright \
  ./usr/share/doc/ponorika/changelog.Debian.gz \
  ./usr/share/man/man6/ponorika.6.gz; do
  grep -qxF "$want" "$out/contents" || fail "the package lacks $want"
done

# A version bump has to reach the AppStream release list too.
version=$(dpkg-deb --field "$deb" Version)
metainfo=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO "./usr/share/metainfo/$id.metainfo.xml")
[[ $metainfo == *"<release version=\"${version%-*}\""* ]] ||
  fail "the metainfo lists no release ${version%-*}"
echo "package: ok"
