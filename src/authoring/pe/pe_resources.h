// Resources of a PE32+ executable: read them all, change some, write them all back as one new
// resource tree, keeping the file valid for the Windows loader.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/pe/pe_image.h"

namespace zorvi {

// A resource type or name: a number, or (when `text` is not empty) a name such as "PATCH".
struct ResourceName {
  uint16_t id = 0;
  std::u16string text;

  static ResourceName number(uint16_t id);
  static ResourceName named(std::string_view ascii);
  bool operator==(const ResourceName& other) const { return id == other.id && text == other.text; }
};

struct Resource {
  ResourceName type;
  ResourceName name;
  uint16_t language = 0;
  uint32_t codePage = 0;
  Bytes data;
};

constexpr uint16_t kResourceTypeRcData = 10;  // RT_RCDATA, raw data

// The order of a resource directory: named entries first, by name ignoring case (the loader
// searches them so), then numbered entries by number.
bool resourceNameLess(const ResourceName& a, const ResourceName& b);

// Which resources to copy out of an image; the others are checked but not copied.
using ResourceWanted = bool (*)(const ResourceName& type, const ResourceName& name);

// More entries than any program zorvi makes or reads has: beyond them, a tree is refused.
constexpr size_t kMaxResourceEntries = 1 << 16;

// The resources of the image (all, or those `wanted` picks), in the order of its tree. The tree is
// bounded by the file: each directory is reached once, every data entry lies within a section,
// at most kMaxResourceEntries entries, and no more data in all than the file's size.
PeStatus readResources(const Bytes& image, std::vector<Resource>& resources, ResourceWanted wanted = nullptr);

// Replaces the image's resources by `resources` (at most one per type, name and language): the
// tree is rebuilt in the resource section when that section ends the file, otherwise in a new
// section appended at the end. SizeOfImage, SizeOfInitializedData, the resource directory and
// the checksum follow.
PeStatus writeResources(Bytes& image, const std::vector<Resource>& resources);

// The resource of this type and name (any language), or null.
const Resource* findResource(const std::vector<Resource>& resources, const ResourceName& type,
                             const ResourceName& name);

// Gives the resource of this type and name the data, whatever language it had; a new resource
// takes the language of the image's first resource (neutral when there is none).
void setResource(std::vector<Resource>& resources, const ResourceName& type, const ResourceName& name,
                 Bytes data);

}  // namespace zorvi
