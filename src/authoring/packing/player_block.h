// The player's 70-byte built-in block with the header link and the footer text: the build's
// default, read back from a player, and put into a packed player in place of the default.
#pragma once

#include <cstdint>
#include <string>

#include "authoring/files/bytes.h"
#include "core/content/builtin_block.h"

namespace zorvi {

// Code page 1252 texts, as the player holds them.
struct LinkAndFooter {
  std::string link;
  std::string footer;
};

// The texts of a block; false when it does not decode.
bool readLinkAndFooter(const uint8_t* block, size_t size, LinkAndFooter& texts);

// The texts of kBuiltInBlock, the block this build's player carries (the linkText and footerText
// settings).
LinkAndFooter defaultLinkAndFooter();

// Where the default block stands in a player image: its offset, or npos when the image does not
// hold it exactly once (a player of another build, or a stand-in).
size_t findDefaultBuiltInBlock(const Bytes& image);

// The link and footer of any player built by this project: the first block outside the
// resources that decodes to a web or mail link. False when there is none.
bool findLinkAndFooter(const Bytes& image, LinkAndFooter& texts);

}  // namespace zorvi
