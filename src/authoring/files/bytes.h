// A file, or a part of one, as bytes: what every module of zorvi hands to the next.
#pragma once

#include <cstdint>
#include <vector>

namespace zorvi {

using Bytes = std::vector<uint8_t>;

}  // namespace zorvi
