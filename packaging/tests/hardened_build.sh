# Sourced by the checks that only a build with the distribution's hardening
# can pass: fortified libc calls need the optimiser, which a Debug build or
# one with no build type leaves out, and a build configured without the
# hardening flags has none of them. Either is no build a package is made of,
# so the check is skipped there, saying why.
# Usage: . hardened_build.sh BUILD_TYPE HARDENING(ON|OFF)
case $1 in
Release | RelWithDebInfo | MinSizeRel) ;;
*)
  echo "skipped: a build of type '${1}' is not optimised, and fortified libc calls need the optimiser"
  exit 77
  ;;
esac
if [ "$2" != ON ]; then
  echo "skipped: the build was configured without the distribution's hardening flags"
  exit 77
fi
