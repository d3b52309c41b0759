#!/usr/bin/env bash
# Installs what is missing, builds under AddressSanitizer and
# UndefinedBehaviorSanitizer and runs the whole test suite headless.
source "$(dirname "$0")/scripts/common.sh"

install_packages "${PACKAGES[@]}" "${TEST_PACKAGES[@]}"
configure_and_build "$ROOT/build/test" -DCMAKE_BUILD_TYPE=Debug -DVELMIRAN_SANITIZE=ON

# Every fuzz target runs once over its seed corpus.
"$ROOT/scripts/run_fuzzers.sh"

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd "$ROOT/build/test"
ctest --output-on-failure --parallel "$(nproc)" "$@"
