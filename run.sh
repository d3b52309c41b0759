#!/usr/bin/env bash
# Installs what is missing, builds, prepares the game folder and starts the game.
source "$(dirname "$0")/scripts/common.sh"

install_packages "${PACKAGES[@]}"
configure_and_build "$ROOT/build/release" -DCMAKE_BUILD_TYPE=Release -DVELMIRAN_TESTS=OFF

cd "$ROOT/build/release/game"
exec ../velmiran "$@"
