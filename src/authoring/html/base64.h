// Base64 (RFC 4648, with padding), for the files a page carries inside itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zorvi {

std::string base64Encode(const std::vector<uint8_t>& bytes);

// The length of the text of `size` bytes.
size_t base64Size(size_t size);

// Encodes onto the end of `out`: a large file is encoded where it is to stand, with no copy.
void appendBase64(std::string& out, const std::vector<uint8_t>& bytes);

}  // namespace zorvi
