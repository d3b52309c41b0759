// Where the tests find the sources, the build and the assembled game folder.
#pragma once

namespace test_paths {
inline constexpr const char* kSourceDir = VELMIRAN_SOURCE_DIR;
inline constexpr const char* kBinaryDir = VELMIRAN_BINARY_DIR;
inline constexpr const char* kGameDir = VELMIRAN_GAME_DIR;
}  // namespace test_paths
