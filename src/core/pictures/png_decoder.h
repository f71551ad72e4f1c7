// The program's own PNG decoder, platform-free half: the chunk walk over the file's bytes (read in
// place, not owned), inflating the image data, and unfiltering and converting the rows into a DIB
// whose memory the caller provides. The Windows side finds the resource, creates the DIB section
// from `describeDib` and lets `writeDibPixels` fill it.
//
// Use: loadFromBytes, inflate, describeDib, writeDibPixels (into describeDib's imageSize bytes);
// the decoder frees what it inflated when it goes, or on reset. CRCs and ancillary chunks are ignored: no transparency, gamma or background.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/byte_buffer.h"
#include "core/pictures/dib_format.h"

namespace zorvi {

enum PngState : uint32_t { kPngEmpty = 0, kPngHeaderParsed = 1, kPngInflated = 2 };

enum class PngResult : int {
  kOk = 0,
  kWrongState = -1,            // the operation does not fit the decoder's state
  kNotPng = -2,                // shorter than 16 bytes, or no PNG signature
  kBadHeader = -3,             // the first chunk is not an IHDR of at least 13 bytes
  kZeroSize = -4,              // width or height 0
  kUnknownCriticalChunk = -5,  // a chunk with an upper-case first letter that is not known
  kUnsupportedFormat = -6,     // colour type and depth, compression, filter or interlace method
  kNoImageData = -7,           // no IDAT chunk
  kTooLarge = -8,              // raw data and bitmap beyond kMaxDecodedBytes, or sizes beyond 32 bits
  kOutOfMemory = -9,
  kBadImageData = -10,         // the image data does not inflate
  kBadFilter = -11,            // a row filter type above 4
  kStrideTooSmall = -12,       // the caller's rows are shorter than a bitmap row
};

const char* pngResultText(PngResult result);

// The most that the inflated image data and the bitmap of one picture may take together. A file
// of a few bytes can declare 40000 × 40000 pixels, and a card shows at most 260 × 260: a larger
// picture is refused before anything is allocated, so that no picture makes the player or zorvi
// use more than some 300 MB. A photo of 8-bit RGB pixels stays below it up to about 34
// megapixels (for example 6000 × 5600).
constexpr uint64_t kMaxDecodedBytes = uint64_t{200} << 20;

// One decode; the caller holds it (it owns the inflated data, and moves but does not copy).
struct PngDecoder {
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t paletteCount = 0;  // PLTE length / 3; 0 without PLTE
  uint8_t colourType = 0;
  uint8_t bitDepth = 0;
  uint8_t interlace = 0;
  const uint8_t* data = nullptr;  // the whole file, not owned
  uint32_t dataSize = 0;
  const uint8_t* cursor = nullptr;  // position of the chunk walk
  ByteBuffer raw;                   // the inflated image data, in state kPngInflated
  const uint8_t* palette = nullptr;         // data of the first PLTE chunk, or null
  const uint8_t* header = nullptr;          // data of the IHDR chunk
  const uint8_t* firstImageData = nullptr;  // start (length field) of the first IDAT chunk, or null
  uint32_t state = kPngEmpty;               // PngState
};

// Clears every field and frees the inflated data; the file bytes are not touched.
void reset(PngDecoder& decoder);

// Walks the chunks of the file `data` (kept, not copied: it must outlive the decoder's use).
// Needs an empty decoder; on success the state is kPngHeaderParsed. On failure the decoder is
// left as it was.
PngResult loadFromBytes(PngDecoder& decoder, const uint8_t* data, uint32_t size);

// Inflates the image data into raw. Needs kPngHeaderParsed; on success the state is
// kPngInflated. If the data ends short of the size the header implies, the rest is zero. A
// picture above kMaxDecodedBytes fails with kTooLarge before any allocation.
PngResult inflate(PngDecoder& decoder);

// The bitmap the caller must create: format, colour table and the size of its pixel memory.
// Needs kPngInflated.
PngResult describeDib(const PngDecoder& decoder, DibFormat& format);

// Unfilters the rows and writes them, converted, as top-down DIB rows of `stride` bytes into
// `pixels` (stride × height bytes; a DIB section's memory or a plain buffer). Needs kPngInflated
// and a stride of at least the bitmap's row length (describeDib's stride is right). On a failure
// the pixels are partly written.
PngResult writeDibPixels(const PngDecoder& decoder, uint8_t* pixels, size_t stride);


}  // namespace zorvi
