// The authoring side's LZW encoder: writes streams that lzwDecode reads back byte for byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zorvi {

// Encodes `size` bytes (at least 1: every stream decodes to at least its first byte; an empty
// input gives an empty result). Codes start 9 bits wide; a widen code comes before any code that
// would not fit, a reset code before code 4096 would be assigned, the end code last, and the last
// byte is padded with zero bits.
//
// `extraResets` reset codes follow the first code. There they change nothing the stream decodes
// to, only its bits: the scrambling writer uses them to find a stream that does not also decode
// without unscrambling.
std::vector<uint8_t> lzwEncode(const uint8_t* data, size_t size, int extraResets = 0);

}  // namespace zorvi
