#include "core/content/lzw_encoder.h"

#include <algorithm>

#include "core/content/lzw_decoder.h"

namespace zorvi {

namespace {

// Packs codes most significant bit first, as the decoder reads them.
class BitWriter {
 public:
  void write(uint32_t code, int width) {
    for (int bit = width - 1; bit >= 0; --bit) {
      pending_ = static_cast<uint8_t>((pending_ << 1) | ((code >> bit) & 1));
      if (++pendingCount_ == 8) {
        bytes_.push_back(pending_);
        pending_ = 0;
        pendingCount_ = 0;
      }
    }
  }

  std::vector<uint8_t> finish() {
    if (pendingCount_ > 0) bytes_.push_back(static_cast<uint8_t>(pending_ << (8 - pendingCount_)));
    pendingCount_ = 0;
    return std::move(bytes_);
  }

 private:
  std::vector<uint8_t> bytes_;
  uint8_t pending_ = 0;
  int pendingCount_ = 0;
};

// The encoder's copy of the decoder's dictionary, as a trie: the code of string s followed by
// byte b is child(code of s, b); 0 means no such entry (no entry has code 0).
class Dictionary {
 public:
  Dictionary() : children_(kLzwDictionarySize * 256, 0) {}

  uint16_t child(uint32_t code, uint8_t byte) const { return children_[code * 256 + byte]; }
  void add(uint32_t code, uint8_t byte, uint32_t entry) {
    children_[code * 256 + byte] = static_cast<uint16_t>(entry);
  }
  void clear() { std::fill(children_.begin(), children_.end(), 0); }

 private:
  std::vector<uint16_t> children_;
};

class CodeWriter {
 public:
  // Widens first while the code does not fit the current width.
  void write(uint32_t code) {
    while (code >> width_ != 0) {
      bits_.write(kLzwWidenCode, width_);
      ++width_;
    }
    bits_.write(code, width_);
  }

  void writeReset() {
    bits_.write(kLzwResetCode, width_);
    width_ = kLzwFirstWidth;
  }

  std::vector<uint8_t> finish() {
    write(kLzwEndCode);
    return bits_.finish();
  }

 private:
  BitWriter bits_;
  int width_ = kLzwFirstWidth;
};

}  // namespace

std::vector<uint8_t> lzwEncode(const uint8_t* data, size_t size, int extraResets) {
  if (size == 0) return {};
  Dictionary dictionary;
  CodeWriter out;
  uint32_t previous = data[0];
  out.write(previous);
  for (int reset = 0; reset < extraResets; ++reset) out.writeReset();

  uint32_t nextCode = kLzwFirstEntry;
  // After a reset the previous string is no entry of the new dictionary: the decoder still makes
  // an entry from it, which this encoder simply never uses.
  bool previousIsEntry = true;
  size_t position = 1;
  while (position < size) {
    if (nextCode == kLzwDictionarySize) {
      out.writeReset();
      dictionary.clear();
      nextCode = kLzwFirstEntry;
      previousIsEntry = false;
    }
    // The decoder makes this entry, the previous string and the next byte, when it reads the code
    // below; making it before the search lets that code be the new entry itself.
    if (previousIsEntry) dictionary.add(previous, data[position], nextCode);
    ++nextCode;

    uint32_t code = data[position++];
    while (position < size) {
      uint16_t longer = dictionary.child(code, data[position]);
      if (longer == 0) break;
      code = longer;
      ++position;
    }
    out.write(code);
    previous = code;
    previousIsEntry = true;
  }
  return out.finish();
}

}  // namespace zorvi
