#!/usr/bin/env bash
# Windows code tested without Windows: the registry's serial-port map
# (link/win/SerialCommMap) is cross-compiled with mingw-w64 into a small
# program and run under Wine, in a Wine prefix of its own, against values
# this script puts into HKLM\HARDWARE\DEVICEMAP\SERIALCOMM.
# Installs mingw-w64 and Wine first when they are missing.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh windows

wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver64
key='HKLM\HARDWARE\DEVICEMAP\SERIALCOMM'

work=$(mktemp -d)
export WINEPREFIX=$work/prefix WINELOADER=$wine WINEDEBUG=-all
# No Mono or Gecko installer, no window: none is needed here.
export WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8
unset DISPLAY WAYLAND_DISPLAY
cleanup() {
    "$wineserver" -k 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

x86_64-w64-mingw32-g++ -std=c++20 -O2 -Wall -Wextra -Wpedantic -Werror -static -I. \
    link/win/SerialCommMap.cpp tests/link/win/serialcomm_list.cpp -o "$work/serialcomm_list.exe"

# HKLM\HARDWARE lives only as long as the Wine server (as it lives only until
# shutdown on Windows): keep one server running until the end.
mkdir -p "$WINEPREFIX"
"$wineserver" -p
"$wine" wineboot -i >/dev/null 2>&1

reg_add() { # NAME TYPE DATA
    "$wine" reg add "$key" /v "$1" /t "$2" /d "$3" /f >/dev/null
}

failures=0
expect() { # CASE [DEVICE PORT]...: the lines the program must print, in order
    local name=$1 expected= status=0
    shift
    [ $# -eq 0 ] || expected=$(printf '%s\t%s\n' "$@")
    "$wine" "$work/serialcomm_list.exe" > "$work/got" || status=$?
    if [ "$status" -eq 0 ] \
        && diff -u <(printf '%s' "$expected") <(sed -z 's/\n$//' "$work/got") > "$work/diff"; then
        echo "ok   $name"
    else
        echo "FAIL $name (exit status $status)"; cat "$work/diff"; failures=$((failures + 1))
    fi
}

long_port=COM$(printf 'L%.0s' $(seq 300))
reg_add '\Device\VCP0' REG_SZ COM12
reg_add '\Device\ProlificSerial10' REG_SZ COM10
reg_add '\Device\Silabser0' REG_SZ COM3
reg_add '\Device\USBSER000' REG_SZ ''
reg_add '\Device\Serial1' REG_DWORD 2
reg_add '\Device\Порт0' REG_SZ COM200
reg_add '\Device\cxusb' REG_EXPAND_SZ '%COMNAME%'
reg_add '\Device\Long' REG_SZ "$long_port"

# The prefix's own \Device\Serial0 = COM1 is there too. Wine enumerates a
# key's values by name (Windows mostly in the order they were made); the list
# must follow the registry's order, not be sorted by port, and keep every
# text value, whatever its name holds, leaving out the rest.
expect "several entries, in the registry's order" \
    '\Device\cxusb' '%COMNAME%' \
    '\Device\Long' "$long_port" \
    '\Device\ProlificSerial10' COM10 \
    '\Device\Serial0' COM1 \
    '\Device\Silabser0' COM3 \
    '\Device\USBSER000' '' \
    '\Device\VCP0' COM12 \
    '\Device\Порт0' COM200

"$wine" reg delete "$key" /va /f >/dev/null
expect "an empty key"

"$wine" reg delete "$key" /f >/dev/null
expect "no key"

[ "$failures" -eq 0 ] || { echo "$failures Windows check(s) failed"; exit 1; }
echo "Windows checks passed"
