// ArchiveHuffman: the byte-oriented Huffman format that archive files and
// the archive head block are stored in.
//
// The stream carries the 256 symbol weights, not the codes; the decoder
// rebuilds the encoder's tree by a fixed procedure (the two lightest
// parentless nodes, lower node number first on ties), so that procedure is
// part of the format.  Head fields are read most significant bit first; code
// bits least significant bit first, from the first byte after the head.
#pragma once

#include <cstddef>
#include <cstdint>

// Decodes one stream whole.  With out == nullptr only the head's decoded
// size N is read and returned.  With an output buffer, N bytes are written
// and N returned; -1 when the head is cut short, N exceeds outCapacity, or
// the code data end before N bytes are decoded.  Never reads past
// streamSize nor writes past outCapacity.
std::int64_t Archive_UnpackHuffman(const std::uint8_t* stream, std::size_t streamSize, std::uint8_t* out,
                                   std::size_t outCapacity);
