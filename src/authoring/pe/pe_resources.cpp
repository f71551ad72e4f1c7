/*
 * Finds and replaces entries in a plain vector of resources, matching on type and name and
 * ignoring language. Matching is a linear scan that compares names exactly, case included, while
 * the directory ordering folds ASCII case. A replacement can grow or shrink the vector, so
 * pointers from an earlier lookup may no longer be valid.
 */
#include "authoring/pe/pe_resources.h"

#include <algorithm>

namespace zorvi {

namespace {

// Resource names in executables are ASCII in practice; other characters keep their code order.
char16_t upper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

}  // namespace

ResourceName ResourceName::number(uint16_t id) { return {id, {}}; }

// An empty string gives the same value as number(0), because only a non-empty text marks a name.
ResourceName ResourceName::named(std::string_view ascii) { return {0, std::u16string(ascii.begin(), ascii.end())}; }

bool resourceNameLess(const ResourceName& a, const ResourceName& b) {
  const bool aNamed = !a.text.empty();
  const bool bNamed = !b.text.empty();
  if (aNamed != bNamed) return aNamed;
  if (!aNamed) return a.id < b.id;
  // "PATCH" and "patch" are equivalent in this order, although operator== tells them apart.
  return std::lexicographical_compare(a.text.begin(), a.text.end(), b.text.begin(), b.text.end(),
                                      [](char16_t x, char16_t y) { return upper(x) < upper(y); });
}

const Resource* findResource(const std::vector<Resource>& resources, const ResourceName& type,
                             const ResourceName& name) {
  for (const Resource& resource : resources) {
    if (resource.type == type && resource.name == name) return &resource;
  }
  return nullptr;
}

void setResource(std::vector<Resource>& resources, const ResourceName& type, const ResourceName& name,
                 Bytes data) {
  const auto same = [&](const Resource& r) { return r.type == type && r.name == name; };
  const auto first = std::find_if(resources.begin(), resources.end(), same);
  if (first == resources.end()) {
    const uint16_t language = resources.empty() ? 0 : resources.front().language;
    resources.push_back({type, name, language, 0, std::move(data)});
    return;
  }
  // The first match keeps its place, language and code page; only its bytes change.
  first->data = std::move(data);
  // Other languages of the same resource would let the loader pick stale data.
  resources.erase(std::remove_if(first + 1, resources.end(), same), resources.end());
}

}  // namespace zorvi
