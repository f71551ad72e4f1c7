#include "core/content/scramble.h"

#include <cstring>

namespace zorvi {

// The key's bytes come from the build as a list of numbers, so that any printable character,
// quotes and backslashes included, arrives unchanged.
const char contentKey[kContentKeyLength + 1] = {ZORVI_CONTENT_KEY_BYTES 0};

void scrambleResource(uint8_t* bytes, size_t size, const char* key) {
  for (size_t i = 1; i < size; ++i) bytes[i] ^= static_cast<uint8_t>(key[(i - 1) % kContentKeyLength]);
}

namespace {

LzwDecoded decodeReporting(const uint8_t* input, size_t size, ReportFault report,
                           ByteAllocator allocate) {
  LzwDecoded decoded = lzwDecode(input, size, allocate);
  if (decoded.outputAllocationFailed && report != nullptr) report(ContentFault::kOutOfMemory);
  return decoded;
}

}  // namespace

LzwDecoded decodeStored(const uint8_t* stored, size_t size, const char* key, ReportFault report,
                        ByteAllocator allocate) {
  LzwDecoded decoded = decodeReporting(stored, size, report, allocate);
  if (decoded.result == kLzwOk || key == nullptr) return decoded;

  // The stored bytes may be read-only resource memory: unscramble a copy.
  ByteBuffer copy;
  if (size > 0) {
    copy = ByteBuffer(static_cast<uint8_t*>(allocate(size)), size);
    if (copy.data() == nullptr) {
      decoded = LzwDecoded{};
      decoded.result = kLzwNoMemory;
      return decoded;
    }
    std::memcpy(copy.data(), stored, size);
    scrambleResource(copy.data(), size, key);
  }
  return decodeReporting(copy.data(), size, report, allocate);
}

}  // namespace zorvi
