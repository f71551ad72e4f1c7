// The pictures and media a page carries, each written into it once as a data address: a card's
// picture and media into its markup, a reward picture into the quiz's data.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zorvi {

struct PageFile {
  std::string mime;
  std::vector<uint8_t> bytes;
};

// The files of one question.
struct QuestionFiles {
  std::optional<PageFile> picture;
  std::optional<PageFile> rewardPicture;
  std::optional<PageFile> media;
  bool video = false;
};

// "data:MIME;base64,..." onto the end of `out`, encoded where it stands (base64 needs no escaping,
// in an attribute or in JSON), and the file's bytes given back: a file of 100 MB is never held in
// more than its bytes and its text.
void appendDataAddress(std::string& out, PageFile& file);

}  // namespace zorvi
