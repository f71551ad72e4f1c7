#include <algorithm>

#include "authoring/pe/pe_resources.h"

namespace zorvi {

namespace {

constexpr uint32_t kHighBit = 0x80000000;
constexpr size_t kDirectoryHeaderSize = 16;
constexpr size_t kEntrySize = 8;
constexpr size_t kDataEntrySize = 16;
constexpr uint32_t kDataAlignment = 8;
constexpr uint32_t kResourceSectionCharacteristics = 0x40000040;  // initialised data, readable
// Five letters, with zeros filling the rest of the field.
constexpr char kResourceSectionName[8] = ".rsrc";

// The nodes point into the caller's resources, so that vector must stay unchanged until the tree
// is built.
struct NameNode {
  const ResourceName* name;
  std::vector<const Resource*> languages;
};

struct TypeNode {
  const ResourceName* type;
  std::vector<NameNode> names;
};

// Orders by type, then name, then language. Grouping needs equal types and names side by side, and
// the directories need their entries in sorted order.
bool resourceLess(const Resource* a, const Resource* b) {
  if (resourceNameLess(a->type, b->type)) return true;
  if (resourceNameLess(b->type, a->type)) return false;
  if (resourceNameLess(a->name, b->name)) return true;
  if (resourceNameLess(b->name, a->name)) return false;
  return a->language < b->language;
}

// One pass over the sorted pointers is enough: a new node starts when the type or name differs
// from the one before. Two resources with the same full path both stay, as two language entries.
std::vector<TypeNode> groupResources(const std::vector<Resource>& resources) {
  std::vector<const Resource*> sorted;
  for (const Resource& resource : resources) sorted.push_back(&resource);
  std::sort(sorted.begin(), sorted.end(), resourceLess);
  std::vector<TypeNode> types;
  for (const Resource* resource : sorted) {
    if (types.empty() || !(*types.back().type == resource->type)) types.push_back({&resource->type, {}});
    std::vector<NameNode>& names = types.back().names;
    // A new type starts with no names, so the first resource under it opens a name node even if
    // the previous type had the same name.
    if (names.empty() || !(*names.back().name == resource->name)) names.push_back({&resource->name, {}});
    names.back().languages.push_back(resource);
  }
  return types;
}

size_t directorySize(size_t entries) { return kDirectoryHeaderSize + entries * kEntrySize; }

// A 16-bit length and the 16-bit characters, with no terminator: a four-letter name takes 10
// bytes. A numbered name takes none.
size_t stringSize(const ResourceName& name) { return name.text.empty() ? 0 : 2 + 2 * name.text.size(); }

// Lays the tree out as: directories, data entries, name strings, then the data, each item of
// data 8-byte aligned. The data entries hold RVAs, hence the section's address. The tree is
// written at the end of `tree`, from `base` on (a multiple of 8), so that it can be the image
// itself: a quiz of 100 MB of pictures and sounds is then not held once more in a tree of its own.
struct TreeWriter {
  Bytes tree;
  size_t base = 0;
  uint32_t sectionRva = 0;
  // These three cursors start at the beginning of their regions and only move forward;
  // buildResourceTree must have sized each region exactly.
  size_t nextDirectory = 0;
  size_t nextDataEntry = 0;
  size_t nextString = 0;

  // A parent takes its place before its children are written, so the root gets offset 0, where
  // readers begin.
  size_t allocateDirectory(size_t entries) {
    const size_t offset = nextDirectory;
    nextDirectory += directorySize(entries);
    return offset;
  }

  void writeDirectoryHeader(size_t offset, size_t namedEntries, size_t numberedEntries) {
    writeLe16(tree, base + offset + 12, static_cast<uint16_t>(namedEntries));
    writeLe16(tree, base + offset + 14, static_cast<uint16_t>(numberedEntries));
  }

  uint32_t nameField(const ResourceName& name) {
    if (name.text.empty()) return name.id;
    const size_t offset = nextString;
    writeLe16(tree, base + offset, static_cast<uint16_t>(name.text.size()));
    for (size_t i = 0; i < name.text.size(); ++i) writeLe16(tree, base + offset + 2 + 2 * i, name.text[i]);
    nextString += stringSize(name);
    return kHighBit | static_cast<uint32_t>(offset);
  }

  uint32_t dataEntry(const Resource& resource) {
    const size_t entry = nextDataEntry;
    nextDataEntry += kDataEntrySize;
    tree.resize(base + alignUp(static_cast<uint32_t>(tree.size() - base), kDataAlignment));
    writeLe32(tree, base + entry, sectionRva + static_cast<uint32_t>(tree.size() - base));
    writeLe32(tree, base + entry + 4, static_cast<uint32_t>(resource.data.size()));
    writeLe32(tree, base + entry + 8, resource.codePage);
    tree.insert(tree.end(), resource.data.begin(), resource.data.end());
    return static_cast<uint32_t>(entry);
  }

  template <typename Node, typename NameOf, typename WriteChild>
  void writeDirectory(size_t offset, const std::vector<Node>& children, NameOf nameOf, WriteChild writeChild) {
    const size_t named = std::count_if(children.begin(), children.end(),
                                       [&](const Node& child) { return !nameOf(child).text.empty(); });
    writeDirectoryHeader(offset, named, children.size() - named);
    for (size_t i = 0; i < children.size(); ++i) {
      const size_t entry = offset + kDirectoryHeaderSize + i * kEntrySize;
      writeLe32(tree, base + entry, nameField(nameOf(children[i])));
      writeLe32(tree, base + entry + 4, writeChild(children[i]));
    }
  }
};

// The sizes of the tree's directories and of its name strings.
struct TreeHead {
  size_t directories = 0;
  size_t strings = 0;
};

TreeHead treeHeadOf(const std::vector<TypeNode>& types) {
  TreeHead head{directorySize(types.size()), 0};
  for (const TypeNode& type : types) {
    head.directories += directorySize(type.names.size());
    head.strings += stringSize(*type.type);
    for (const NameNode& name : type.names) {
      head.directories += directorySize(name.languages.size());
      head.strings += stringSize(*name.name);
    }
  }
  return head;
}

// At least the size of the whole tree: its head and each item of data, aligned.
size_t resourceTreeSizeBound(const std::vector<Resource>& resources) {
  const TreeHead head = treeHeadOf(groupResources(resources));
  size_t size = head.directories + resources.size() * kDataEntrySize + head.strings + kDataAlignment;
  for (const Resource& resource : resources) size += resource.data.size() + kDataAlignment;
  return size;
}

// Writes the tree onto the end of `image` (whose size is a multiple of 8), to lie at `sectionRva`
// in memory; `reserve` is room to keep for it, so that the image grows once.
void appendResourceTree(Bytes& image, const std::vector<Resource>& resources, uint32_t sectionRva, size_t reserve) {
  const std::vector<TypeNode> types = groupResources(resources);
  const TreeHead head = treeHeadOf(types);
  TreeWriter writer;
  writer.tree = std::move(image);
  writer.base = writer.tree.size();
  writer.sectionRva = sectionRva;
  writer.nextDataEntry = head.directories;
  writer.nextString = head.directories + resources.size() * kDataEntrySize;
  writer.tree.reserve(writer.base + reserve);
  writer.tree.resize(writer.base + writer.nextString + head.strings, 0);

  const auto languageName = [&](const Resource* r) { return ResourceName::number(r->language); };
  const auto writeLanguages = [&](const NameNode& name) {
    const size_t offset = writer.allocateDirectory(name.languages.size());
    writer.writeDirectory(offset, name.languages, languageName,
                          [&](const Resource* r) { return writer.dataEntry(*r); });
    return kHighBit | static_cast<uint32_t>(offset);
  };
  const auto writeNames = [&](const TypeNode& type) {
    const size_t offset = writer.allocateDirectory(type.names.size());
    writer.writeDirectory(offset, type.names, [](const NameNode& n) -> const ResourceName& { return *n.name; },
                          writeLanguages);
    return kHighBit | static_cast<uint32_t>(offset);
  };
  const size_t root = writer.allocateDirectory(types.size());
  writer.writeDirectory(root, types, [](const TypeNode& t) -> const ResourceName& { return *t.type; }, writeNames);
  image = std::move(writer.tree);
}

// Either size may be the larger one, and the 64-bit sum cannot wrap.
uint64_t sectionEnd(const PeSection& section) {
  return uint64_t{section.virtualAddress} + std::max(section.virtualSize, section.rawSize);
}

// The section that reaches furthest in memory, which need not be the one of the highest address
// in a damaged file: whatever is added goes after it.
const PeSection* lastSectionInMemory(const PeLayout& layout) {
  const auto byEnd = [](const PeSection& a, const PeSection& b) { return sectionEnd(a) < sectionEnd(b); };
  const auto last = std::max_element(layout.sections.begin(), layout.sections.end(), byEnd);
  return last == layout.sections.end() ? nullptr : &*last;
}

// Whether a section of `size` bytes at `rva` ends, aligned, within the 32-bit address space.
bool fitsAddressSpace(uint64_t rva, uint64_t size, uint32_t alignment) {
  // Adding a whole alignment allows for the most that rounding up can add, so alignUp cannot wrap
  // afterwards.
  return rva + size + alignment <= UINT32_MAX;
}

// The resource section can grow where it stands only when nothing follows it, in memory or in
// the file, and the tree fills it from its start.
const PeSection* resizableResourceSection(const Bytes& image, const PeLayout& layout, DataDirectory resources) {
  const PeSection* last = lastSectionInMemory(layout);
  // The directory must point at the section's first byte; otherwise rewriting from the start would
  // destroy whatever precedes the tree.
  if (!last || resources.rva != last->virtualAddress) return nullptr;
  // Data appended after the section would be cut off when the file is resized, so its presence
  // leads to a new section instead.
  if (uint64_t{last->rawOffset} + last->rawSize != image.size()) return nullptr;
  return last;
}

// The new header goes in the headers that the file holds, ahead of every section's data: bytes
// past the end of the file are not free, the new section's data goes there.
bool hasRoomForSectionHeader(const Bytes& image, const PeLayout& layout) {
  size_t firstData = std::min<size_t>(layout.sizeOfHeaders, image.size());
  for (const PeSection& section : layout.sections) {
    // Sections without file data are skipped, since their offset may be zero and would leave no
    // room at all.
    if (section.rawSize > 0) firstData = std::min<size_t>(firstData, section.rawOffset);
  }
  // With the table at 392 and six sections, seven headers end at 392 + 7 * 40 = 672, which fits
  // ahead of data at 1024.
  return layout.sectionTableOffset + (layout.sections.size() + 1) * kSectionHeaderSize <= firstData;
}

void writeSectionHeader(Bytes& image, const PeSection& section) {
  const size_t offset = section.headerOffset;
  // Clearing all 40 bytes also zeroes the fields not written below and pads a short name.
  std::fill(image.begin() + static_cast<std::ptrdiff_t>(offset),
            image.begin() + static_cast<std::ptrdiff_t>(offset + kSectionHeaderSize), uint8_t{0});
  std::copy(section.name.begin(), section.name.end(), image.begin() + static_cast<std::ptrdiff_t>(offset));
  writeLe32(image, offset + 8, section.virtualSize);
  writeLe32(image, offset + 12, section.virtualAddress);
  writeLe32(image, offset + 16, section.rawSize);
  writeLe32(image, offset + 20, section.rawOffset);
  writeLe32(image, offset + 36, section.characteristics);
}

// Going from a raw size of 0x1000 to 0x600 adds -0xA00, so a field of 0x3000 becomes 0x2600.
void addToField(Bytes& image, size_t offset, int64_t delta) {
  writeLe32(image, offset, static_cast<uint32_t>(readLe32(image, offset) + delta));
}

}  // namespace

PeStatus writeResources(Bytes& image, const std::vector<Resource>& resources) {
  PeLayout layout;
  const PeStatus status = readPeLayout(image, layout);
  if (status != PeStatus::kOk) return status;
  if (layout.dataDirectoryCount <= kResourceDirectory) return PeStatus::kBadHeaders;
  if (readDataDirectory(image, layout, kSecurityDirectory).rva != 0) return PeStatus::kSigned;

  const DataDirectory current = readDataDirectory(image, layout, kResourceDirectory);
  PeSection section;
  int64_t initialisedDataChange = 0;
  bool addsSection = false;
  if (const PeSection* resizable = resizableResourceSection(image, layout, current)) {
    section = *resizable;
    initialisedDataChange = -int64_t{section.rawSize};
  } else {
    if (!hasRoomForSectionHeader(image, layout)) return PeStatus::kNoRoomForSection;
    const PeSection* last = lastSectionInMemory(layout);
    const uint64_t end = last ? sectionEnd(*last) : layout.sizeOfHeaders;
    if (!fitsAddressSpace(end, 0, layout.sectionAlignment)) return PeStatus::kBadHeaders;
    section.name = kResourceSectionName;
    section.characteristics = kResourceSectionCharacteristics;
    section.virtualAddress = alignUp(static_cast<uint32_t>(end), layout.sectionAlignment);
    section.rawOffset = alignUp(static_cast<uint32_t>(image.size()), layout.fileAlignment);
    section.headerOffset = layout.sectionTableOffset + layout.sections.size() * kSectionHeaderSize;
    addsSection = true;
  }

  const size_t treeBound = resourceTreeSizeBound(resources);
  // Room for the tree rounded up to the file alignment, and for SizeOfImage after it.
  if (!fitsAddressSpace(section.virtualAddress, treeBound + layout.fileAlignment, layout.sectionAlignment)) {
    return PeStatus::kBadHeaders;
  }
  if (addsSection) {
    writeLe16(image, layout.coffHeaderOffset + kNumberOfSectionsField,
              static_cast<uint16_t>(layout.sections.size() + 1));
  }
  image.resize(section.rawOffset);
  appendResourceTree(image, resources, section.virtualAddress, treeBound + layout.fileAlignment);
  section.virtualSize = static_cast<uint32_t>(image.size() - section.rawOffset);
  section.rawSize = alignUp(section.virtualSize, layout.fileAlignment);
  image.resize(section.rawOffset + size_t{section.rawSize}, 0);
  writeSectionHeader(image, section);

  const size_t optional = layout.optionalHeaderOffset;
  addToField(image, optional + kSizeOfInitializedDataField, initialisedDataChange + section.rawSize);
  writeLe32(image, optional + kSizeOfImageField, alignUp(static_cast<uint32_t>(sectionEnd(section)), layout.sectionAlignment));
  writeDataDirectory(image, layout, kResourceDirectory, {section.virtualAddress, section.virtualSize});
  writeLe32(image, optional + kCheckSumField, computePeChecksum(image, layout));
  return PeStatus::kOk;
}

}  // namespace zorvi
