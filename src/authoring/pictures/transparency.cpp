/*
 * Finds out cheaply whether a picture can have transparent pixels, and lays decoded pixels on
 * white. The first part reads what the file declares and decodes no pixels; the second works in
 * place on RGBA samples and reports what was really there.
 */
#include "authoring/pictures/transparency.h"

#include <cstring>

#include "authoring/pictures/gif_facts.h"
#include "core/pictures/png_chunks.h"

namespace zorvi {

namespace {

constexpr uint8_t kGreyAlpha = 4;
constexpr uint8_t kTruecolourAlpha = 6;
// The colour type's place: signature (8), IHDR's length and name (8), width, height, bit depth.
constexpr size_t kColourTypeAt = 8 + 8 + 4 + 4 + 1;

// In a PNG the four letters of a chunk's name stand directly before its data.
bool isNamed(const Chunk& chunk, const char* name) { return std::memcmp(chunk.data - 4, name, 4) == 0; }

// A tRNS chunk comes after PLTE and before the first IDAT.
bool pngDeclaresTransparency(const Bytes& file) {
  // The colour type is at offset 25, so at least 26 bytes are needed to read it.
  if (file.size() <= kColourTypeAt) return false;
  const uint8_t colourType = file[kColourTypeAt];
  if (colourType == kGreyAlpha || colourType == kTruecolourAlpha) return true;
  const uint8_t* end = file.data() + file.size();
  Chunk chunk;
  for (const uint8_t* at = file.data() + sizeof kPngSignature; readChunk(at, end, chunk); at = chunk.next) {
    // Stopping at the first image data keeps the walk to the head of the file.
    if (chunk.kind == ChunkKind::kImageData || chunk.kind == ChunkKind::kEnd) return false;
    if (isNamed(chunk, "tRNS")) return true;
  }
  return false;
}

}  // namespace

bool mayBeTransparent(const Bytes& file, PictureFormat format) {
  switch (format) {
    case PictureFormat::kPng: return pngDeclaresTransparency(file);
    case PictureFormat::kGif: return readGifFacts(file.data(), file.size()).firstFrameTransparent;
    default: return false;
  }
}

bool flattenOntoWhite(uint8_t* rgba, size_t count) {
  bool transparent = false;
  for (uint8_t* pixel = rgba; pixel < rgba + 4 * count; pixel += 4) {
    const unsigned alpha = pixel[3];
    if (alpha == 255) continue;
    transparent = true;
    // Adding 127 rounds to the nearest value: black at alpha 128 gives (0 + 32385 + 127) / 255 =
    // 127, and at alpha 0 gives 255.
    for (int c = 0; c < 3; ++c) pixel[c] = static_cast<uint8_t>((pixel[c] * alpha + 255 * (255 - alpha) + 127) / 255);
    pixel[3] = 255;
  }
  return transparent;
}

}  // namespace zorvi
