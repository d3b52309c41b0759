#!/usr/bin/env bash
# Builds the benchmark programs (Release, no tests) in build/bench and runs
# the archive decoders beside zlib inflate and memcpy; prints MB/s and the
# ratio to zlib.  Arguments are passed to the benchmark (for example
# --benchmark_repetitions=5 --benchmark_filter=Lz).
source "$(dirname "$0")/common.sh"

install_packages "${PACKAGES[@]}"
configure_and_build "$ROOT/build/bench" -DCMAKE_BUILD_TYPE=Release -DVELMIRAN_BENCH=ON -DVELMIRAN_TESTS=OFF \
    -DVELMIRAN_SANITIZE=OFF
"$ROOT/build/bench/bench/archive_bench" "$@"
