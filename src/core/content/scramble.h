// The XOR layer of the "PATCH" resources, and decoding of stored content with or without it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/byte_buffer.h"
#include "core/content/content_faults.h"
#include "core/content/lzw_decoder.h"

namespace zorvi {

constexpr size_t kContentKeyLength = 21;

// The build's key (the contentKey setting), shared with the authoring side.
extern const char contentKey[kContentKeyLength + 1];

// XORs byte i (from 1) with key[(i - 1) % 21]; byte 0 stays as it is. The key position starts at
// 0 for every resource. Scrambling and unscrambling are the same operation.
void scrambleResource(uint8_t* bytes, size_t size, const char* key);

// Decodes stored bytes as they are and, when that fails and `key` is not null, decodes an
// unscrambled copy. Each decode that cannot get its output buffer reports kOutOfMemory
// (when `report` is not null). The stored bytes are never changed.
LzwDecoded decodeStored(const uint8_t* stored, size_t size, const char* key, ReportFault report,
                        ByteAllocator allocate = heapAllocate);

}  // namespace zorvi
