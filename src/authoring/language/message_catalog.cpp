/*
 * Reads the magic number to learn the byte order, then walks two parallel tables, originals and
 * translations, pairing entries by index. CatalogReader checks the bounds of each number and text,
 * so the first bad entry ends the reading with false. Entries stored before it stay in the
 * caller's map.
 */
#include "authoring/language/message_catalog.h"

namespace zorvi {
namespace {

constexpr uint32_t kMagic = 0x950412de;

struct CatalogReader {
  const uint8_t* data;
  size_t size;
  bool swapped;  // written on a machine of the other byte order

  bool word(size_t offset, uint32_t& value) const {
    // Compared by subtraction, after `offset` is known to be inside, so that no sum can wrap
    // around.
    if (offset > size || size - offset < 4) return false;
    const uint8_t* b = data + offset;
    value = swapped ? uint32_t(b[3]) | uint32_t(b[2]) << 8 | uint32_t(b[1]) << 16 | uint32_t(b[0]) << 24
                    : uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    return true;
  }

  // The text that entry `index` of the table at `table` describes by its length and offset.
  bool text(uint32_t table, uint32_t index, std::string& value) const {
    uint32_t length = 0;
    uint32_t offset = 0;
    // An entry is 8 bytes, length then offset: entry 3 of a table at 28 starts at 52.
    const size_t entry = size_t(table) + size_t(index) * 8;
    if (!word(entry, length) || !word(entry + 4, offset)) return false;
    if (offset > size || size - offset < length) return false;
    value.assign(reinterpret_cast<const char*>(data) + offset, length);
    return true;
  }
};

// The texts that the NUL characters of a plural entry separate.
std::vector<std::string> splitAtNul(const std::string& text) {
  // Holds at least one part, even for an empty text, so front() is valid on the result.
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t end = text.find('\0'); end != std::string::npos; end = text.find('\0', start)) {
    parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  parts.push_back(text.substr(start));
  return parts;
}

}  // namespace

bool readMessageCatalog(const uint8_t* data, size_t size, MessageCatalog& catalog) {
  CatalogReader reader{data, size, false};
  uint32_t magic = 0;
  if (!reader.word(0, magic)) return false;
  if (magic != kMagic) {
    reader.swapped = true;
    reader.word(0, magic);
    if (magic != kMagic) return false;
  }
  uint32_t count = 0;
  uint32_t originals = 0;
  uint32_t translations = 0;
  if (!reader.word(8, count) || !reader.word(12, originals) || !reader.word(16, translations)) return false;
  for (uint32_t i = 0; i < count; ++i) {
    std::string original;
    std::string translation;
    if (!reader.text(originals, i, original) || !reader.text(translations, i, translation)) return false;
    if (original.empty()) continue;  // the catalog's header
    // Only the singular becomes the key; a repeated key takes the later translations.
    catalog[splitAtNul(original).front()] = splitAtNul(translation);
  }
  return true;
}

}  // namespace zorvi
