// Base64 (RFC 4648, with padding), for the files a page carries inside itself.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zorvi {

std::string base64Encode(const std::vector<uint8_t>& bytes);

}  // namespace zorvi
