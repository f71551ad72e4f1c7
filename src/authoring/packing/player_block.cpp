#include "authoring/packing/player_block.h"

#include <algorithm>
#include <memory>

#include "authoring/pe/pe_image.h"
#include "core/content/content_format.h"
#include "core/content/link_rule.h"
#include "core/content/lzw_decoder.h"

namespace zorvi {

namespace {

// Blocks are written by this project's encoder: two zero bytes that the player skips, then a
// link that starts with h or m (upper or lower case), whose 9-bit codes begin the stream so.
bool mayStartBlock(const Bytes& image, size_t at) {
  return at + 3 <= image.size() && image[at] == 0 && image[at + 1] == 0 &&
         (image[at + 2] == 0x0D || image[at + 2] == 0x09);
}

// The file range of the section that holds the resources, which are quiz data, not program data.
void resourceRange(const Bytes& image, size_t& begin, size_t& end) {
  begin = end = 0;
  PeLayout layout;
  if (readPeLayout(image, layout) != PeStatus::kOk) return;
  const DataDirectory resources = readDataDirectory(image, layout, kResourceDirectory);
  for (const PeSection& section : layout.sections) {
    if (resources.rva >= section.virtualAddress && resources.rva < section.virtualAddress + section.virtualSize) {
      begin = section.rawOffset;
      end = static_cast<size_t>(section.rawOffset) + section.rawSize;
    }
  }
}

}  // namespace

bool readLinkAndFooter(const uint8_t* block, size_t size, LinkAndFooter& texts) {
  const LzwDecoded decoded = lzwDecode(block, size);
  if (decoded.result != kLzwOk) return false;
  // The record holds 96 codes of 260 bytes: too large for the stack.
  const auto quiz = std::make_unique<QuizModel>();
  readBuiltInBlock(decoded.output.data(), decoded.output.size(), *quiz);
  texts = {quiz->linkText, quiz->footerText};
  return true;
}

LinkAndFooter defaultLinkAndFooter() {
  LinkAndFooter texts;
  readLinkAndFooter(kBuiltInBlock, kBuiltInBlockSize, texts);
  return texts;
}

size_t findDefaultBuiltInBlock(const Bytes& image) {
  const Bytes block(kBuiltInBlock, kBuiltInBlock + kBuiltInBlockSize);
  const size_t first = findBytes(image, block);
  if (first == std::string::npos || findBytes(image, block, first + 1) != std::string::npos) return std::string::npos;
  return first;
}

bool findLinkAndFooter(const Bytes& image, LinkAndFooter& texts) {
  size_t resourcesBegin = 0;
  size_t resourcesEnd = 0;
  resourceRange(image, resourcesBegin, resourcesEnd);
  for (size_t at = 0; at < image.size(); ++at) {
    if (!mayStartBlock(image, at) || (at >= resourcesBegin && at < resourcesEnd)) continue;
    const size_t size = std::min<size_t>(kBuiltInBlockSize, image.size() - at);
    LinkAndFooter found;
    if (readLinkAndFooter(image.data() + at, size, found) && isWebOrMailLink(found.link)) {
      texts = found;
      return true;
    }
  }
  return false;
}

}  // namespace zorvi
