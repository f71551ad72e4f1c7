// Helpers shared by the content tests: hex vectors, code packing, failing allocators.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/byte_buffer.h"
#include "core/content/content_faults.h"

namespace zorvi::test {

// "30 98 8C" -> {0x30, 0x98, 0x8C}; spaces are ignored.
std::vector<uint8_t> fromHex(const std::string& hex);

std::vector<uint8_t> bytesOf(const std::string& text);
std::string textOf(const ByteBuffer& buffer);

// Packs codes most significant bit first, 9 bits wide at first; a widen code makes the codes
// after it one bit wider and a reset code makes them 9 bits again, as the decoder reads them.
std::vector<uint8_t> packCodes(const std::vector<uint32_t>& codes);

// An allocator that fails its n-th call (from 1), or every call for `failingSize` bytes, once
// armed; every other call is malloc.
struct FailingAllocation {
  static void arm(int failingCall, size_t failingSize = 0);
  static void* allocate(size_t size);
  static int calls;
  static int failingCall;
  static size_t failingSize;
};

// Collects what a ReportFault callback is given.
struct ReportedFaults {
  static void clear() { reported.clear(); }
  static void report(ContentFault fault);
  static std::vector<ContentFault> reported;
};

}  // namespace zorvi::test
