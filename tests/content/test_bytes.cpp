/*
 * Converts test data between text, hex and bytes, packs codes into a bit stream, and keeps the
 * failing allocator's and fault recorder's state in statics, which carries over from one test to
 * the next until arm or clear resets it.
 */
#include "test_bytes.h"

#include <cstdlib>

namespace zorvi::test {

std::vector<uint8_t> fromHex(const std::string& hex) {
  std::vector<uint8_t> bytes;
  std::string digits;
  for (char c : hex) {
    if (c == ' ') continue;
    digits += c;
    if (digits.size() == 2) {
      bytes.push_back(static_cast<uint8_t>(std::stoul(digits, nullptr, 16)));
      digits.clear();
    }
  }
  return bytes;
}

std::vector<uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

std::string textOf(const ByteBuffer& buffer) {
  return std::string(reinterpret_cast<const char*>(buffer.data()), buffer.size());
}

// A width change takes effect after the code that asks for it: {257, 0} takes 9 + 10 bits and
// gives 80 80 00, the last five bits being padding.
std::vector<uint8_t> packCodes(const std::vector<uint32_t>& codes) {
  std::vector<uint8_t> bytes;
  int width = 9;
  int used = 0;  // bits of the last byte already filled
  for (uint32_t code : codes) {
    for (int bit = width - 1; bit >= 0; --bit) {
      if (used == 0) bytes.push_back(0);
      bytes.back() |= static_cast<uint8_t>(((uint64_t{code} >> bit) & 1) << (7 - used));
      used = (used + 1) % 8;
    }
    if (code == 257) ++width;
    if (code == 258) width = 9;
  }
  return bytes;
}

int FailingAllocation::calls = 0;
int FailingAllocation::failingCall = 0;
size_t FailingAllocation::failingSize = 0;

void FailingAllocation::arm(int call, size_t size) {
  calls = 0;
  failingCall = call;
  failingSize = size;
}

void* FailingAllocation::allocate(size_t size) {
  ++calls;
  // Counting starts at 1, so arm(0, size) fails by size alone.
  if (calls == failingCall || (failingSize != 0 && size == failingSize)) return nullptr;
  return std::malloc(size);
}

std::vector<ContentFault> ReportedFaults::reported;

void ReportedFaults::report(ContentFault fault) { reported.push_back(fault); }

}  // namespace zorvi::test
