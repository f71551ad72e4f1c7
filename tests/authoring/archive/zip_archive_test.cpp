// ZIP archives as zorvi writes them and as teachers bring them: read back, damaged, and named as
// Windows names them.
#include <gtest/gtest.h>

#include "authoring/archive/zip_archive.h"

namespace zorvi {
namespace {

// Copies the characters as raw bytes, with no terminator added.
Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

TEST(ZipArchive, WhatIsWrittenReadsBackAndADamagedArchiveIsToldFromAForeignFile) {
  const std::vector<ZipFile> files = {{"Camille/capitales.txt", bytesOf("Paris\r\nRome\r\n")},
                                      {"capitales - Zoé.txt", bytesOf(std::string(3000, 'a'))},  // deflated
                                      {"vide.txt", {}}};
  // The three files cover a small text, a text that deflate shortens and an empty file.
  const Bytes archive = writeZipArchive(files, 0x5C21, 0x6000);
  std::vector<ZipEntry> entries;
  ASSERT_EQ(listZipEntries(archive, entries), ZipResult::kOk);
  ASSERT_EQ(entries.size(), files.size());
  for (size_t i = 0; i < files.size(); ++i) {
    Bytes bytes;
    EXPECT_EQ(entries[i].name, files[i].name);
    EXPECT_EQ(readZipEntry(archive, entries[i], 1 << 20, bytes), ZipResult::kOk);
    EXPECT_EQ(bytes, files[i].bytes);
  }
  // Method 8 is deflate in the ZIP format.
  EXPECT_EQ(entries[1].method, 8);
  Bytes bytes;
  // The 3000 unpacked bytes exceed the limit of 100.
  EXPECT_EQ(readZipEntry(archive, entries[1], 100, bytes), ZipResult::kTooLarge);

  Bytes flipped = archive;
  flipped[entries[0].dataOffset] ^= 0x20;  // one letter of Camille's answers
  // Listing still succeeds, as the directory is untouched; the changed letter shows only when the
  // entry is read and checked.
  ASSERT_EQ(listZipEntries(flipped, entries), ZipResult::kOk);
  EXPECT_EQ(readZipEntry(flipped, entries[0], 1 << 20, bytes), ZipResult::kDamaged);

  const Bytes cut(archive.begin(), archive.begin() + static_cast<std::ptrdiff_t>(archive.size() / 2));
  // The ZIP directory stands at the end, so half an archive has lost it. It must still be told
  // from a file that never was an archive.
  EXPECT_EQ(listZipEntries(cut, entries), ZipResult::kDamaged);
  EXPECT_EQ(listZipEntries(bytesOf("Paris\r\nRome\r\n"), entries), ZipResult::kNotAnArchive);
}

TEST(ZipArchive, NamesWithoutTheUtf8FlagAreReadAsWindowsWritesThemInFrance) {
  std::vector<ZipFile> files = {{"L\x82o/capitales.txt", bytesOf("Paris\r\n")}};  // é in code page 850
  Bytes archive = writeZipArchive(files, 0x5C21, 0x6000);
  // The UTF-8 flag is bit 11 of a two-byte field at offset 6, so it lies in the byte at 7.
  archive[7] = 0;  // the local header's flags: no UTF-8
  // The archive ends with the directory's one entry, 46 bytes and the name, then a 22-byte end
  // record. The entry holds its flags at offset 8, so the high byte is at 9. Both copies are
  // cleared so that the headers agree.
  const size_t central = archive.size() - 22 - 46 - files[0].name.size();
  archive[central + 9] = 0;
  std::vector<ZipEntry> entries;
  ASSERT_EQ(listZipEntries(archive, entries), ZipResult::kOk);
  EXPECT_EQ(entries[0].name, "Léo/capitales.txt");
}

}  // namespace
}  // namespace zorvi
