/*
 * Walks the chunks of a RIFF file held in memory to the first "fmt " chunk and reads the tag
 * stored there. That tag then decides whether the sound counts as compressed, and 0, for no tag
 * found, counts as not compressed. Sizes are checked before bytes are read, so input cut off
 * before the tag gives 0.
 */
#include "core/content/wav_format.h"

#include <cstring>

namespace zorvi {

namespace {

constexpr uint16_t kWavePcm = 1;
constexpr uint16_t kWaveIeeeFloat = 3;
constexpr uint16_t kWaveALaw = 6;
constexpr uint16_t kWaveMuLaw = 7;
constexpr uint16_t kWaveExtensible = 0xFFFE;
constexpr size_t kRiffHeaderSize = 12;
constexpr size_t kChunkHeaderSize = 8;
constexpr size_t kSubFormatField = 24;  // in an extensible "fmt " chunk

uint16_t readLe16(const uint8_t* at) { return static_cast<uint16_t>(at[0] | at[1] << 8); }

uint32_t readLe32(const uint8_t* at) {
  return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 | static_cast<uint32_t>(at[2]) << 16 |
         static_cast<uint32_t>(at[3]) << 24;
}

bool isWav(const uint8_t* data, size_t size) {
  return size >= kRiffHeaderSize && std::memcmp(data, "RIFF", 4) == 0 && std::memcmp(data + 8, "WAVE", 4) == 0;
}

}  // namespace

uint16_t wavEncodingOf(const uint8_t* data, size_t size) {
  if (data == nullptr || !isWav(data, size)) return 0;
  // 64 bits keep the position from wrapping when a chunk claims nearly 4 GiB and size_t has 32
  // bits.
  uint64_t chunk = kRiffHeaderSize;
  while (chunk + kChunkHeaderSize + 2 <= size) {
    const uint8_t* header = data + chunk;
    const uint32_t chunkSize = readLe32(header + 4);
    const uint64_t body = chunk + kChunkHeaderSize;
    if (std::memcmp(header, "fmt ", 4) == 0) {
      const uint16_t tag = readLe16(data + body);
      const bool extensible = tag == kWaveExtensible && chunkSize >= kSubFormatField + 2;
      if (!extensible) return tag;
      // With "fmt " as the first chunk, body is 20 and the tag is bytes 44 and 45, so the data
      // must hold at least 46.
      return body + kSubFormatField + 2 <= size ? readLe16(data + body + kSubFormatField) : 0;
    }
    // A 5-byte body at 20 puts the next header at 20 + 5 + 1 = 26.
    chunk = body + chunkSize + (chunkSize & 1);  // chunks are padded to even sizes
  }
  return 0;
}

bool isPlainWavEncoding(uint16_t encoding) {
  return encoding == kWavePcm || encoding == kWaveIeeeFloat || encoding == kWaveALaw || encoding == kWaveMuLaw;
}

bool isCompressedWav(const uint8_t* data, size_t size) {
  const uint16_t encoding = wavEncodingOf(data, size);
  return encoding != 0 && !isPlainWavEncoding(encoding);
}

}  // namespace zorvi
