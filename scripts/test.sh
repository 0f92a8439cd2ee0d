#!/bin/bash
# Builds the project and runs every test under one virtual X display.
# BUILD_DIR and NAX_CMAKE_ARGS choose another build (the CI sanitizer run uses them).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/check-format.sh
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" ${NAX_CMAKE_ARGS:-}
cmake --build "$BUILD_DIR" -j"$(nproc)"
xvfb-run -a -s "-screen 0 1920x1080x24" \
    ctest --test-dir "$BUILD_DIR" --output-on-failure -j"$(nproc)"
