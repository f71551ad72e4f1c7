#include "authoring/pe/pe_image.h"

#include <algorithm>

#include "authoring/language/translation.h"

namespace zorvi {

namespace {

constexpr uint32_t kMaxFileAlignment = 0x10000;

// Offsets from here to kDataDirectoriesField are in bytes: this one from the start of the file,
// the later fields from the start of the optional header.
constexpr size_t kLfanewField = 0x3C;
constexpr size_t kCoffHeaderSize = 20;
constexpr uint16_t kPe32PlusMagic = 0x20B;
constexpr size_t kSectionAlignmentField = 32;
constexpr size_t kFileAlignmentField = 36;
constexpr size_t kSizeOfHeadersField = 60;
constexpr size_t kDirectoryCountField = 108;
constexpr size_t kDataDirectoriesField = 112;

// Adding in 64 bits keeps offsets and sizes taken from 32-bit fields from wrapping round and
// passing the test.
bool fits(const Bytes& bytes, uint64_t offset, uint64_t size) { return offset + size <= bytes.size(); }

// Clearing the lowest set bit leaves zero only for a power of two: 0x200 & 0x1FF is 0, while 0x300
// & 0x2FF is 0x200. Zero is ruled out separately.
bool isPowerOfTwo(uint32_t value) { return value != 0 && (value & (value - 1)) == 0; }

// The caller must have checked that all 40 bytes of the header are in the file.
PeSection readSectionHeader(const Bytes& image, size_t offset) {
  PeSection section;
  const auto nameStart = image.begin() + static_cast<std::ptrdiff_t>(offset);
  // A name that fills all eight bytes has no terminating zero, so the search stops at the eighth
  // byte.
  section.name.assign(nameStart, std::find(nameStart, nameStart + 8, uint8_t{0}));
  section.virtualSize = readLe32(image, offset + 8);
  section.virtualAddress = readLe32(image, offset + 12);
  section.rawSize = readLe32(image, offset + 16);
  section.rawOffset = readLe32(image, offset + 20);
  section.characteristics = readLe32(image, offset + 36);
  section.headerOffset = offset;
  return section;
}

}  // namespace

std::string describePeStatus(PeStatus status) {
  switch (status) {
    case PeStatus::kOk: return tr("no error");
    case PeStatus::kTruncated: return tr("the file ends inside its own headers or sections");
    case PeStatus::kNotPe: return tr("not a Windows executable");
    case PeStatus::kNotPe32Plus: return tr("not a 64-bit (PE32+) Windows executable");
    case PeStatus::kBadHeaders: return tr("the executable's headers are inconsistent");
    case PeStatus::kBadResources: return tr("the executable's resource tree is damaged");
    case PeStatus::kTangledResources:
      return tr("the executable's resource tree uses the same parts many times over, as only a damaged or crafted "
             "file does");
    case PeStatus::kTooManyResources: return tr("the executable has more resources than any quiz program");
    case PeStatus::kSigned: return tr("the executable is signed; editing it would break the signature");
    case PeStatus::kNoRoomForSection: return tr("the executable's headers have no room for another section");
  }
  return tr("unknown error");
}

// Works only for powers of two: 0x1234 with alignment 0x200 gives 0x1400, and a multiple stays as
// it is. The sum wraps near the 32-bit limit, so large values need a range check beforehand.
uint32_t alignUp(uint32_t value, uint32_t alignment) { return (value + alignment - 1) & ~(alignment - 1); }

// Each range is checked before the fields in it are read, so the order of steps matters. On
// failure the layout may be partly filled and must not be used.
PeStatus readPeLayout(const Bytes& image, PeLayout& layout) {
  layout = PeLayout{};
  if (!fits(image, 0, kLfanewField + 4)) return PeStatus::kTruncated;
  if (image[0] != 'M' || image[1] != 'Z') return PeStatus::kNotPe;
  const uint32_t peOffset = readLe32(image, kLfanewField);
  // Covers the signature, the COFF header and the two-byte magic, which is all that is read before
  // the optional header's own size is known.
  if (!fits(image, peOffset, 4 + kCoffHeaderSize + 2)) return PeStatus::kTruncated;
  if (readLe32(image, peOffset) != 0x00004550) return PeStatus::kNotPe;

  layout.coffHeaderOffset = peOffset + 4;
  layout.optionalHeaderOffset = layout.coffHeaderOffset + kCoffHeaderSize;
  const uint16_t sectionCount = readLe16(image, layout.coffHeaderOffset + kNumberOfSectionsField);
  const uint16_t optionalHeaderSize = readLe16(image, layout.coffHeaderOffset + 16);
  if (readLe16(image, layout.optionalHeaderOffset) != kPe32PlusMagic) return PeStatus::kNotPe32Plus;
  // The fixed fields end where the data directories begin; a shorter header would put the reads
  // below outside it.
  if (optionalHeaderSize < kDataDirectoriesField) return PeStatus::kBadHeaders;
  if (!fits(image, layout.optionalHeaderOffset, optionalHeaderSize)) return PeStatus::kTruncated;

  const size_t optional = layout.optionalHeaderOffset;
  layout.sectionAlignment = readLe32(image, optional + kSectionAlignmentField);
  layout.fileAlignment = readLe32(image, optional + kFileAlignmentField);
  layout.sizeOfHeaders = readLe32(image, optional + kSizeOfHeadersField);
  // The declared count is limited to the directories that fit in the header: a size of 240 leaves
  // (240 - 112) / 8 = 16, whatever larger number the field claims.
  layout.dataDirectoryCount = std::min<uint32_t>(readLe32(image, optional + kDirectoryCountField),
                                                 (optionalHeaderSize - kDataDirectoriesField) / 8);
  // Windows loads no image whose file alignment is above 64 KB; a larger one would also make a
  // rewritten resource section as large as the alignment.
  if (!isPowerOfTwo(layout.sectionAlignment) || !isPowerOfTwo(layout.fileAlignment) ||
      layout.fileAlignment > kMaxFileAlignment) {
    return PeStatus::kBadHeaders;
  }

  // The table starts after the optional header's stated size, not after the last directory in use.
  layout.sectionTableOffset = optional + optionalHeaderSize;
  if (!fits(image, layout.sectionTableOffset, uint64_t{sectionCount} * kSectionHeaderSize)) {
    return PeStatus::kTruncated;
  }
  for (uint16_t i = 0; i < sectionCount; ++i) {
    const PeSection section = readSectionHeader(image, layout.sectionTableOffset + i * kSectionHeaderSize);
    // With this check passed, a section's file data can be indexed without testing the end of the
    // file again.
    if (!fits(image, section.rawOffset, section.rawSize)) return PeStatus::kTruncated;
    layout.sections.push_back(section);
  }
  return PeStatus::kOk;
}

DataDirectory readDataDirectory(const Bytes& image, const PeLayout& layout, int index) {
  // A negative index becomes a large unsigned number and so also reads as empty.
  if (static_cast<uint32_t>(index) >= layout.dataDirectoryCount) return {};
  const size_t offset = layout.optionalHeaderOffset + kDataDirectoriesField + 8 * static_cast<size_t>(index);
  return {readLe32(image, offset), readLe32(image, offset + 4)};
}

// Unlike the reader, this does not test the index: the caller must first compare it with
// dataDirectoryCount.
void writeDataDirectory(Bytes& image, const PeLayout& layout, int index, DataDirectory directory) {
  const size_t offset = layout.optionalHeaderOffset + kDataDirectoriesField + 8 * static_cast<size_t>(index);
  writeLe32(image, offset, directory.rva);
  writeLe32(image, offset + 4, directory.size);
}

bool rvaToOffset(const PeLayout& layout, uint32_t rva, uint32_t size, size_t& offset) {
  for (const PeSection& section : layout.sections) {
    if (rva < section.virtualAddress) continue;
    const uint64_t start = rva - section.virtualAddress;
    // Measured against the data in the file, not the size in memory, whose zero-filled tail has no
    // file offset. With address 0x2000, raw size 0x400 and raw offset 0x600, 0x20 bytes at 0x2010
    // give 0x610.
    if (start + size > section.rawSize) continue;
    offset = section.rawOffset + static_cast<size_t>(start);
    return true;
  }
  return false;
}

uint32_t computePeChecksum(const Bytes& image, const PeLayout& layout) {
  const size_t checksumOffset = layout.optionalHeaderOffset + kCheckSumField;
  // The checksum field itself counts as zero; so does the missing half of an odd last word.
  const auto byteAt = [&](size_t i) -> uint32_t {
    return i >= image.size() || (i >= checksumOffset && i < checksumOffset + 4) ? 0 : image[i];
  };
  uint64_t sum = 0;
  for (size_t i = 0; i < image.size(); i += 2) {
    sum += byteAt(i) | byteAt(i + 1) << 8;
    // Adding the carry back at each word keeps the sum within 16 bits: 0xFFFF + 2 is 0x10001,
    // which folds to 2.
    sum = (sum & 0xFFFF) + (sum >> 16);
  }
  return static_cast<uint32_t>(sum + image.size());
}

size_t findBytes(const Bytes& image, const Bytes& pattern, size_t from) {
  // A start past the end would form an invalid iterator; a start exactly at the end is allowed and
  // finds nothing.
  if (pattern.empty() || from > image.size()) return std::string::npos;
  const auto found = std::search(image.begin() + static_cast<std::ptrdiff_t>(from), image.end(),
                                 pattern.begin(), pattern.end());
  return found == image.end() ? std::string::npos : static_cast<size_t>(found - image.begin());
}

}  // namespace zorvi
