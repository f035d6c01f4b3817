#!/usr/bin/env bash
# Sets up, builds and starts the configurator against the bundled reader
# simulator. The simulator's port is put into the port list's text, so
# "Прочитать" works at once; the simulator prints a card line and the
# no-card text every few seconds, to watch with "Проверка".
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh release

port=${VIREO_PORT_LINK:-/tmp/vireo-reader}
build/sim/vireo-reader-sim --link "$port" --card-lines 3000 >/dev/null &
sim=$!
trap 'kill "$sim" 2>/dev/null; wait "$sim" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
    [ -e "$port" ] && break
    sleep 0.1
done
echo "Simulated reader on $port"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display: starting under Xvfb (close with Ctrl+C)."
    xvfb-run -a build/app/vireo-configurator --port "$port"
else
    build/app/vireo-configurator --port "$port"
fi
