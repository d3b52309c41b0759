#!/usr/bin/env bash
# Builds the benchmark programs (Release, no tests) in build/bench and runs
# them:
#   scripts/run_bench.sh                 both benchmarks below
#   scripts/run_bench.sh archive [ARGS]  the archive decoders beside zlib
#       inflate and memcpy: MB/s and the ratio to zlib; ARGS go to the
#       benchmark (for example --benchmark_repetitions=5 --benchmark_filter=Lz)
#   scripts/run_bench.sh play [--plays N]  the real game headless from
#       start-up through N free plays at x32 (20 by default) and the gallery:
#       time to the first frame, frame costs, picture bytes, memory, handles
source "$(dirname "$0")/common.sh"

install_packages "${PACKAGES[@]}"
configure_and_build "$ROOT/build/bench" -DCMAKE_BUILD_TYPE=Release -DVELMIRAN_BENCH=ON -DVELMIRAN_TESTS=OFF \
    -DVELMIRAN_SANITIZE=OFF

case "${1:-}" in
archive)
    shift
    "$ROOT/build/bench/bench/archive_bench" "$@"
    ;;
play)
    shift
    "$ROOT/build/bench/bench/play_bench" "$@"
    ;;
"")
    "$ROOT/build/bench/bench/archive_bench"
    "$ROOT/build/bench/bench/play_bench"
    ;;
*)
    echo "usage: $0 [archive [ARGS...] | play [--plays N]]" >&2
    exit 2
    ;;
esac
