/*
 * Turns each three bytes into four digits of six bits, and pads a shorter rest with '='.
 */
#include "authoring/html/base64.h"

namespace zorvi {

// Rounds up to whole groups: 4 bytes give 6 / 3 * 4 = 8 characters, and none give 0.
size_t base64Size(size_t size) { return (size + 2) / 3 * 4; }

void appendBase64(std::string& out, const std::vector<uint8_t>& bytes) {
  static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  out.reserve(out.size() + base64Size(bytes.size()));
  size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const uint32_t group = bytes[i] << 16 | bytes[i + 1] << 8 | bytes[i + 2];
    out += kDigits[group >> 18];
    out += kDigits[group >> 12 & 63];
    out += kDigits[group >> 6 & 63];
    out += kDigits[group & 63];
  }
  // One byte left gives two digits and two '=', two bytes give three digits and one: the byte 4D
  // becomes TQ==.
  const size_t left = bytes.size() - i;
  if (left > 0) {
    const uint32_t group = bytes[i] << 16 | (left == 2 ? bytes[i + 1] << 8 : 0);
    out += kDigits[group >> 18];
    out += kDigits[group >> 12 & 63];
    out += left == 2 ? kDigits[group >> 6 & 63] : '=';
    out += '=';
  }
}

std::string base64Encode(const std::vector<uint8_t>& bytes) {
  std::string out;
  appendBase64(out, bytes);
  return out;
}

}  // namespace zorvi
