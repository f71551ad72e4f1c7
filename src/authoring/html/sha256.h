// SHA-256 (FIPS 180-4), for the hashes by which a page's security policy names its own scripts
// and styles.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace zorvi {

std::array<uint8_t, 32> sha256(std::string_view data);

}  // namespace zorvi
