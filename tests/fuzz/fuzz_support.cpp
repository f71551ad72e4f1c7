/*
 * Failed checks print the promise to stderr and abort; inputs are split into views of the original
 * bytes, without copying.
 */
#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace zorvi::fuzz {

void require(bool condition, const char* promise) {
  if (condition) return;
  std::fprintf(stderr, "broken promise: %s\n", promise);
  std::abort();
}

InputParts splitInput(const uint8_t* data, size_t size) {
  if (size < 2) return {{data, 0}, {data + size, 0}};
  size_t wanted = size_t{data[0]} | size_t{data[1]} << 8;
  // A length of 500 in a 12-byte input is cut to 10, so the second part is empty.
  size_t firstSize = wanted < size - 2 ? wanted : size - 2;
  const uint8_t* first = data + 2;
  return {{first, firstSize}, {first + firstSize, size - 2 - firstSize}};
}

bool isTerminated(const char* text, size_t size) { return std::memchr(text, '\0', size) != nullptr; }

}  // namespace zorvi::fuzz
