#include "core/content/lzw_decoder.h"

#include <cstring>
#include <utility>

namespace zorvi {

namespace {

// A dictionary string. Literal strings live in kLiterals; every other one lies in the output,
// where its bytes were written when it was the current string (plus the first byte of the string
// that followed), so the table holds whole strings without a byte of its own.
struct LzwString {
  const uint8_t* bytes;
  uint32_t length;
};

struct LiteralBytes {
  uint8_t values[256];
};

constexpr LiteralBytes makeLiterals() {
  LiteralBytes literals{};
  for (int value = 0; value < 256; ++value) literals.values[value] = static_cast<uint8_t>(value);
  return literals;
}

constexpr LiteralBytes kLiterals = makeLiterals();

// Codes are packed most significant bit first; the bits of a byte that one code leaves over wait
// in the reservoir for the next code.
struct BitReader {
  const uint8_t* input;
  size_t length;
  size_t position = 0;
  uint32_t reservoir = 0;  // the unused low bits of the last byte read, right-aligned
  int reservoirCount = 0;  // 0 to 7
};

// Reads one code of `width` bits. When the input runs out first, returns false with the bits
// gathered so far in `code`.
bool readCode(BitReader& in, int width, uint64_t& code) {
  code = in.reservoir;
  int wanted = width - in.reservoirCount;
  in.reservoir = 0;
  in.reservoirCount = 0;
  while (wanted >= 8) {
    if (in.position == in.length) return false;
    code = (code << 8) | in.input[in.position++];
    wanted -= 8;
  }
  if (wanted > 0) {
    if (in.position == in.length) return false;
    uint32_t byte = in.input[in.position++];
    code = (code << wanted) | (byte >> (8 - wanted));
    in.reservoirCount = 8 - wanted;
    in.reservoir = byte & ((1u << in.reservoirCount) - 1);
  }
  return true;
}

struct Output {
  uint8_t* bytes;
  size_t count = 0;
};

// One block copy per code. The first byte goes first: the entry made by the code before may end
// exactly where this string starts, with that last byte not yet written.
void appendString(Output& out, LzwString text) {
  uint8_t* target = out.bytes + out.count;
  target[0] = text.bytes[0];
  std::memcpy(target + 1, text.bytes + 1, text.length - 1);
  out.count += text.length;
}

int decodeCodes(BitReader& in, LzwString* table, Output& out) {
  uint64_t code = 0;
  if (!readCode(in, kLzwFirstWidth, code)) return kLzwNoCode;
  LzwString current = table[code & 0xFF];
  uint32_t nextCode = kLzwFirstEntry;
  int width = kLzwFirstWidth;
  for (;;) {
    if (width > kLzwMaxWidth) return kLzwBadStream;
    bool complete = readCode(in, width, code);
    if (code == kLzwEndCode) break;
    if (!complete) return kLzwBadStream;
    if (code == kLzwResetCode) {
      nextCode = kLzwFirstEntry;
      width = kLzwFirstWidth;
      continue;
    }
    if (code == kLzwWidenCode) {
      ++width;
      continue;
    }
    if (code > nextCode || nextCode == kLzwDictionarySize) return kLzwBadStream;
    // Room for the current string and at least the first byte of the one after it, which every
    // stream still has to write; that byte completes the entry made here.
    if (out.count + current.length >= kLzwMaxOutput) return kLzwBadStream;
    table[nextCode] = LzwString{out.bytes + out.count, current.length + 1};
    ++nextCode;
    appendString(out, current);
    current = table[code];
  }
  if (out.count + current.length > kLzwMaxOutput) return kLzwBadStream;
  appendString(out, current);
  return kLzwOk;
}

}  // namespace

const char* lzwResultText(int result) {
  switch (result) {
    case kLzwOk: return "decoded";
    case kLzwNoMemory: return "out of memory";
    case kLzwNoCode: return "input ended before the first code";
    case kLzwBadStream: return "malformed or truncated stream";
    default: return "unknown result";
  }
}

LzwDecoded lzwDecode(const uint8_t* input, size_t length, ByteAllocator allocate) {
  LzwDecoded decoded;
  ByteBuffer tableBlock(static_cast<uint8_t*>(allocate(kLzwDictionarySize * sizeof(LzwString))),
                        kLzwDictionarySize * sizeof(LzwString));
  if (tableBlock.data() == nullptr) {
    decoded.result = kLzwNoMemory;
    return decoded;
  }
  LzwString* table = reinterpret_cast<LzwString*>(tableBlock.data());
  for (int value = 0; value < 256; ++value) table[value] = LzwString{&kLiterals.values[value], 1};

  ByteBuffer output(static_cast<uint8_t*>(allocate(kLzwMaxOutput)), kLzwMaxOutput);
  if (output.data() == nullptr) {
    decoded.result = kLzwNoMemory;
    decoded.outputAllocationFailed = true;
    return decoded;
  }

  BitReader in{input, length};
  Output out{output.data()};
  decoded.result = decodeCodes(in, table, out);
  if (decoded.result == kLzwOk) {
    output.truncate(out.count);
    decoded.output = std::move(output);
  }
  return decoded;
}

}  // namespace zorvi
