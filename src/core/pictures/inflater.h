// The DEFLATE decoder of PNG image data: a zlib stream inflated into a buffer whose size the caller
// already knows. It allocates nothing and keeps nothing between calls; back-references are copied
// from the output written so far, which serves as the whole history. It decodes with lookup
// tables of several bits, and gives for every input exactly the output and the result of the
// bit-serial inflater (tests/oracle/bit_serial_inflater.h), its reference in the tests.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zorvi {

// Where the compressed bytes come from, in order: one at a time, or in runs where it has them.
struct ByteSource {
  // Gives the next byte, or false when there is none left.
  virtual bool nextByte(uint8_t& byte) = 0;
  // Gives the next bytes at once, read in place: their count, with `bytes` at the first of them.
  // 0 when the source gives none this way; nextByte then tells whether any is left.
  virtual size_t nextBytes(const uint8_t*& bytes) {
    (void)bytes;
    return 0;
  }

 protected:
  ~ByteSource() = default;
};

enum class InflateResult : int {
  kOk = 0,
  kInputEnded = -1,           // the source ran out before the final block ended
  kNoRoom = -2,               // the output would go past the end of the buffer
  kBadHeader = -3,            // compression method not 8, window above 32 KiB, or a preset dictionary
  kBadBlockType = -4,         // block type 3
  kBadStoredLength = -5,      // a stored block whose NLEN is not the complement of LEN
  kBadSymbol = -6,            // literal/length symbol 286 or 287, distance symbol 30 or 31
  kDistanceTooFar = -7,       // a match reaching back before the start of the output
  kRepeatWithoutLength = -8,  // code-length repeat 16 with no length before it
  kTooManyLengths = -9,       // a run of code lengths past HLIT + HDIST entries
  kNoMatchingCode = -10,      // 15 bits that match no code of the block
};

const char* inflateResultText(InflateResult result);

// Inflates the zlib stream of `source` into output[0, capacity) and tells in `produced` how many
// bytes the stream gave; a stream that ends short of the capacity is a success. The header check
// value and the Adler-32 trailer are not verified. On failure the output and `produced` are
// undefined.
InflateResult inflateImageData(ByteSource& source, uint8_t* output, size_t capacity,
                               size_t& produced);

}  // namespace zorvi
