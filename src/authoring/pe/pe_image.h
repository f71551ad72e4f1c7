// The parts of a PE32+ executable that the resource reader and writer need: headers, section
// table, data directories and the checksum. Portable: the file is handled as bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "authoring/files/bytes.h"

namespace zorvi {

enum class PeStatus {
  kOk,
  kTruncated,         // a header or table reaches past the end of the file
  kNotPe,             // no MZ or PE signature
  kNotPe32Plus,       // a 32-bit or otherwise unknown optional header
  kBadHeaders,        // alignments, sizes or sections that do not hold together
  kBadResources,      // the resource tree points outside itself or is malformed
  kTangledResources,  // the resource tree reaches a directory twice, or claims more data than the file
  kTooManyResources,  // the resource tree has more entries than zorvi reads
  kSigned,            // a signature would no longer match the edited file
  kNoRoomForSection,  // the headers have no space for one more section header
};

std::string describePeStatus(PeStatus status);

constexpr int kResourceDirectory = 2;
constexpr int kSecurityDirectory = 4;

struct PeSection {
  std::string name;
  uint32_t virtualSize = 0;
  uint32_t virtualAddress = 0;
  uint32_t rawSize = 0;
  uint32_t rawOffset = 0;
  uint32_t characteristics = 0;
  size_t headerOffset = 0;  // where its 40-byte header stands in the file
};

struct PeLayout {
  size_t coffHeaderOffset = 0;      // just after "PE\0\0"
  size_t optionalHeaderOffset = 0;
  size_t sectionTableOffset = 0;
  uint32_t sectionAlignment = 0;
  uint32_t fileAlignment = 0;
  uint32_t sizeOfHeaders = 0;
  uint32_t dataDirectoryCount = 0;
  std::vector<PeSection> sections;
};

struct DataDirectory {
  uint32_t rva = 0;
  uint32_t size = 0;
};

// Offsets inside the PE32+ optional header.
constexpr size_t kSizeOfInitializedDataField = 8;
constexpr size_t kSizeOfImageField = 56;
constexpr size_t kCheckSumField = 64;
constexpr size_t kSectionHeaderSize = 40;
constexpr size_t kNumberOfSectionsField = 2;  // in the COFF header

uint32_t alignUp(uint32_t value, uint32_t alignment);

// Reads and checks the headers and the section table.
PeStatus readPeLayout(const Bytes& image, PeLayout& layout);

// Data directory `index`; a directory the header does not have reads as empty.
DataDirectory readDataDirectory(const Bytes& image, const PeLayout& layout, int index);
void writeDataDirectory(Bytes& image, const PeLayout& layout, int index, DataDirectory directory);

// The file offset of `size` bytes at `rva`, when they lie within one section's file data.
bool rvaToOffset(const PeLayout& layout, uint32_t rva, uint32_t size, size_t& offset);

// The PE checksum: 16-bit one's-complement sum of the file (checksum field counted as zero)
// plus the file's length.
uint32_t computePeChecksum(const Bytes& image, const PeLayout& layout);

// Where `pattern` first occurs at or after `from`, or npos.
size_t findBytes(const Bytes& image, const Bytes& pattern, size_t from = 0);

}  // namespace zorvi
