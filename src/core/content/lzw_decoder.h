// The decoder of every compressed stream the player carries: an LZW variant whose encoder steers
// the decoder with explicit end, widen and reset codes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/byte_buffer.h"

namespace zorvi {

// The stream format, shared with the encoder.
constexpr uint32_t kLzwEndCode = 256;
constexpr uint32_t kLzwWidenCode = 257;  // the following codes are one bit wider
constexpr uint32_t kLzwResetCode = 258;  // next free code back to 259, width back to 9
constexpr uint32_t kLzwFirstEntry = 259;
constexpr uint32_t kLzwDictionarySize = 4096;  // codes 0 to 4095
constexpr int kLzwFirstWidth = 9;
constexpr int kLzwMaxWidth = 32;
constexpr size_t kLzwMaxOutput = 120000;
// The size of input the format was made for. The decoder reads its input in place and takes
// longer inputs whole; the writers keep their streams within it.
constexpr size_t kLzwMaxInput = 32768;

// Result codes of lzwDecode.
enum LzwResult : int {
  kLzwOk = 0,          // the end code was read
  kLzwNoMemory = -4,   // the code table or the output buffer could not be allocated
  kLzwNoCode = -5,     // the input ran out (or was empty) before the first code was complete
  kLzwBadStream = -7,  // a code above the next free code, a width past 32 bits, the input ending
                       // before the end code, a dictionary that would need code 4096, or output
                       // beyond kLzwMaxOutput bytes
};

// A short English description of a result code, for tools and test messages.
const char* lzwResultText(int result);

struct LzwDecoded {
  int result = kLzwOk;
  // Set when the failure was the output buffer's allocation: the player then tells the user.
  bool outputAllocationFailed = false;
  ByteBuffer output;  // the decoded bytes when result is kLzwOk, else empty
};

// Decodes one stream. Bytes after the end code, and the rest of its last byte, are not read.
LzwDecoded lzwDecode(const uint8_t* input, size_t length, ByteAllocator allocate = heapAllocate);

}  // namespace zorvi
