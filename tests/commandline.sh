#!/usr/bin/env bash
# The program on a terminal: --help and --version answer and exit 0 whether or
# not there is a display, and a start with no display at all ends at once
# with one line saying so and status 1, instead of Qt's abort.
# Usage: commandline.sh PROGRAM VERSION
set -euo pipefail
program=$1
version=$2

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Each case: name | environment | arguments | status | stdout's first line | stderr
# "nodisplay" removes every way to a display server; "offscreen" is a display
# Qt needs no server for, where a start that missed the option would not end.
cases=(
  "help without a display|nodisplay|--help|0|Usage: ponorika [--help] [--version]|"
  "version without a display|nodisplay|--version|0|ponorika $version|"
  "help with a display|offscreen|--help|0|Usage: ponorika [--help] [--version]|"
  "version among other arguments|offscreen|-foo --version --help|0|ponorika $version|"
  "no display|nodisplay||1||ponorika: no display to open the game on (neither DISPLAY nor WAYLAND_DISPLAY is set)"
  "no display, unknown arguments ignored|nodisplay|--bogus -h|1||ponorika: no display to open the game on (neither DISPLAY nor WAYLAND_DISPLAY is set)"
)

for case in "${cases[@]}"; do
  IFS='|' read -r name environment arguments want_status want_out want_err <<<"$case"
  env=(env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u QT_QPA_PLATFORM)
  [ "$environment" = offscreen ] && env+=(QT_QPA_PLATFORM=offscreen)
  read -ra args <<<"$arguments"
  status=0
  timeout 20 "${env[@]}" "$program" "${args[@]}" >"$tmp/out" 2>"$tmp/err" || status=$?
  [ "$status" -eq "$want_status" ] ||
    { cat "$tmp/out" "$tmp/err"; fail "$name: status $status, not $want_status"; }
  if [ -n "$want_out" ]; then
    [ "$(head -n1 "$tmp/out")" = "$want_out" ] ||
      { cat "$tmp/out"; fail "$name: stdout does not start with '$want_out'"; }
  else
    [ ! -s "$tmp/out" ] || { cat "$tmp/out"; fail "$name: printed on stdout"; }
  fi
  # Exactly the one line, or nothing: nothing of Qt's own reaches the terminal.
  want_lines=0
  [ -z "$want_err" ] || want_lines=1
  if [ "$(cat "$tmp/err")" != "$want_err" ] || [ "$(wc -l <"$tmp/err")" -ne "$want_lines" ]; then
    cat "$tmp/err"
    fail "$name: stderr is not '$want_err'"
  fi
  echo "ok: $name"
done
