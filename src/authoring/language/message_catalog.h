// A compiled GNU gettext catalog (the .mo file msgfmt writes from a .po file), read into memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace zorvi {

// Each message's translations: one text, or one per plural form for a message with a plural.
// A message is found by its English text (the singular one for a message with a plural).
using MessageCatalog = std::map<std::string, std::vector<std::string>, std::less<>>;

// False when `data` is not a whole .mo file: a wrong magic number, or a table or text outside it.
bool readMessageCatalog(const uint8_t* data, size_t size, MessageCatalog& catalog);

}  // namespace zorvi
