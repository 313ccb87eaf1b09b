#!/usr/bin/env bash
# The Windows edition's installer under Wine, in a Wine prefix of its own:
# installed silently, the game started from its Start-menu entry and its
# window read through UI Automation, then uninstalled silently, leaving
# neither a file, the entry nor the installed-programs entry behind.
# Usage: installer.sh WINDOWS_TREE
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tree=$(realpath "$1")
. "$here/../x11/xvfb.sh"
start_xvfb 1280x1024
unset QT_QPA_PLATFORM
# Wine writes what reg and the probe print in this encoding.
export LC_ALL=C.UTF-8

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
scratch=$(mktemp -d)
# Each step of the clean-up whatever the one before it found: under set -e
# a failing one would end it there.
trap 'WINEPREFIX=$scratch/prefix wineserver -k 2>/dev/null || true
  kill "${WM_PID:-}" "$XVFB_PID" 2>/dev/null || true; rm -rf "$scratch"' EXIT
start_openbox "$scratch" || fail "no window manager"
bash "$here/../../scripts/windows-package.sh" "$tree" "$scratch/package" >/dev/null
setup=$(ls "$scratch"/package/ponorika-*-setup.exe)
version=$(basename "$setup" | sed 's/^ponorika-\(.*\)-setup.exe$/\1/')

export WINEPREFIX=$scratch/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml="
wineboot -i >/dev/null 2>&1
drive=$WINEPREFIX/drive_c
folder="$drive/Program Files/Ponorika"
entry="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/ぽのりか.lnk"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Ponorika'

wine "$setup" /S || fail "the installer failed"
[ -x "$folder/ponorika.exe" ] || fail "no program in $folder"
[ -e "$entry" ] || fail "no Start-menu entry"
# Exported as a file, which keeps the Japanese name that a console loses.
wine reg export "$key" "$(winepath -w "$scratch/entry.reg")" /y >/dev/null ||
  fail "no installed-programs entry"
listed=$(iconv -f UTF-16 -t UTF-8 "$scratch/entry.reg" | tr -d '\r')
for value in '"DisplayName"="ぽのりか"' "\"DisplayVersion\"=\"$version\"" \
  '"DisplayIcon"="C:\\Program Files\\Ponorika\\ponorika.exe,0"' \
  '"QuietUninstallString"="\"C:\\Program Files\\Ponorika\\uninstall.exe\" /S"'; do
  grep -qF "$value" <<<"$listed" || fail "the installed-programs entry lacks $value: $listed"
done
echo "installed in Program Files, with a Start-menu entry and an installed-programs entry"
# A program without a console of its own still answers where it is asked.
answer=$(wine "$folder/ponorika.exe" --version | tr -d '\r')
[ "$answer" = "ponorika $version" ] || fail "--version answered: $answer"
wine "$folder/ponorika.exe" --help | grep -q '^Usage: ponorika' || fail "--help printed no usage"

# Started as the Start menu starts it.
wine start "$(winepath -w "$entry")"
for _ in $(seq 300); do
  xdotool search --onlyvisible --name '^ぽのりか$' >/dev/null 2>&1 && break
  sleep 0.1
done
said=$(wine "$tree/uiaprobe.exe" ぽのりか 2>&1 | tr -d "\r") || fail "UI Automation: $said"
echo "$said"
grep -qx "Name タイトル" <<<"$said" || fail "UI Automation names the title screen otherwise"
grep -qx "AutomationId mainfrm" <<<"$said" || fail "UI Automation gives another AutomationId"
grep -qx "ControlType Window" <<<"$said" || fail "UI Automation gives another control type"
# おわる, from the keyboard: the title has it from the start. The first key
# from xdotool changes the keyboard map, which openbox takes a moment to
# reload.
xdotool key shift
sleep 0.5
xdotool key alt Right Right Return
for _ in $(seq 100); do
  xdotool search --onlyvisible --name '^ぽのりか$' >/dev/null 2>&1 || break
  sleep 0.1
done
! xdotool search --onlyvisible --name '^ぽのりか$' >/dev/null 2>&1 ||
  fail "おわる chosen by keys did not end the game started from the Start menu"

# The uninstaller runs on from a copy of itself, and is done once the
# folder has gone.
wine "$folder/uninstall.exe" /S || fail "the uninstaller failed"
for _ in $(seq 300); do
  [ -e "$folder" ] || break
  sleep 0.1
done
[ ! -e "$folder" ] || fail "left behind: $(find "$folder")"
[ ! -e "$entry" ] || fail "the Start-menu entry is left behind"
! wine reg query "$key" >/dev/null 2>&1 || fail "the installed-programs entry is left behind"
echo "uninstalled, leaving nothing behind"
