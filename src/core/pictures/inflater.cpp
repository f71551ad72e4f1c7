#include "core/pictures/inflater.h"

#include <algorithm>
#include <cstring>

#include "core/pictures/decode_table.h"
#include "core/pictures/deflate_format.h"

namespace zorvi {
namespace {

using namespace deflate;
using inflate::Alphabet;
using inflate::codeLengthOf;
using inflate::DecodeTable;
using inflate::baseCodeLengthOf;
using inflate::consumedBitsOf;
using inflate::lookUp;
using inflate::pairLiterals;
using inflate::valueOf;

// The bit buffer is filled to at least this many bits while the input lasts: enough for any code
// or field read at once.
constexpr int kRefillBits = 56;

// The state of one call: the run of input in hand, the bit buffer (next bit lowest; the bits
// above bitCount are zero) and the output written so far.
struct Inflation {
  ByteSource& source;
  const uint8_t* next;
  const uint8_t* end;
  bool sourceEnded;
  uint64_t bits;
  int bitCount;
  uint8_t* output;
  size_t capacity;
  size_t length;
};

uint64_t readLittleEndian64(const uint8_t* bytes) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  uint64_t value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
#else
  uint64_t value = 0;
  for (int i = 7; i >= 0; i--) value = value << 8 | bytes[i];
  return value;
#endif
}

bool takeRun(Inflation& s) {
  const uint8_t* bytes = nullptr;
  const size_t count = s.source.nextBytes(bytes);
  if (count == 0) return false;
  s.next = bytes;
  s.end = bytes + count;
  return true;
}

// Tops the bit buffer up to 56 bits or more from a word of the run in hand.
void refillByWord(Inflation& s) {
  s.bits |= readLittleEndian64(s.next) << s.bitCount;
  const int taken = (63 - s.bitCount) >> 3;
  s.next += taken;
  s.bitCount += 8 * taken;
  s.bits &= (uint64_t{1} << s.bitCount) - 1;
}

// Fills the bit buffer byte by byte, across the ends of the source's runs.
void refillAcrossRuns(Inflation& s) {
  while (s.bitCount < kRefillBits) {
    if (s.next == s.end && !s.sourceEnded && !takeRun(s)) {
      uint8_t byte;
      s.sourceEnded = !s.source.nextByte(byte);
      if (s.sourceEnded) return;
      s.bits |= uint64_t{byte} << s.bitCount;
      s.bitCount += 8;
    } else if (s.next == s.end) {
      return;
    } else if (s.end - s.next >= 8) {
      refillByWord(s);
    } else {
      s.bits |= uint64_t{*s.next++} << s.bitCount;
      s.bitCount += 8;
    }
  }
}

// Fills the bit buffer to at least kRefillBits bits, or with all the input there is left: by one
// word while the run in hand holds one.
void refill(Inflation& s) {
  if (s.end - s.next >= 8) {
    refillByWord(s);
  } else {
    refillAcrossRuns(s);
  }
}

void consume(Inflation& s, int count) {
  s.bits >>= count;
  s.bitCount -= count;
}

// Reads a field of `count` bits, least significant bit first; false if the input ends first.
bool readBits(Inflation& s, int count, uint32_t& value) {
  if (s.bitCount < count) {
    refill(s);
    if (s.bitCount < count) return false;
  }
  value = static_cast<uint32_t>(s.bits & ((uint64_t{1} << count) - 1));
  consume(s, count);
  return true;
}

// Goes through the code a bit at a time, first bit most significant, exactly as the bit-serial
// inflater does: for what the tables cannot tell at once.
InflateResult walkCode(Inflation& s, const HuffmanCode& code, int& symbol) {
  int value = 0;
  int first = 0;
  int index = 0;
  for (int length = 1; length <= kMaxCodeBits; length++) {
    if (length > s.bitCount) return InflateResult::kInputEnded;
    value = value << 1 | static_cast<int>(s.bits >> (length - 1) & 1);
    const int count = code.count[length];
    if (value < first + count) {
      consume(s, length);
      symbol = code.symbol[index + (value - first)];
      return InflateResult::kOk;
    }
    index += count;
    first = (first + count) << 1;
  }
  return InflateResult::kNoMatchingCode;
}

// After the refill the buffer holds 15 bits or more unless the input has ended, so a code that
// needs more bits than there are cannot be completed: the bit-serial walk would run out too.
// Single literals, code-length symbols and the end of a block come from the table; the rest is
// walked.
InflateResult decodeSymbol(Inflation& s, const DecodeTable& table, int& symbol) {
  if (s.bitCount < kMaxCodeBits) refill(s);
  const uint32_t entry = table.entries[s.bits & ((1u << table.primaryBits) - 1)];
  const auto length = static_cast<int>(codeLengthOf(entry));
  if ((entry & (inflate::kLiteral | inflate::kBlockEnd)) == 0 || (entry & inflate::kLiteralPair) != 0 ||
      length > s.bitCount) {
    return walkCode(s, table.huffman, symbol);
  }
  consume(s, length);
  symbol = entry & inflate::kBlockEnd ? deflate::kEndOfBlock : static_cast<int>(valueOf(entry));
  return InflateResult::kOk;
}

InflateResult readZlibHeader(Inflation& s) {
  uint32_t cmf, flg;
  if (!readBits(s, 8, cmf) || !readBits(s, 8, flg)) return InflateResult::kInputEnded;
  // FCHECK is deliberately not tested and the level field is ignored: encoders in the wild get
  // them wrong and neither changes how the data decodes.
  bool deflate = (cmf & 0x0F) == 8;
  bool legalWindow = (cmf >> 4) <= 7;
  bool presetDictionary = (flg & 0x20) != 0;
  if (!deflate || !legalWindow || presetDictionary) return InflateResult::kBadHeader;
  return InflateResult::kOk;
}

// A byte of the input after the bit buffer's whole bytes; false when there is none.
bool takeByte(Inflation& s, uint8_t& byte) {
  if (s.next == s.end && !s.sourceEnded && !takeRun(s)) {
    s.sourceEnded = !s.source.nextByte(byte);
    return !s.sourceEnded;
  }
  if (s.next == s.end) return false;
  byte = *s.next++;
  return true;
}

// A byte that is read is stored only if there is room: input that ends first is kInputEnded,
// even where the room would have run out too.
InflateResult copyStoredBlock(Inflation& s) {
  consume(s, s.bitCount % 8);
  uint32_t lengths;
  if (!readBits(s, 32, lengths)) return InflateResult::kInputEnded;
  uint32_t length = lengths & 0xFFFF;
  if ((length ^ 0xFFFF) != lengths >> 16) return InflateResult::kBadStoredLength;
  for (; length > 0 && s.bitCount >= 8; length--) {
    if (s.length == s.capacity) return InflateResult::kNoRoom;
    s.output[s.length++] = static_cast<uint8_t>(s.bits);
    consume(s, 8);
  }
  while (length > 0) {
    if (s.next == s.end) {
      uint8_t byte;
      if (!takeByte(s, byte)) return InflateResult::kInputEnded;
      if (s.length == s.capacity) return InflateResult::kNoRoom;
      s.output[s.length++] = byte;
      length--;
      continue;
    }
    const size_t available = static_cast<size_t>(s.end - s.next);
    const size_t run = available < length ? available : length;
    if (run > s.capacity - s.length) return InflateResult::kNoRoom;
    std::memcpy(s.output + s.length, s.next, run);
    s.next += run;
    s.length += run;
    length -= static_cast<uint32_t>(run);
  }
  return InflateResult::kOk;
}

// Copies a match from the output: eight bytes at a time where they cannot overlap and the room
// allows it, else byte by byte, so that a distance shorter than the length repeats the pattern.
InflateResult copyMatch(Inflation& s, size_t length, size_t distance) {
  if (distance > s.length) return InflateResult::kDistanceTooFar;
  const size_t room = s.capacity - s.length;
  if (length > room) return InflateResult::kNoRoom;
  uint8_t* to = s.output + s.length;
  const uint8_t* from = to - distance;
  s.length += length;
  if (distance >= 8 && (length + 7) / 8 * 8 <= room) {
    for (size_t i = 0; i < length; i += 8) std::memcpy(to + i, from + i, 8);
  } else if (distance == 1) {
    std::memset(to, *from, length);
  } else {
    for (size_t i = 0; i < length; i++) to[i] = from[i];
  }
  return InflateResult::kOk;
}

// Reads the extra bits of a length or distance symbol and adds them to its base.
InflateResult readExtra(Inflation& s, int base, int extraBits, size_t& value) {
  uint32_t extra;
  if (!readBits(s, extraBits, extra)) return InflateResult::kInputEnded;
  value = static_cast<size_t>(base) + extra;
  return InflateResult::kOk;
}

// One literal, match or end of block, every field read and checked as the bit-serial inflater
// reads it: where the fast loop cannot go on (the end of the input or of the room is near, or the
// tables cannot tell the code at once).
InflateResult decodeOneSymbol(Inflation& s, const DecodeTable& literals, const DecodeTable& distances,
                              bool& blockEnded) {
  int symbol;
  InflateResult result = decodeSymbol(s, literals, symbol);
  if (result != InflateResult::kOk) return result;
  if (symbol < kEndOfBlock) {
    if (s.length == s.capacity) return InflateResult::kNoRoom;
    s.output[s.length++] = static_cast<uint8_t>(symbol);
    return InflateResult::kOk;
  }
  if (symbol == kEndOfBlock) {
    blockEnded = true;
    return InflateResult::kOk;
  }
  symbol -= kFirstLengthSymbol;
  if (symbol >= kLengthSymbols) return InflateResult::kBadSymbol;
  size_t length;
  result = readExtra(s, kLengthBase[symbol], kLengthExtraBits[symbol], length);
  if (result != InflateResult::kOk) return result;

  result = decodeSymbol(s, distances, symbol);
  if (result != InflateResult::kOk) return result;
  if (symbol >= kDistanceSymbols) return InflateResult::kBadSymbol;
  size_t distance;
  result = readExtra(s, kDistanceBase[symbol], kDistanceExtraBits[symbol], distance);
  if (result != InflateResult::kOk) return result;
  return copyMatch(s, length, distance);
}

// The fast loop goes on while every iteration can read two words of input from the run in hand
// and write three literal pairs and the longest match with the stores that end it, which go up to
// 63 bytes past it: bounds are checked once an iteration.
constexpr ptrdiff_t kFastInput = 16;
constexpr size_t kFastRoom = 6 + 258 + 64;

uint64_t lowBits(uint64_t bits, uint32_t count) { return bits & ((uint64_t{1} << count) - 1); }

// Sixteen bytes moved at once; memcpy of this size is one vector load or store where there is one.
struct Chunk {
  uint64_t low;
  uint64_t high;
};

Chunk loadChunk(const uint8_t* from) {
  Chunk chunk;
  std::memcpy(&chunk, from, sizeof chunk);
  return chunk;
}

void storeChunk(uint8_t* to, const Chunk& chunk) { std::memcpy(to, &chunk, sizeof chunk); }

// Writes `pattern`, whose first `period` bytes repeat, every `period` bytes from `to` until
// `length` bytes are written; the last chunk goes past them by less than a chunk.
void repeatChunk(uint8_t* to, size_t length, const Chunk& pattern, size_t period) {
  for (size_t i = 0; i < length; i += period) storeChunk(to + i, pattern);
}

// The sixteen bytes that repeat the `distance` bytes before `to`, for a distance under 16, and
// the step at which they tile: the largest multiple of the distance up to 16.
Chunk patternChunk(const uint8_t* to, size_t distance, size_t& period) {
  // Indexed by the distance: the step, and for a distance under a word the bytes a word moves the
  // pattern along (8 mod the distance) and the factor that repeats the pattern over a word.
  static constexpr uint8_t kPeriods[16] = {0, 16, 16, 15, 16, 15, 12, 14, 16, 9, 10, 11, 12, 13, 14, 15};
  static constexpr uint8_t kWordShifts[8] = {0, 0, 0, 2, 0, 3, 2, 1};
  static constexpr uint64_t kRepeats[8] = {0,
                                           0x0101010101010101,
                                           0x0001000100010001,
                                           0x0001000001000001,
                                           0x0000000100000001,
                                           0x0000010000000001,
                                           0x0001000000000001,
                                           0x0100000000000001};
  period = kPeriods[distance];
  const uint8_t* from = to - distance;
  const uint64_t first = readLittleEndian64(from);
  if (distance >= 8) {
    // The bytes from the eighth on, then the pattern again from its start (none of them at 8).
    const uint64_t tail = readLittleEndian64(from + distance - 8) >> (8 * (15 - distance)) >> 8;
    return {first, tail | first << (8 * (distance - 8))};
  }
  // Only the pattern's own bytes count: those after it in the word are not written yet. The
  // second word is the first moved along; where a word holds the pattern whole times, the two
  // halves of the expression are the same word.
  const uint64_t low = (first & ((uint64_t{1} << (8 * distance)) - 1)) * kRepeats[distance];
  const uint32_t shift = kWordShifts[distance];
  return {low, low >> (8 * shift) | low << (8 * (distance - shift))};
}

// Copies a match that the fast loop has room for. A distance under 64 is written from its
// pattern held in registers, so that no load reads what the copy has just stored: a load that
// straddles two recent stores waits for them to reach the cache.
void copyMatchFast(uint8_t* to, size_t length, size_t distance) {
  const uint8_t* from = to - distance;
  if (distance >= 16) {
    // Most matches of text, programs and photos: a few bytes from further back than they are long.
    storeChunk(to, loadChunk(from));
    if (length <= 16) return;
    if (distance >= 32) {
      storeChunk(to + 16, loadChunk(from + 16));
      if (length <= 32) return;
      if (distance >= 64) {
        for (size_t i = 32; i < length; i += 16) storeChunk(to + i, loadChunk(from + i));
        return;
      }
    }
    // The pattern's whole chunks, and its last sixteen bytes.
    Chunk whole[3];
    const size_t wholeCount = distance / 16;
    for (size_t k = 0; k < wholeCount; k++) whole[k] = loadChunk(from + 16 * k);
    const Chunk last = loadChunk(from + distance - 16);
    for (size_t i = 0; i < length; i += distance) {
      for (size_t k = 0; k < wholeCount; k++) storeChunk(to + i + 16 * k, whole[k]);
      storeChunk(to + i + distance - 16, last);
    }
    return;
  }
  size_t period;
  const Chunk pattern = patternChunk(to, distance, period);
  repeatChunk(to, length, pattern, period);
}

// Decodes literals and matches while the input and the room last, and while the output stays
// within `limit` bytes. Returns kOk when the block ended (blockEnded) or when the next symbol needs
// decodeOneSymbol; nothing of that symbol has been consumed then.
InflateResult decodeFast(Inflation& s, const DecodeTable& literals, const DecodeTable& distances, size_t limit,
                         bool& blockEnded) {
  // In locals: the stores into the output could otherwise alias the tables' fields, which would
  // then be read again after every byte written.
  const uint32_t* const literalEntries = literals.entries;
  const uint32_t* const distanceEntries = distances.entries;
  const auto literalAt = [literalEntries](uint64_t bits) {
    return lookUp<inflate::kLiteralPrimaryBits>(literalEntries, bits);
  };
  const auto distanceAt = [distanceEntries](uint64_t bits) {
    return lookUp<inflate::kDistancePrimaryBits>(distanceEntries, bits);
  };
  uint64_t bits = s.bits;
  uint32_t bitCount = static_cast<uint32_t>(s.bitCount);
  const uint8_t* next = s.next;
  const uint8_t* const inputEnd = s.end;
  uint8_t* out = s.output + s.length;
  uint8_t* const outputStart = s.output;
  uint8_t* const outputEnd = s.output + limit;
  InflateResult result = InflateResult::kOk;
  const auto refill = [&] {
    bits |= readLittleEndian64(next) << bitCount;
    next += (63 - bitCount) >> 3;
    bitCount |= 56;
  };
  // The low six bits of an entry are its code's length: the shift needs no mask of its own.
  const auto consumeEntry = [&](uint32_t entry) {
    bits >>= entry & 63;
    bitCount -= codeLengthOf(entry);
  };
  // One literal or a pair: both bytes are stored, the second overwritten later when single.
  const auto putLiterals = [&](uint32_t entry) {
    consumeEntry(entry);
    const uint32_t value = valueOf(entry);
    out[0] = static_cast<uint8_t>(value);
    out[1] = static_cast<uint8_t>(value >> 8);
    out += 1 + (entry & inflate::kLiteralPair ? 1 : 0);
  };
  const auto canGoOn = [&] {
    return inputEnd - next >= kFastInput && static_cast<size_t>(outputEnd - out) >= kFastRoom;
  };
  // Each iteration starts with the entry of the next symbol already looked up, and refills at
  // most twice: after the literals that precede a match, and at its end. A refill fills all 64
  // bits of the buffer, and three literals or a match consume at most 48 of them, so the next
  // entry is looked up before the refill, and before a match's copy, whose branches would
  // otherwise hold it back.
  uint32_t entry = 0;
  if (canGoOn()) {
    refill();
    entry = literalAt(bits);
  }
  while (canGoOn()) {
    if (entry & inflate::kLiteral) {
      // Three entries of at most 15 bits fit the 56 bits of a refill.
      putLiterals(entry);
      entry = literalAt(bits);
      if (entry & inflate::kLiteral) {
        putLiterals(entry);
        entry = literalAt(bits);
        if (entry & inflate::kLiteral) {
          putLiterals(entry);
          entry = literalAt(bits);
          refill();
          continue;
        }
      }
      refill();
    }
    if (entry & inflate::kBase) {
      // A length and a distance with their extra bits take at most 48 bits. The distance is
      // looked up as soon as one shift has passed the length's code and extra bits.
      const uint32_t lengthBits = consumedBitsOf(entry);
      const uint64_t afterLength = bits >> lengthBits;
      const uint32_t far = distanceAt(afterLength);
      if ((far & inflate::kBase) == 0) break;
      const size_t matchLength = valueOf(entry) + (lowBits(bits, lengthBits) >> baseCodeLengthOf(entry));
      const uint32_t distanceBits = consumedBitsOf(far);
      const size_t distance = valueOf(far) + (lowBits(afterLength, distanceBits) >> baseCodeLengthOf(far));
      if (distance > static_cast<size_t>(out - outputStart)) {
        result = InflateResult::kDistanceTooFar;
        break;
      }
      bits = afterLength >> distanceBits;
      bitCount -= lengthBits + distanceBits;
      entry = literalAt(bits);
      refill();
      copyMatchFast(out, matchLength, distance);
      out += matchLength;
      continue;
    }
    if (entry & inflate::kBlockEnd) {
      consumeEntry(entry);
      blockEnded = true;
    }
    break;
  }
  // The bits above bitCount are input the buffer has seen but not counted: the slower reads
  // expect zero there.
  s.bits = lowBits(bits, bitCount);
  s.bitCount = static_cast<int>(bitCount);
  s.next = next;
  s.length = static_cast<size_t>(out - outputStart);
  return result;
}

// A block's literal pairs are made once it has given this many bytes: a short block would spend
// more on the pass than it saves.
constexpr size_t kPairingOutput = 8192;

// `unpaired`, when given, is the literal table, paired once the block is long enough.
InflateResult decodeHuffmanBlock(Inflation& s, const DecodeTable& literals, const DecodeTable& distances,
                                 DecodeTable* unpaired) {
  const size_t pairingAt = s.length + kPairingOutput;
  for (bool blockEnded = false;;) {
    // Until the table is paired, the fast loop stops once the output passes pairingAt.
    const size_t limit = unpaired != nullptr ? std::min(s.capacity, pairingAt + kFastRoom) : s.capacity;
    InflateResult result = decodeFast(s, literals, distances, limit, blockEnded);
    if (result != InflateResult::kOk || blockEnded) return result;
    if (unpaired != nullptr && s.length > pairingAt) {
      pairLiterals(*unpaired);
      unpaired = nullptr;
      continue;
    }
    result = decodeOneSymbol(s, literals, distances, blockEnded);
    if (result != InflateResult::kOk || blockEnded) return result;
  }
}

InflateResult decodeFixedBlock(Inflation& s) {
  return decodeHuffmanBlock(s, inflate::fixedLiteralTable(), inflate::fixedDistanceTable(), nullptr);
}

// Reads the HLIT + HDIST code lengths, which form one sequence: a run may cross from the
// literal/length lengths into the distance lengths.
InflateResult readCodeLengths(Inflation& s, const DecodeTable& lengthCode, uint8_t* lengths, int total) {
  int n = 0;
  while (n < total) {
    int symbol;
    InflateResult result = decodeSymbol(s, lengthCode, symbol);
    if (result != InflateResult::kOk) return result;
    if (symbol < 16) {
      lengths[n++] = static_cast<uint8_t>(symbol);
      continue;
    }
    uint8_t repeated = 0;
    if (symbol == 16) {
      if (n == 0) return InflateResult::kRepeatWithoutLength;
      repeated = lengths[n - 1];
    }
    const RepeatCode& repeat = kRepeatCodes[symbol - 16];
    size_t run;
    result = readExtra(s, repeat.base, repeat.extraBits, run);
    if (result != InflateResult::kOk) return result;
    if (run > static_cast<size_t>(total - n)) return InflateResult::kTooManyLengths;
    std::memset(lengths + n, repeated, run);
    n += static_cast<int>(run);
  }
  return InflateResult::kOk;
}

InflateResult decodeDynamicBlock(Inflation& s) {
  uint32_t hlit, hdist, hclen;
  if (!readBits(s, 5, hlit) || !readBits(s, 5, hdist) || !readBits(s, 4, hclen)) {
    return InflateResult::kInputEnded;
  }
  const int literalCount = static_cast<int>(hlit) + 257;
  const int distanceCount = static_cast<int>(hdist) + 1;
  const int codeLengthCount = static_cast<int>(hclen) + 4;

  uint8_t codeLengthLengths[kCodeLengthCodes] = {};
  for (int i = 0; i < codeLengthCount; i++) {
    uint32_t length;
    if (!readBits(s, 3, length)) return InflateResult::kInputEnded;
    codeLengthLengths[kCodeLengthOrder[i]] = static_cast<uint8_t>(length);
  }
  uint32_t lengthEntries[inflate::kCodeLengthEntries];
  DecodeTable lengthCode;
  lengthCode.entries = lengthEntries;
  buildDecodeTable(lengthCode, Alphabet::kCodeLength, codeLengthLengths, kCodeLengthCodes);

  uint8_t lengths[kMaxLiteralLengthCodes + kMaxDistanceCodes];
  InflateResult result = readCodeLengths(s, lengthCode, lengths, literalCount + distanceCount);
  if (result != InflateResult::kOk) return result;

  uint32_t literalEntries[inflate::kLiteralEntries];
  uint32_t distanceEntries[inflate::kDistanceEntries];
  DecodeTable literals;
  DecodeTable distances;
  literals.entries = literalEntries;
  distances.entries = distanceEntries;
  buildDecodeTable(literals, Alphabet::kLiteralLength, lengths, literalCount);
  buildDecodeTable(distances, Alphabet::kDistance, lengths + literalCount, distanceCount);
  return decodeHuffmanBlock(s, literals, distances, &literals);
}

InflateResult decodeBlocks(Inflation& s) {
  uint32_t header;
  do {
    // The final-block bit, then the two bits of the block's type.
    if (!readBits(s, 3, header)) return InflateResult::kInputEnded;
    InflateResult result;
    switch (header >> 1) {
      case 0: result = copyStoredBlock(s); break;
      case 1: result = decodeFixedBlock(s); break;
      case 2: result = decodeDynamicBlock(s); break;
      default: result = InflateResult::kBadBlockType; break;
    }
    if (result != InflateResult::kOk) return result;
  } while ((header & 1) == 0);
  return InflateResult::kOk;
}

// The Adler-32 trailer is consumed but not compared; a stream cut off inside it still succeeds.
void skipTrailer(Inflation& s) {
  consume(s, s.bitCount % 8);
  int left = 4;
  for (; left > 0 && s.bitCount >= 8; left--) consume(s, 8);
  uint8_t byte;
  for (; left > 0 && takeByte(s, byte); left--) {
  }
}

}  // namespace

const char* inflateResultText(InflateResult result) {
  switch (result) {
    case InflateResult::kOk: return "ok";
    case InflateResult::kInputEnded: return "the compressed data ends before its final block";
    case InflateResult::kNoRoom: return "the data inflates to more than the image size";
    case InflateResult::kBadHeader: return "the zlib header is not a DEFLATE header";
    case InflateResult::kBadBlockType: return "a block of the reserved type 3";
    case InflateResult::kBadStoredLength: return "a stored block whose NLEN does not match LEN";
    case InflateResult::kBadSymbol: return "a literal/length or distance symbol out of range";
    case InflateResult::kDistanceTooFar: return "a match reaching back before the start";
    case InflateResult::kRepeatWithoutLength: return "a length repeat with no length before it";
    case InflateResult::kTooManyLengths: return "more code lengths than HLIT + HDIST";
    case InflateResult::kNoMatchingCode: return "bits that match no code";
  }
  return "unknown result";
}

InflateResult inflateImageData(ByteSource& source, uint8_t* output, size_t capacity, size_t& produced) {
  Inflation s{source, nullptr, nullptr, false, 0, 0, output, capacity, 0};
  InflateResult result = readZlibHeader(s);
  if (result == InflateResult::kOk) result = decodeBlocks(s);
  if (result != InflateResult::kOk) return result;
  skipTrailer(s);
  produced = s.length;
  return InflateResult::kOk;
}

}  // namespace zorvi
