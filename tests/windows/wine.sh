#!/usr/bin/env bash
# Runs a Windows program under Wine with the QT_* and PONORIKA_* variables of
# this environment, which Wine leaves out of the environment it gives a Windows
# program: they are set again by cmd, in the Windows process. Wine's cmd takes
# no quotes round a set, so no value may hold & | < > or ^.
# Usage: wine.sh PROGRAM.exe [ARGUMENT...]     (WINEPREFIX as the caller set it)
set -euo pipefail
export WINEDEBUG=${WINEDEBUG:--all}
# Qt Test and Qt's messages go to the debugger unless told otherwise where
# the output is no console.
sets="set QT_FORCE_STDERR_LOGGING=1&& "
while IFS='=' read -r name value; do
  sets+="set $name=$value&& "
done < <(env | grep -E '^(QT_|PONORIKA_)[A-Za-z0-9_]*=' || true)
exec wine cmd /c "$sets$(winepath -w "$1" 2>/dev/null)${2:+ }${*:2}"
