// The resource reader of `zorvi unpack` over any file: it reads or refuses, and on refusal hands
// out nothing. Resources it reads can be written back into the file and read again unchanged
// (in the writer's order).
#include <algorithm>
#include <tuple>
#include <vector>

#include "authoring/pe/pe_resources.h"
#include "fuzz_support.h"

using namespace zorvi;
using zorvi::fuzz::require;

namespace {

bool before(const Resource& a, const Resource& b) {
  return std::tie(a.type.text, a.type.id, a.name.text, a.name.id, a.language, a.codePage, a.data) <
         std::tie(b.type.text, b.type.id, b.name.text, b.name.id, b.language, b.codePage, b.data);
}

bool same(const Resource& a, const Resource& b) {
  return a.type == b.type && a.name == b.name && a.language == b.language && a.codePage == b.codePage &&
         a.data == b.data;
}

bool sameResources(std::vector<Resource> a, std::vector<Resource> b) {
  std::sort(a.begin(), a.end(), before);
  std::sort(b.begin(), b.end(), before);
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), same);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Bytes image(data, data + size);
  std::vector<Resource> resources;
  if (readResources(image, resources) != PeStatus::kOk) {
    require(resources.empty(), "a refused file hands out no resources");
    return 0;
  }
  Bytes rewritten = image;
  if (writeResources(rewritten, resources) != PeStatus::kOk) return 0;
  std::vector<Resource> again;
  require(readResources(rewritten, again) == PeStatus::kOk, "a rewritten file reads");
  require(sameResources(resources, again), "rewritten resources read back unchanged");
  return 0;
}
