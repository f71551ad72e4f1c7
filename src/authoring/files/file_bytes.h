// Whole files as bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zorvi {

// False when the file cannot be opened or read.
bool readFileBytes(const std::string& path, std::vector<uint8_t>& bytes);

// Writes the file anew; false when it cannot be created or written completely.
bool writeFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace zorvi
