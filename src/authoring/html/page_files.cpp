/*
 * Encodes a file straight onto the page's text, then releases its bytes.
 */
#include "authoring/html/page_files.h"

#include "authoring/html/base64.h"

namespace zorvi {

void appendDataAddress(std::string& out, PageFile& file) {
  out += "data:" + file.mime + ";base64,";
  appendBase64(out, file.bytes);
  // Swapping frees the memory itself, which clear() would keep.
  std::vector<uint8_t>().swap(file.bytes);
}

}  // namespace zorvi
