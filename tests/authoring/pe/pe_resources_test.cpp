#include "authoring/pe/pe_resources.h"

#include <gtest/gtest.h>

#include <string>

#include "authoring/files/file_bytes.h"
#include "authoring/pe/pe_image.h"
#include "test_support.h"

namespace zorvi {
namespace {

Bytes loadFixture(const char* path) {
  Bytes image;
  EXPECT_TRUE(readFileBytes(path, image)) << path;
  return image;
}

Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Varied bytes: pefile takes a file mostly made of one byte value for a damaged one.
Bytes varied(size_t size, uint8_t seed) {
  Bytes data(size);
  for (size_t i = 0; i < size; ++i) data[i] = static_cast<uint8_t>(i * 31 + seed + i / 7);
  return data;
}

std::vector<Resource> resourcesOf(const Bytes& image) {
  std::vector<Resource> resources;
  EXPECT_EQ(readResources(image, resources), PeStatus::kOk);
  return resources;
}

// The image with these resources set, written back.
Bytes withResources(Bytes image, const std::vector<Resource>& changes) {
  std::vector<Resource> resources = resourcesOf(image);
  for (const Resource& change : changes) setResource(resources, change.type, change.name, change.data);
  EXPECT_EQ(writeResources(image, resources), PeStatus::kOk);
  return image;
}

const std::vector<Resource> kQuizResources = {
    {ResourceName::named("PATCH"), ResourceName::number(104), 0, 0, bytesOf("quiz content")},
    {ResourceName::named("PATCH"), ResourceName::number(105), 0, 0, bytesOf("codes\r\n")},
    {ResourceName::named("IMG"), ResourceName::number(401), 0, 0, varied(3000, 1)},
    {ResourceName::number(kResourceTypeRcData), ResourceName::number(402), 0, 0, bytesOf("\x89PNG")},
};

struct Fixture {
  const char* name;
  const char* path;
};

const Fixture kFixtures[] = {
    {"stripped", ZORVI_FIXTURE_PLAYER},
    {"with symbols", ZORVI_FIXTURE_PLAYER_WITH_SYMBOLS},
};

TEST(PeResources, ReadsWhatAnIndependentReaderReads) {
  for (const Fixture& fixture : kFixtures) {
    SCOPED_TRACE(fixture.name);
    const Bytes image = loadFixture(fixture.path);
    const CheckerResult checked = checkWithPefile(image, image);
    ASSERT_EQ(checked.exitCode, 0) << checked.output;
    EXPECT_EQ(listResources(resourcesOf(image)), checked.output);
  }
}

TEST(PeResources, AddedResourcesReadBackAndTheOthersSurvive) {
  for (const Fixture& fixture : kFixtures) {
    SCOPED_TRACE(fixture.name);
    const Bytes original = loadFixture(fixture.path);
    const Bytes packed = withResources(original, kQuizResources);

    const CheckerResult checked = checkWithPefile(packed, original);
    ASSERT_EQ(checked.exitCode, 0) << checked.output;
    const std::vector<Resource> resources = resourcesOf(packed);
    EXPECT_EQ(listResources(resources), checked.output);

    const std::vector<Resource> before = resourcesOf(original);
    EXPECT_EQ(resources.size(), before.size() + kQuizResources.size());
    for (const Resource& kept : before) {
      const Resource* found = findResource(resources, kept.type, kept.name);
      ASSERT_NE(found, nullptr);
      EXPECT_EQ(found->data, kept.data);
      EXPECT_EQ(found->language, kept.language);
    }
    for (const Resource& added : kQuizResources) {
      const Resource* found = findResource(resources, added.type, added.name);
      ASSERT_NE(found, nullptr);
      EXPECT_EQ(found->data, added.data);
      EXPECT_EQ(found->language, before.front().language);  // English, as windres wrote the others
    }
  }
}

TEST(PeResources, WritingAgainGivesTheSameFile) {
  for (const Fixture& fixture : kFixtures) {
    SCOPED_TRACE(fixture.name);
    const Bytes once = withResources(loadFixture(fixture.path), kQuizResources);
    EXPECT_EQ(withResources(once, kQuizResources), once);

    // Through a larger tree and back: the section grows in place and shrinks again.
    const Bytes larger = withResources(once, {{ResourceName::named("IMG"), ResourceName::number(401), 0, 0,
                                               varied(20000, 2)}});
    const CheckerResult checked = checkWithPefile(larger, once);
    EXPECT_EQ(checked.exitCode, 0) << checked.output;
    EXPECT_GT(larger.size(), once.size());
    EXPECT_EQ(withResources(larger, kQuizResources), once);
  }
}

TEST(PeResources, ReplacingKeepsOneResourceOfThatName) {
  const Bytes original = loadFixture(ZORVI_FIXTURE_PLAYER);
  const ResourceName dialog = ResourceName::number(5);
  const ResourceName id = ResourceName::number(1001);
  std::vector<Resource> resources = resourcesOf(original);
  resources.push_back({dialog, id, 0x40C, 0, bytesOf("french dialog")});  // a second language

  setResource(resources, dialog, id, bytesOf("new dialog"));
  Bytes image = original;
  ASSERT_EQ(writeResources(image, resources), PeStatus::kOk);
  const std::vector<Resource> back = resourcesOf(image);
  EXPECT_EQ(back.size(), resourcesOf(original).size());
  const Resource* found = findResource(back, dialog, id);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->data, bytesOf("new dialog"));
  EXPECT_EQ(found->language, 0x409);
}

TEST(PeResources, NamedEntriesComeFirstInCaseInsensitiveOrder) {
  const ResourceName ordered[] = {ResourceName::named("A"),     ResourceName::named("img"),
                                  ResourceName::named("IMG2"),  ResourceName::named("PATCH"),
                                  ResourceName::number(1),      ResourceName::number(10),
                                  ResourceName::number(0xFFFF)};
  for (size_t i = 0; i + 1 < std::size(ordered); ++i) {
    EXPECT_TRUE(resourceNameLess(ordered[i], ordered[i + 1])) << i;
    EXPECT_FALSE(resourceNameLess(ordered[i + 1], ordered[i])) << i;
  }
  EXPECT_FALSE(resourceNameLess(ResourceName::named("IMG"), ResourceName::named("img")));
}

TEST(PeImage, ChecksumMatchesTheLinkers) {
  for (const Fixture& fixture : kFixtures) {
    SCOPED_TRACE(fixture.name);
    const Bytes image = loadFixture(fixture.path);
    PeLayout layout;
    ASSERT_EQ(readPeLayout(image, layout), PeStatus::kOk);
    EXPECT_EQ(computePeChecksum(image, layout), readLe32(image, layout.optionalHeaderOffset + kCheckSumField));
  }
}

TEST(PeImage, FindsBytePatterns) {
  const Bytes image = bytesOf("..ZORVI..ZORVI.");
  EXPECT_EQ(findBytes(image, bytesOf("ZORVI")), 2u);
  EXPECT_EQ(findBytes(image, bytesOf("ZORVI"), 3), 9u);
  EXPECT_EQ(findBytes(image, bytesOf("ZORVI"), 10), std::string::npos);
  EXPECT_EQ(findBytes(image, bytesOf("ZORVJ")), std::string::npos);
  EXPECT_EQ(findBytes(image, Bytes{}), std::string::npos);
}

struct Damage {
  const char* name;
  void (*apply)(Bytes& image, const PeLayout& layout);
  PeStatus reading;
  PeStatus writing;
};

const Damage kDamages[] = {
    {"no MZ", [](Bytes& image, const PeLayout&) { image[0] = 'X'; }, PeStatus::kNotPe, PeStatus::kNotPe},
    {"32-bit optional header",
     [](Bytes& image, const PeLayout& layout) { writeLe16(image, layout.optionalHeaderOffset, 0x10B); },
     PeStatus::kNotPe32Plus, PeStatus::kNotPe32Plus},
    {"file alignment 3",
     [](Bytes& image, const PeLayout& layout) { writeLe32(image, layout.optionalHeaderOffset + 36, 3); },
     PeStatus::kBadHeaders, PeStatus::kBadHeaders},
    {"file alignment of 2 GiB, which the rewritten section would be padded to",
     [](Bytes& image, const PeLayout& layout) { writeLe32(image, layout.optionalHeaderOffset + 36, 0x80000000); },
     PeStatus::kBadHeaders, PeStatus::kBadHeaders},
    {"section past the end",
     [](Bytes& image, const PeLayout& layout) { writeLe32(image, layout.sections[0].headerOffset + 16, 0x7FFFFFFF); },
     PeStatus::kTruncated, PeStatus::kTruncated},
    {"resource tree pointing outside",
     [](Bytes& image, const PeLayout& layout) {
       size_t tree = 0;
       ASSERT_TRUE(rvaToOffset(layout, readDataDirectory(image, layout, kResourceDirectory).rva, 24, tree));
       writeLe32(image, tree + 20, 0x80FFFFF0);  // the first type's subdirectory
     },
     PeStatus::kBadResources, PeStatus::kOk},
    {"two types sharing one directory",
     [](Bytes& image, const PeLayout& layout) {
       size_t tree = 0;
       ASSERT_TRUE(rvaToOffset(layout, readDataDirectory(image, layout, kResourceDirectory).rva, 32, tree));
       writeLe32(image, tree + 28, readLe32(image, tree + 20));
     },
     PeStatus::kTangledResources, PeStatus::kOk},
    {"a section reaching past 4 GiB",
     [](Bytes& image, const PeLayout& layout) { writeLe32(image, layout.sections[0].headerOffset + 8, 0xFFFFF000); },
     PeStatus::kOk, PeStatus::kBadHeaders},
    {"signed",
     [](Bytes& image, const PeLayout& layout) { writeDataDirectory(image, layout, kSecurityDirectory, {0x100, 8}); },
     PeStatus::kOk, PeStatus::kSigned},
    {"no room for a section header",
     [](Bytes& image, const PeLayout& layout) {
       const size_t tableEnd = layout.sectionTableOffset + layout.sections.size() * kSectionHeaderSize;
       writeLe32(image, layout.optionalHeaderOffset + 60, static_cast<uint32_t>(tableEnd));
     },
     PeStatus::kOk, PeStatus::kNoRoomForSection},
    {"headers that end the file, claiming more",
     [](Bytes& image, const PeLayout& layout) {
       writeLe16(image, layout.coffHeaderOffset + kNumberOfSectionsField, 0);
       writeDataDirectory(image, layout, kResourceDirectory, {});
       image.resize(layout.sectionTableOffset);
     },
     PeStatus::kOk, PeStatus::kNoRoomForSection},
};

TEST(PeResources, RefusesDamagedImages) {
  const Bytes original = loadFixture(ZORVI_FIXTURE_PLAYER);
  PeLayout layout;
  ASSERT_EQ(readPeLayout(original, layout), PeStatus::kOk);
  for (const Damage& damage : kDamages) {
    SCOPED_TRACE(damage.name);
    Bytes image = original;
    damage.apply(image, layout);
    std::vector<Resource> resources;
    EXPECT_EQ(readResources(image, resources), damage.reading);
    Bytes written = image;
    EXPECT_EQ(writeResources(written, kQuizResources), damage.writing);
    if (damage.writing != PeStatus::kOk) {
      EXPECT_EQ(written, image);
    }
  }
}

// One type, one name, `languages` languages that all lead to one data entry of `size` bytes.
Bytes sharedDataImage(uint32_t languages, uint32_t size) {
  const size_t entry = 0x40 + 8 * size_t{languages};
  Bytes section(entry + 16 + size, 0);
  putDirectory(section, 0, 1, 0x80000018);
  putDirectory(section, 0x18, 1, 0x80000030);
  putDirectory(section, 0x30, languages, static_cast<uint32_t>(entry));
  putDataEntry(section, entry, entry + 16, size);
  return imageWithResourceSection(section);
}

// One resource whose data entry claims more bytes than its section has.
Bytes overlongDataImage() {
  Bytes image = sharedDataImage(1, 16);
  PeLayout layout;
  EXPECT_EQ(readPeLayout(image, layout), PeStatus::kOk);
  writeLe32(image, layout.sections[0].rawOffset + 0x48 + 4, 0x10000);
  return image;
}

// Trees that hold together entry by entry, but would have the reader copy far more than the file
// holds (unpack-amplify.exe, 710 KB, claims 64 GB), or work on without end.
TEST(PeResources, RefusesTreesThatClaimMoreThanTheFile) {
  struct Case {
    const char* name;
    Bytes image;
    PeStatus status;
  };
  const Case cases[] = {
      {"one resource", sharedDataImage(1, 4000), PeStatus::kOk},
      {"names and languages sharing their directories", amplifyingImage(15, 64), PeStatus::kTangledResources},
      {"one type whose names share a directory", amplifyingImage(1, 16), PeStatus::kTangledResources},
      {"three languages sharing most of the file", sharedDataImage(3, 4000), PeStatus::kTangledResources},
      {"two languages sharing a little", sharedDataImage(2, 16), PeStatus::kOk},
      {"data reaching past its section", overlongDataImage(), PeStatus::kBadResources},
      {"more entries than any quiz program", sharedDataImage(kMaxResourceEntries, 0), PeStatus::kTooManyResources},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.name);
    std::vector<Resource> resources;
    EXPECT_EQ(readResources(entry.image, resources), entry.status);
    EXPECT_EQ(resources.empty(), entry.status != PeStatus::kOk);
  }
}

TEST(PeResources, CopiesOnlyTheWantedResources) {
  const Bytes image = withResources(loadFixture(ZORVI_FIXTURE_PLAYER), kQuizResources);
  std::vector<Resource> resources;
  const ResourceWanted images = [](const ResourceName& type, const ResourceName&) {
    return type == ResourceName::named("IMG");
  };
  ASSERT_EQ(readResources(image, resources, images), PeStatus::kOk);
  ASSERT_EQ(resources.size(), 1u);
  EXPECT_EQ(resources[0].name, ResourceName::number(401));
  EXPECT_EQ(resources[0].data, kQuizResources[2].data);
}

// In a damaged file the section of the highest address need not be the one that ends last.
TEST(PeResources, NewSectionGoesAfterTheSectionThatEndsLast) {
  Bytes image = loadFixture(ZORVI_FIXTURE_PLAYER);
  PeLayout layout;
  ASSERT_EQ(readPeLayout(image, layout), PeStatus::kOk);
  const PeSection first = layout.sections[0];
  const uint32_t reach = 0x01000000;
  writeLe32(image, first.headerOffset + 8, reach);
  ASSERT_EQ(writeResources(image, kQuizResources), PeStatus::kOk);
  ASSERT_EQ(readPeLayout(image, layout), PeStatus::kOk);
  EXPECT_GE(layout.sections.back().virtualAddress, first.virtualAddress + reach);
  const std::vector<Resource> read = resourcesOf(image);
  for (const Resource& written : kQuizResources) {
    const Resource* found = findResource(read, written.type, written.name);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->data, written.data);
  }
}

TEST(PeResources, SurvivesTruncationAndBitFlips) {
  const Bytes original = withResources(loadFixture(ZORVI_FIXTURE_PLAYER), kQuizResources);
  std::vector<Resource> resources;
  for (size_t size = 0; size < original.size(); size += 7) {
    const Bytes cut(original.begin(), original.begin() + static_cast<std::ptrdiff_t>(size));
    EXPECT_NE(readResources(cut, resources), PeStatus::kOk) << size;
  }
  PeLayout layout;
  ASSERT_EQ(readPeLayout(original, layout), PeStatus::kOk);
  const PeSection& tree = layout.sections.back();
  for (size_t offset = tree.rawOffset; offset < tree.rawOffset + 0x200; ++offset) {
    for (int bit = 0; bit < 8; ++bit) {
      Bytes flipped = original;
      flipped[offset] ^= static_cast<uint8_t>(1 << bit);
      readResources(flipped, resources);  // must return, whatever it finds
    }
  }
}

}  // namespace
}  // namespace zorvi
