// Encoded sound samples for the sound tests.
#pragma once

#include <cstddef>

extern const unsigned char kToneMp3[];
extern const std::size_t kToneMp3Size;
extern const unsigned char kToneOgg[];
extern const std::size_t kToneOggSize;
