#!/usr/bin/env bash
# Windows code tested without Windows: the Qt-free units of link/win/ and
# cli/win/ are cross-compiled with mingw-w64 into small programs and run
# under Wine, in a Wine prefix of its own:
#  - the registry's serial-port map, against values this script puts into
#    HKLM\HARDWARE\DEVICEMAP\SERIALCOMM;
#  - the ports' device paths, opened as the serial port opens them, against
#    port names this script maps to files;
#  - device arrival and removal (WM_DEVICECHANGE) as the port list hears
#    them, sent to its hidden window and broadcast;
#  - vireo-cli's stop on Ctrl+C, Ctrl+Break and the console's end, its
#    console detection, Russian text on a console, and what it makes of
#    the files a user names.
# vireo-cli's Qt-facing code, and link/'s, is compiled for Windows too, for
# syntax only: Qt for Windows is not available here, so against this
# machine's Qt headers.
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

build() { # PROGRAM SOURCE...: a test program, from tests/*/win/PROGRAM.cpp
    local program=$1
    shift
    x86_64-w64-mingw32-g++ -std=c++20 -O2 -Wall -Wextra -Wpedantic -Werror -static -municode -I. \
        "$@" tests/*/win/"$program.cpp" -o "$work/$program.exe"
}
build serialcomm_list link/win/SerialCommMap.cpp
build devicepath_open link/win/DevicePath.cpp
build devicechange_watch link/win/DeviceChangeWatch.cpp
build consolestop_run cli/win/ConsoleStop.cpp
build console_width cli/win/Console.cpp
build console_text cli/win/Console.cpp
build filekind_list cli/win/FileKind.cpp cli/win/WindowsNames.cpp

# Every source of vireo-cli's own folder and of its language (translations/),
# as a Windows compiler sees it: the platform's branches must at least
# compile. (The libraries it links, link/ and the rest, are the window's
# too.) The headers of Qt for Linux differ from Qt for Windows only in
# configuration; the moc and the link are not checked.
qt_includes=$(pkg-config --cflags-only-I Qt6Core Qt6SerialPort)
# shellcheck disable=SC2086
if ! printf '%s\n' cli/*.cpp cli/win/*.cpp translations/*.cpp | xargs -P "$(nproc)" -I{} \
    x86_64-w64-mingw32-g++-posix -fsyntax-only -std=c++20 -Wall -Wextra -Wpedantic -Wshadow=local -Werror \
    -Wno-attributes -DVIREO_VERSION='"0"' $qt_includes -I. {}; then
    echo "FAIL vireo-cli: compiling for Windows"
    exit 1
fi
echo "ok   vireo-cli: its sources compile for Windows (syntax only)"
# The link as Windows builds it: no udev, inotify or sysfs; WM_DEVICECHANGE.
# shellcheck disable=SC2086
if ! printf '%s\n' link/*.cpp | grep -v -e UdevEvents -e DirectoryEvents -e UsbPlace | xargs -P "$(nproc)" -I{} \
    x86_64-w64-mingw32-g++-posix -fsyntax-only -std=c++20 -Wall -Wextra -Wpedantic -Wshadow=local -Werror \
    -Wno-attributes $qt_includes -I. {}; then
    echo "FAIL link: compiling for Windows"
    exit 1
fi
echo "ok   link: its sources compile for Windows (syntax only)"

# HKLM\HARDWARE lives only as long as the Wine server (as it lives only until
# shutdown on Windows): keep one server running until the end.
mkdir -p "$WINEPREFIX"
"$wineserver" -p
"$wine" wineboot -i >/dev/null 2>&1

failures=0
verdict() { # CASE EXPECTED GOT-FILE [STATUS [EXPECTED-STATUS]]
    : > "$work/diff"
    if [ "${4:-0}" -eq "${5:-0}" ] && diff -u <(printf '%s' "$2") <(sed -z 's/\n$//' "$3") > "$work/diff"; then
        echo "ok   $1"
    else
        echo "FAIL $1 (exit status ${4:-0})"; cat "$work/diff"; failures=$((failures + 1))
    fi
}
expect() { # CASE EXPECTED PROGRAM [ARG]...: what the program prints under Wine
    expect_status "$1" 0 "$2" "${@:3}"
}
expect_status() { # CASE EXPECTED-STATUS EXPECTED PROGRAM [ARG]...
    local name=$1 expected_status=$2 expected=$3 status=0
    shift 3
    "$wine" "$@" > "$work/got" || status=$?
    verdict "$name" "$expected" "$work/got" "$status" "$expected_status"
}
winpath() { # PATH: the same file as Wine's drive Z: names it
    printf 'Z:%s' "${1//\//\\}"
}
on_console() { # COMMAND: run on a terminal of its own, so Wine gives it a console
    script -qec "$1" /dev/null < /dev/null > /dev/null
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

# --- vireo-cli: stopping -----------------------------------------------------

# Wine turns a SIGINT to its process into the console's Ctrl+C event (it has
# no other way to deliver one from outside). A background job of a script
# would ignore SIGINT: give it back its default.
ready=$work/ready
stop_run() { # [again]: the catcher waiting, SIGINT once (twice with "again")
    rm -f "$ready" "$ready.again"
    env --default-signal=INT "$wine" "$work/consolestop_run.exe" wait "$(winpath "$ready")" "$@" \
        > "$work/got" & local pid=$! status=0
    for file in "$ready" ${1:+"$ready.again"}; do
        for _ in $(seq 600); do [ -e "$file" ] && break; sleep 0.1; done
        kill -INT "$pid"
    done
    wait "$pid" || status=$?
    return "$status"
}
status=0; stop_run || status=$?
verdict "stop: Ctrl+C (a SIGINT to Wine) ends the run with 130" "stop 2" "$work/got" "$status" 130
# The second ends the process at once by the system's default, before it
# says "not ended" (the exit status is the system's: 0xC000013A on Windows,
# 0 under Wine).
stop_run again || true
verdict "stop: a second Ctrl+C ends the program at once" "stop 2" "$work/got"

on_console "'$wine' '$work/consolestop_run.exe' key '$(winpath "$work/key")'" || true
verdict "stop: Ctrl+C on a console (GenerateConsoleCtrlEvent)" "Ctrl+C: stop 2" "$work/key"
# Wine cannot send Ctrl+Break (GenerateConsoleCtrlEvent fails), nor close a
# console so that the event comes: call the handler as the system does.
expect_status "stop: Ctrl+Break as SIGINT; a second one left to the system's default" 130 "$(printf '%s\n' \
    'stop 2' 'handler returned 1' 'again: handler returned 0')" "$work/consolestop_run.exe" handler break
expect_status "stop: the console closed, as SIGHUP; the handler holds the process until main ends it" 129 \
    "$(printf '%s\n' 'stop 1' 'handler holds the process')" "$work/consolestop_run.exe" handler close
expect_status "stop: logoff, as SIGTERM" 143 "$(printf '%s\n' 'stop 15' 'handler holds the process')" \
    "$work/consolestop_run.exe" handler logoff

# --- vireo-cli: the console for progress lines --------------------------------

width=$(winpath "$work/width")
rm -f "$work/width"; "$wine" "$work/console_width.exe" "$width" 2> "$work/stderr" || true
verdict "console: standard error on a file is none" "no console" "$work/width"
rm -f "$work/width"; "$wine" "$work/console_width.exe" "$width" 2>&1 | cat || true
verdict "console: standard error on a pipe is none" "no console" "$work/width"
rm -f "$work/width"; on_console "stty cols 123 rows 30; '$wine' '$work/console_width.exe' '$width'" || true
verdict "console: a terminal is one, with its width" "console 123" "$work/width"

# Russian text on a console goes through the console itself (its code page is
# not the program's); redirected, the program writes bytes itself.
text=$(winpath "$work/text")
rm -f "$work/text"; "$wine" "$work/console_text.exe" "$text" > "$work/stdout" || true
verdict "console text: standard output on a file is no console" "no console" "$work/text"
rm -f "$work/text"
LC_ALL=C.UTF-8 script -qec "'$wine' '$work/console_text.exe' '$text'" "$work/typescript" < /dev/null > /dev/null || true
verdict "console text: a terminal takes it as the console" "console" "$work/text"
if grep -q "Настройки прочитаны." "$work/typescript"; then
    echo "ok   console text: the terminal shows the Russian line"
else
    echo "FAIL console text: the terminal shows the Russian line"; cat -v "$work/typescript"; failures=$((failures + 1))
fi

# --- vireo-cli: the files a user names ----------------------------------------

files=$work/files
mkdir -p "$files/dir"
echo '{}' > "$files/site.cfg"
ln -s site.cfg "$files/site-link.cfg"
ln -s /dev/null "$files/null-link"  # a device Wine finds only by opening it
mkfifo "$files/fifo"                # Wine's pipe
z=$(winpath "$files")
kinds=( # PATH KIND ...
    "$z\site.cfg" regular
    "$z\site-link.cfg" regular
    "\\\\?\\$z\\site.cfg" regular
    "$z\dir" directory
    "$z/dir/" directory
    "$z\none.cfg" missing
    "$z\none\site.cfg" missing
    COM10.cfg missing
    NUL device
    nul.txt device
    'Con .cfg' device
    "$z\com1.cfg" device
    "$z\LPT9" device
    'COM¹' device
    'C:AUX' device
    'CONOUT$' device
    '\\.\COM3' device
    '//./COM3' device
    '\\?\COM3' device
    '\\?\GLOBALROOT\Device\Null' device
    "$z\null-link" device
    "$z\fifo" pipe
    "$z\a?b.cfg" 'unknown 123'
)
paths=()
for ((i = 0; i < ${#kinds[@]}; i += 2)); do paths+=("${kinds[i]}"); done
expect "files: regular files, directories, devices by name and by handle" \
    "$(printf '%s\t%s\n' "${kinds[@]}")" "$work/filekind_list.exe" "${paths[@]}"
expect "files: a directory is writable when a file can be made there" "$(printf '%s\t%s\n' \
    "$z\dir" writable \
    "$z\none" 'not writable 3')" \
    "$work/filekind_list.exe" --writable "$z\dir" "$z\none"
ls -A "$files/dir" > "$work/left"
verdict "files: the trial file is gone" "" "$work/left"

# --- The port list's device arrival -----------------------------------------

# Wine has no display here: its null graphics driver makes the hidden window.
# Wine cannot plug a device in, so the messages the system would send are
# sent to the window, and one is broadcast from another thread.
"$wine" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null
expect "device arrival: what the port list hears of WM_DEVICECHANGE" "$(printf '%s\n' \
    'started, hidden, top-level, port interfaces registered' \
    'port COM7 arrives' 'heard arrival COM7' \
    'port COM12 leaves' 'heard removal COM12' \
    'port whose name the size cuts to COM3' 'heard arrival COM3' \
    'port interface arrives' 'heard arrival' \
    'port interface leaves' 'heard removal' \
    'another interface arrives' \
    'a volume arrives' \
    'an arrival with a short header' 'heard tree changed' \
    'an arrival without a header' 'heard tree changed' \
    'a removal query' \
    'the tree changed' 'heard tree changed' \
    'the tree changed, broadcast from another thread' 'heard tree changed' \
    'stopped, window gone' \
    'port COM7 arrives after the stop' \
    'port COM7 arrives after a second start' 'heard arrival COM7')" "$work/devicechange_watch.exe"

[ "$failures" -eq 0 ] || { echo "$failures Windows check(s) failed"; exit 1; }
echo "Windows checks passed"
