# Sourced by the packaging tests. validate_appstream METAINFO ARGS... runs
# appstreamcli ARGS and fails on any error or warning it reports, but one:
# AppStream 1.0 warns of a missing homepage, and the metainfo names one only
# once the build is given it (PONORIKA_HOMEPAGE), so while it names none that
# warning alone is accepted.
validate_appstream() {
  local metainfo=$1 log status=0 issues accepted=
  shift
  log=$(mktemp)
  appstreamcli "$@" >"$log" 2>&1 || status=$?
  cat "$log"
  # One "SEVERITY tag" a line, for errors and warnings; validate-tree
  # indents them below each file's name.
  issues=$(sed -nE 's/^ *([EW]): [^ ]+ ([^ ]+).*/\1 \2/p' "$log" | sort -u)
  rm -f "$log"
  [ "$status" -ne 0 ] || [ -n "$issues" ] || return 0
  grep -qF '<url type="homepage">' "$metainfo" || accepted="W url-homepage-missing"
  [ -z "$accepted" ] || [ "$issues" != "$accepted" ] || return 0
  echo "FAIL: appstreamcli $1 reports: ${issues:-nothing it names, and status $status}" >&2
  return 1
}
