#!/usr/bin/env bash
# Takes docs/main-window.png: the configurator under Xvfb, as it starts.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh release >/dev/null
xvfb-run -a -s "-screen 0 640x600x24" bash -c '
    build/app/vireo-configurator --port /dev/ttyUSB0 & app=$!
    sleep 3
    import -window root /tmp/vireo-shot.png
    kill $app'
# No window manager: the window sits centred on a black root without a frame.
convert /tmp/vireo-shot.png -crop 490x521+75+39 +repage docs/main-window.png
echo "docs/main-window.png"
