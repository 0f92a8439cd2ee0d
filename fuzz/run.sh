#!/bin/bash
# Builds the fuzz targets with clang and runs each for a short while from its seed corpus.
# NAX_FUZZ_SECONDS sets the time per target (60), BUILD_DIR the build folder (build-fuzz),
# NAX_JOBS the build jobs (all cores).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
CXX_FUZZ=$(command -v clang++-14 || command -v clang++ || true)
CC_FUZZ=$(command -v clang-14 || command -v clang || true)
if [ -z "$CXX_FUZZ" ] || [ -z "$CC_FUZZ" ]; then
    echo "clang is not installed: the fuzz targets are not built"
    exit 0
fi
BUILD_DIR=${BUILD_DIR:-build-fuzz}
SECONDS_PER_TARGET=${NAX_FUZZ_SECONDS:-60}
cmake -S . -B "$BUILD_DIR" -DCMAKE_CXX_COMPILER="$CXX_FUZZ" -DCMAKE_C_COMPILER="$CC_FUZZ" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS=-g1 -DNAX_SHARED_LIBS=OFF -DNAX_FUZZ=ON > /dev/null
TARGETS="fuzz_zip_archiver:zip fuzz_layout_reader:layout fuzz_camera_list_reader:cameralist"
cmake --build "$BUILD_DIR" -j"${NAX_JOBS:-$(nproc)}" --target fuzz_zip_archiver fuzz_layout_reader \
    fuzz_camera_list_reader
for pair in $TARGETS; do
    target=${pair%%:*}
    corpus=${pair##*:}
    work="$BUILD_DIR/fuzz-corpus/$corpus"
    mkdir -p "$work"
    echo "== $target for ${SECONDS_PER_TARGET}s"
    # New inputs go into the build folder; the seeds in the repository stay as they are.
    ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen "$BUILD_DIR/fuzz/$target" \
        -max_total_time="$SECONDS_PER_TARGET" -max_len=65536 -timeout=20 -rss_limit_mb=3072 \
        -print_final_stats=1 "$work" "fuzz/corpus/$corpus" 2>&1 | tail -n 12
done
