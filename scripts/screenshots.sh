#!/usr/bin/env bash
# Screenshots of what a new player sees, from the real game played headless
# with pushed mouse clicks (tools/screenshots): the title with a notice, the
# gallery's Information box, every ending's replay, and a free play at the
# crossroads and at the front door with the urge above 100 %.
#
#   scripts/screenshots.sh OUTPUT_FOLDER [REVISION]
#
# With a git revision, the game folder is assembled from that revision's data
# set (data/ and tools/), so that pictures of two data sets can be compared;
# the game and the screenshot program are always the working tree's.
# JOBS sets the build's parallel jobs (all cores by default).
source "$(dirname "$0")/common.sh"

[ $# -ge 1 ] && [ $# -le 2 ] || { echo "usage: $0 OUTPUT_FOLDER [REVISION]" >&2; exit 2; }
OUT="$(mkdir -p "$1" && cd "$1" && pwd)"
REVISION="${2:-}"
JOBS="${JOBS:-$(nproc)}"

install_packages "${PACKAGES[@]}"

build() {
    local source="$1" dir="$2"; shift 2
    [ -f "$dir/build.ninja" ] || cmake -S "$source" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DVELMIRAN_TESTS=OFF >/dev/null
    cmake --build "$dir" --parallel "$JOBS" --target "$@"
}

BUILD="$ROOT/build/screenshots"
build "$ROOT" "$BUILD" screenshots game_folder
GAME="$BUILD/game"

if [ -n "$REVISION" ]; then
    COMMIT="$(git -C "$ROOT" rev-parse --verify "$REVISION^{commit}")"
    OTHER="$BUILD/data-${COMMIT:0:12}"
    if [ ! -d "$OTHER/source" ]; then
        mkdir -p "$OTHER/source"
        git -C "$ROOT" archive "$COMMIT" | tar -x -C "$OTHER/source"
    fi
    build "$OTHER/source" "$OTHER/build" game_folder
    GAME="$OTHER/build/game"
fi

"$BUILD/tools/screenshots/screenshots" "$GAME" "$OUT"
