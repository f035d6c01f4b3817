#!/usr/bin/env bash
# Windows code tested without Windows: the Qt-free units of link/win/ are
# cross-compiled with mingw-w64 into small programs and run under Wine, in a
# Wine prefix of its own:
#  - the registry's serial-port map, against values this script puts into
#    HKLM\HARDWARE\DEVICEMAP\SERIALCOMM;
#  - the ports' device paths, opened as the serial port opens them, against
#    port names this script maps to files.
# Installs mingw-w64 and Wine first when they are missing.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh windows

wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver64
key='HKLM\HARDWARE\DEVICEMAP\SERIALCOMM'

work=$(mktemp -d)
# TMPDIR: the Wine server's socket folder goes there too, and with it.
export WINEPREFIX=$work/prefix WINELOADER=$wine WINEDEBUG=-all TMPDIR=$work
# No Mono or Gecko installer, no window: none is needed here.
export WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8
unset DISPLAY WAYLAND_DISPLAY
cleanup() {
    "$wineserver" -k 2>/dev/null && "$wineserver" -w 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

for program in serialcomm_list:SerialCommMap devicepath_open:DevicePath; do
    x86_64-w64-mingw32-g++ -std=c++20 -O2 -Wall -Wextra -Wpedantic -Werror -static -municode -I. \
        "link/win/${program#*:}.cpp" "tests/link/win/${program%%:*}.cpp" -o "$work/${program%%:*}.exe"
done

# HKLM\HARDWARE lives only as long as the Wine server (as it lives only until
# shutdown on Windows): keep one server running until the end.
mkdir -p "$WINEPREFIX"
"$wineserver" -p
"$wine" wineboot -i >/dev/null 2>&1

failures=0
verdict() { # CASE EXPECTED GOT-FILE [STATUS]
    if [ "${4:-0}" -eq 0 ] && diff -u <(printf '%s' "$2") <(sed -z 's/\n$//' "$3") > "$work/diff"; then
        echo "ok   $1"
    else
        echo "FAIL $1 (exit status ${4:-0})"; cat "$work/diff"; failures=$((failures + 1))
    fi
}
expect() { # CASE EXPECTED PROGRAM [ARG]...: what the program prints under Wine
    local name=$1 expected=$2 status=0
    shift 2
    "$wine" "$@" > "$work/got" || status=$?
    verdict "$name" "$expected" "$work/got" "$status"
}

# --- The serial-port map -----------------------------------------------------

reg_add() { # NAME TYPE DATA
    "$wine" reg add "$key" /v "$1" /t "$2" /d "$3" /f >/dev/null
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
expect "port map: several entries, in the registry's order" "$(printf '%s\t%s\n' \
    '\Device\cxusb' '%COMNAME%' \
    '\Device\Long' "$long_port" \
    '\Device\ProlificSerial10' COM10 \
    '\Device\Serial0' COM1 \
    '\Device\Silabser0' COM3 \
    '\Device\USBSER000' '' \
    '\Device\VCP0' COM12 \
    '\Device\Порт0' COM200)" "$work/serialcomm_list.exe"

"$wine" reg delete "$key" /va /f >/dev/null
expect "port map: an empty key" "" "$work/serialcomm_list.exe"

"$wine" reg delete "$key" /f >/dev/null
expect "port map: no key" "" "$work/serialcomm_list.exe"

# --- The ports' device paths -------------------------------------------------

# Wine reaches \\.\NAME through the prefix's dosdevices/name; map four port
# names to files. A bare "COM10" would not open at all.
for device in com10 com11 com12 cnca0; do
    : > "$work/$device"
    ln -s "$work/$device" "$WINEPREFIX/dosdevices/$device"
done
expect "device paths: COM10 and higher, any case, a driver's own name" "$(printf '%s\t%s\t%s\n' \
    COM10 '\\.\COM10' ok \
    com12 '\\.\com12' ok \
    CNCA0 '\\.\CNCA0' ok \
    '\\.\COM11' '\\.\COM11' ok \
    COM99 '\\.\COM99' failed)" \
    "$work/devicepath_open.exe" COM10 com12 CNCA0 '\\.\COM11' COM99
for written in com10:COM10 com11:'\\.\COM11' com12:com12 cnca0:CNCA0; do
    verdict "device paths: ${written#*:} reached $(basename "${written%%:*}")" \
        "${written#*:}" "$work/${written%%:*}"
done

[ "$failures" -eq 0 ] || { echo "$failures Windows check(s) failed"; exit 1; }
echo "Windows checks passed"
