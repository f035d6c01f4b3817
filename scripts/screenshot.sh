#!/usr/bin/env bash
# Takes the screenshots in docs/: the configurator under Xvfb against the
# simulated reader, driven with xdotool as an installer would drive it.
#   main-window.png      as it starts
#   read-result.png      after "Прочитать"
#   check-view.png       "Проверка" with the reader's card lines, scrolled back a
#                        little, while the session is logged to a file
#   check-menu.png       the terminal's menu over card lines with times, one
#                        selected, and a typed line too long for a row
#   check-hex.png        the terminal's hex view with times
#   firmware-confirm.png "Прошивка": the question before the upload, the
#                        backup ticked
#   firmware-upload.png  "Прошивка" halfway through an upload
#   backup-restore.png   after an upload with a backup: the offer to write it
#                        back
#   compare.png          "Сравнить с файлом…": what differs, two rows ticked
#   port-gone.png        the port list open, its chosen reader pulled out
#   port-busy.png        "Прочитать" refused: ModemManager holds the port
#   report-menu.png      "Справка" open after "Прочитать", on "Сохранить отчёт
#                        для поддержки…"
#   station.png          "Серийная настройка…" with readers in every state
# and the window in English (--lang en), *-en.png:
#   main-window-en.png, read-result-en.png, check-menu-en.png,
#   firmware-confirm-en.png
# Each picture is the window with its menu bar (with the box over it, where
# one is open). Look at each picture before committing it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh release >/dev/null

work=$(mktemp -d /tmp/vireo.XXXXXX)
trap 'rm -rf "$work"' EXIT

# A firmware image of 40 blocks: the payload, then its length (payload and
# trailer) as four bytes, least significant first.
blocks=40
length=$((blocks * 262 + 4))
head -c $((blocks * 262)) /dev/zero | tr '\0' 'U' >"$work/new.rom"
printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $((length & 255)) $(((length >> 8) & 255)) \
    $(((length >> 16) & 255)) $(((length >> 24) & 255)))" >>"$work/new.rom"
# One of 2 blocks, quick to upload.
head -c $((2 * 262)) /dev/zero | tr '\0' 'U' >"$work/small.rom"
printf '\x10\x02\x00\x00' >>"$work/small.rom"
# A settings file that differs from the simulated reader's settings.
printf '%s\r\n' '{"k7_emulation":"1","repeat":"0","wiegand":"2","order":"01234567","formats":["%02X%02X%02X%02X\\r\\n","","M:%02X","",""],"arguments":["b0 b1 b2 b3","","b0","",""],"no_card":"Bye\\r\\n"}' >"$work/site.cfg"

cat >"$work/session.sh" <<'EOF'
set -euo pipefail
work=$1
# The window sits centred on the 640x600 screen (no window manager, no
# frame); clicks are given in its client area, below the menu bar.
left=0
top=0
# The window's language, and the titles of its window and of Qt's file
# dialogs in it: Russian unless english() says otherwise.
lang=ru
title='Vireo  Конфигуратор'
saveTitle=Сохранить
openTitle=Открыть
english() { lang=en; title='Vireo  Configurator'; saveTitle=Save; openTitle=Open; }
click() { xdotool mousemove $((left + $1)) $((top + $2)) click 1; }
rclick() { xdotool mousemove $((left + $1)) $((top + $2)) click 3; sleep 0.7; }
# The terminal's menu, by keys: the first Down lands on "Выделить всё".
times='rclick 200 250; xdotool key Down Down Down Return'
hex='rclick 200 250; xdotool key Down Down Down Down Return'
# "Записывать сеанс в файл…", into the file the chooser is given.
logTo='rclick 200 250; xdotool key Down Down Down Down Down Down Return; choose'
choose() {
    local dialog
    dialog=$(xdotool search --sync --onlyvisible --name "^$saveTitle" | head -n 1)
    xdotool windowfocus --sync "$dialog"
    xdotool type --delay 10 "$work/session.txt"
    xdotool key Return
}
wheelUp() { xdotool mousemove $((left + 200)) $((top + 300)) click --repeat "$1" --delay 100 4; }

# One run of the window against a fresh simulated reader; $1: the picture,
# $2: the simulator's options, then what to do before the picture is taken.
shot() {
    local name=$1 options=$2 action=$3
    local link="$work/$name/ttyUSB0"
    mkdir -p "$work/$name"
    build/sim/vireo-reader-sim --link "$link" $options >/dev/null &
    local sim=$!
    for _ in $(seq 50); do [ -e "$link" ] && break; sleep 0.1; done
    build/app/vireo-configurator --lang "$lang" --port "$link" &
    local app=$!
    sleep 2
    local X Y WIDTH HEIGHT WINDOW SCREEN
    eval "$(xdotool search --sync --onlyvisible --name "^$title\$" getwindowgeometry --shell)"
    left=$X
    top=$((Y + HEIGHT - 521))
    echo "${WIDTH}x${HEIGHT}+${X}+${Y}" >"$work/$name-window"
    eval "$action"
    import -window root "$work/$name-screen.png"
    kill "$app" "$sim"
    wait "$app" "$sim" 2>/dev/null || true
}

# "Прочитать" while ModemManager holds the port in exclusive mode, as it does
# for seconds after an adapter is plugged in: in a /sys of its own the
# simulator's port is a CH340's tty, and the window runs as an installer who
# is not root (without CAP_SYS_ADMIN, which passes a port's exclusive mode).
busyShot() {
    local name=port-busy
    local link="$work/$name/ttyUSB0"
    mkdir -p "$work/$name"
    build/sim/vireo-reader-sim --link "$link" >/dev/null &
    local sim=$!
    for _ in $(seq 50); do [ -e "$link" ] && break; sleep 0.1; done
    ln -s "$(command -v sleep)" "$work/$name/ModemManager"
    # TIOCEXCL is 0x540C; the port stays open across the exec ($^F).
    perl -e '$^F = 10; open(my $port, "+<", $ARGV[0]) or die; ioctl($port, 0x540C, 0) or die;
        exec {$ARGV[1]} "/usr/sbin/ModemManager", "60"' "$link" "$work/$name/ModemManager" &
    local holder=$!
    unshare -m bash -c 'set -e
        mount -t tmpfs tmpfs /sys
        usb=/sys/devices/pci0000:00/0000:00:14.0/usb1/1-1
        tty=$usb/1-1:1.0/ttyUSB0/tty/ttyUSB0
        mkdir -p "$tty" /sys/dev/char /sys/bus/usb/devices
        echo 1a86 >"$usb/idVendor"; echo 7523 >"$usb/idProduct"; echo USB2.0-Serial >"$usb/product"
        ln -s "$usb" /sys/bus/usb/devices/1-1
        read -r major minor < <(stat -L -c "%t %T" "$1")
        ln -s "$tty" "/sys/dev/char/$((16#$major)):$((16#$minor))"
        exec setpriv --bounding-set=-sys_admin --inh-caps=-all build/app/vireo-configurator --lang ru --port "$1"' \
        bash "$(readlink -f "$link")" &
    local app=$!
    sleep 2
    local X Y WIDTH HEIGHT WINDOW SCREEN
    eval "$(xdotool search --sync --onlyvisible --name '^Vireo  Конфигуратор$' getwindowgeometry --shell)"
    left=$X
    top=$((Y + HEIGHT - 521))
    echo "${WIDTH}x${HEIGHT}+${X}+${Y}" >"$work/$name-window"
    click 48 86
    sleep 1.5
    import -window root "$work/$name-screen.png"
    kill "$app" "$holder" "$sim"
    wait "$app" "$holder" "$sim" 2>/dev/null || true
}

shot main-window "" "true"
shot read-result "" "click 48 86; sleep 1.5"
shot check-view "--card-lines 300" "click 242 495; sleep 0.5; $logTo; sleep 7; wheelUp 2; sleep 0.3"
shot check-menu "--card-lines 700" "click 242 495; sleep 1; $times; sleep 0.5
    xdotool type --delay 30 'a line typed by hand, too long for one row'; xdotool key Return; sleep 6
    xdotool mousemove \$((left + 160)) \$((top + 231)) click --repeat 3 --delay 60 1; sleep 0.3
    rclick 40 300"
shot check-hex "--card-lines 700" "click 242 495; sleep 1; $times; $hex; sleep 6"
upload='click 251 20
    dialog=$(xdotool search --sync --onlyvisible --name "^$openTitle\$" | head -n 1)
    xdotool windowfocus --sync "$dialog"
    xdotool type --delay 10 "$work/new.rom"
    xdotool key Return
    sleep 1'
shot firmware-confirm "--pace" "$upload"
shot firmware-upload "--pace" "$upload
    xdotool key Return
    sleep 5"
# The backups go to a data folder of the session's own.
export XDG_DATA_HOME="$work/data"
shot backup-restore "" "${upload/new.rom/small.rom}
    xdotool key Return
    sleep 3
    xdotool key Return
    sleep 1"
# "Считыватель" in the menu bar above the client area, its first entry.
shot compare "" "xdotool mousemove \$((left + 70)) \$((top - 10)) click 1; sleep 0.7; xdotool key Down Return
    dialog=\$(xdotool search --sync --onlyvisible --name '^Открыть\$' | head -n 1)
    xdotool windowfocus --sync \"\$dialog\"
    xdotool type --delay 10 '$work/site.cfg'
    xdotool key Return
    sleep 2
    eval \"\$(xdotool search --sync --onlyvisible --name '^Сравнение с файлом\$' getwindowgeometry --shell)\"
    echo \"\${WIDTH}x\${HEIGHT}+\${X}+\${Y}\" >\"\$work/compare-window\"
    xdotool mousemove \$((X + 21)) \$((Y + 212)) click 1
    xdotool mousemove \$((X + 21)) \$((Y + 242)) click 1
    sleep 0.3"
busyShot
# "Справка", the menu bar's last menu: 10 pixels above the client area,
# its title from 150 pixels in.
shot report-menu "" "click 48 86; sleep 1.5; xdotool key Return; sleep 0.5; click 150 -10; sleep 0.5
    xdotool key Down; sleep 0.5"

english
shot main-window-en "" "true"
shot read-result-en "" "click 48 86; sleep 1.5"
shot check-menu-en "--card-lines 700" "click 242 495; sleep 1; $times; sleep 0.5
    xdotool type --delay 30 'a line typed by hand, too long for one row'; xdotool key Return; sleep 6
    xdotool mousemove \$((left + 160)) \$((top + 231)) click --repeat 3 --delay 60 1; sleep 0.3
    rclick 40 300"
shot firmware-confirm-en "--pace" "$upload"

# The port list follows adapters the system has, which Xvfb has none of: a
# scene of the real window whose port watcher follows simulated readers
# plugs them in, pulls the chosen one out and opens the list.
build/tests/link/portlist_scene >"$work/scene.log" &
scene=$!
for _ in $(seq 100); do grep -q ready "$work/scene.log" && break; sleep 0.1; done
eval "$(xdotool search --sync --onlyvisible --name '^Vireo  Конфигуратор$' getwindowgeometry --shell)"
echo "${WIDTH}x${HEIGHT}+${X}+${Y}" >"$work/port-gone-window"
import -window root "$work/port-gone-screen.png"
kill "$scene"
wait "$scene" 2>/dev/null || true
EOF

xvfb-run -a -s "-screen 0 640x600x24" bash "$work/session.sh" "$work"

# The provisioning station's window is larger than the main one: a screen
# of its own. Its scene plugs simulated readers in until every state shows.
cat >"$work/station.sh" <<'EOF'
set -euo pipefail
work=$1
build/tests/app/station_scene >"$work/station.log" 2>&1 &
scene=$!
for _ in $(seq 600); do grep -q -e ready -e station_scene: "$work/station.log" && break; sleep 0.1; done
grep -q ready "$work/station.log" || { cat "$work/station.log" >&2; exit 1; }
eval "$(xdotool search --sync --onlyvisible --name '^Серийная настройка' getwindowgeometry --shell)"
echo "${WIDTH}x${HEIGHT}+${X}+${Y}" >"$work/station-window"
import -window root "$work/station-screen.png"
kill "$scene"
wait "$scene" 2>/dev/null || true
EOF
xvfb-run -a -s "-screen 0 1100x860x24" bash "$work/station.sh" "$work"

for name in main-window read-result check-view check-menu check-hex firmware-confirm firmware-upload backup-restore \
    compare port-gone port-busy report-menu station main-window-en read-result-en check-menu-en firmware-confirm-en; do
    convert "$work/$name-screen.png" -crop "$(cat "$work/$name-window")" +repage "docs/$name.png"
    echo "docs/$name.png"
done
