// The 70-byte LZW stream with the header link and the footer text, fixed at build time.
#pragma once

namespace zorvi {

constexpr int kBuiltInBlockSize = 70;
extern const unsigned char kBuiltInBlock[kBuiltInBlockSize];

}  // namespace zorvi
