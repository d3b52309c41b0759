#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each once over its seed
# corpus (no mutation).  Exits non-zero when any seed crashes a target.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$ROOT/build/fuzz"
TARGETS=(fuzz_lz fuzz_huffman fuzz_archive fuzz_archive_streamed fuzz_data_file_line fuzz_list_file fuzz_save_file fuzz_event_file)

if [ ! -f "$BUILD/build.ninja" ]; then
    CC=clang CXX=clang++ cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
        -DVELMIRAN_FUZZ=ON -DVELMIRAN_TESTS=OFF -DVELMIRAN_SANITIZE=ON >/dev/null
fi
cmake --build "$BUILD" --parallel "$(nproc)" --target "${TARGETS[@]}"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for target in "${TARGETS[@]}"; do
    corpus="$ROOT/tests/fuzz/corpus/$target"
    echo "== $target over $(find "$corpus" -type f | wc -l) seeds"
    "$BUILD/tests/fuzz/$target" -runs=0 "$corpus"
done
echo "every fuzz target ran over its seeds without a crash"
