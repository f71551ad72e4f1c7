// ZIP archives, read and written in memory: the archives of answers files that a teacher gathers
// (a learning platform's "download all submissions"), and the content packages zorvi writes.
// Only what such archives use: stored and deflated entries, no encryption, no ZIP64.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "authoring/files/bytes.h"

namespace zorvi {

struct ZipEntry {
  std::string name;    // the path inside the archive, UTF-8, '/' between folders
  bool folder = false;
  uint64_t size = 0;   // uncompressed, as the archive states it
  uint32_t crc = 0;
  uint16_t method = 0;  // 0 stored, 8 deflated
  bool encrypted = false;
  uint64_t compressedSize = 0;
  uint64_t dataOffset = 0;  // where the entry's stored bytes start
};

enum class ZipResult { kOk, kNotAnArchive, kDamaged, kUnsupported, kTooLarge };

// "is not a ZIP archive", "is damaged", ... for messages.
const char* describeZipResult(ZipResult result);

// The entries of an archive, from its central directory. Names not flagged as UTF-8 are read as
// code page 850, which Windows' own archiver uses on French systems, unless they are valid UTF-8.
ZipResult listZipEntries(const Bytes& archive, std::vector<ZipEntry>& entries);

// One entry's bytes, checked against its CRC; an entry stating more than `limit` bytes is not
// unpacked (kTooLarge), nor one that unpacks to more than it states (kDamaged).
ZipResult readZipEntry(const Bytes& archive, const ZipEntry& entry, uint64_t limit, Bytes& bytes);

struct ZipFile {
  std::string name;  // UTF-8, '/' between folders
  Bytes bytes;
};

// An archive of these files, each deflated (or stored when that is no smaller), names flagged as
// UTF-8, dated `dosDate`/`dosTime` (the archive format's own fields).
Bytes writeZipArchive(const std::vector<ZipFile>& files, uint16_t dosDate, uint16_t dosTime);

// Today, in the archive format's two date and time fields.
void dosDateTimeNow(uint16_t& dosDate, uint16_t& dosTime);

}  // namespace zorvi
