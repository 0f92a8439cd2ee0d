#!/bin/bash
# Builds Nordaxis and starts it, passing every argument on (a layout document to open).
# It needs an X display: run it in a desktop session, or under xvfb-run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" ${NAX_CMAKE_ARGS:-}
cmake --build "$BUILD_DIR" -j"$(nproc)" --target Nordaxis
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "Nordaxis needs an X display: start it from a desktop session, or as" >&2
    echo "  xvfb-run -a -s \"-screen 0 1920x1080x24\" bash scripts/run.sh" >&2
    exit 2
fi
exec "$BUILD_DIR/app/Nordaxis" "$@"
