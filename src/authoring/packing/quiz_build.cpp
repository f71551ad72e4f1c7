/*
 * Turns a description on disk into a player image in three steps: load, pack, put into the player.
 * An error in one step ends the run, so the image is filled only from a description that loaded
 * and packed without errors. The results gather in one BuiltQuiz. The last step can also run alone
 * on a quiz that is already packed.
 */
#include "authoring/packing/quiz_build.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "authoring/packing/player_block.h"
#include "authoring/pe/pe_resources.h"
#include "authoring/language/translation.h"
#include "core/content/scramble.h"

namespace zorvi {

namespace {

// Puts the quiz's own link and footer where the player keeps its default ones.
bool replaceBuiltInBlock(Bytes& image, const PackedQuiz& packed, Diagnostics& diagnostics) {
  if (!packed.hasBuiltInBlock) return true;
  const size_t at = findDefaultBuiltInBlock(image);
  if (at == std::string::npos) {
    diagnostics.error({}, tr("the player inside zorvi has no place for a link and footer of the quiz's own"));
    return false;
  }
  // The block has a fixed size, so the copy overwrites just the default's bytes and shifts nothing
  // else in the image.
  std::copy(std::begin(packed.builtInBlock), std::end(packed.builtInBlock), image.begin() + static_cast<ptrdiff_t>(at));
  return true;
}

}  // namespace

void buildQuiz(const std::string& path, const Bytes& player, RunTool convert, BuiltQuiz& built,
               Diagnostics& diagnostics, PreparedPictures* remembered) {
  built.description = loadQuizDescription(path, diagnostics);
  if (diagnostics.hasErrors()) return;
  packQuiz(built.description, contentKey, convert, built.packed, diagnostics, remembered);
  if (diagnostics.hasErrors()) return;
  packIntoPlayer(player, built.packed, built.image, diagnostics);
}

bool packIntoPlayer(const Bytes& player, PackedQuiz& packed, Bytes& image, Diagnostics& diagnostics) {
  image = player;
  // This comes before the quiz's resources go in: the search wants the default block exactly once
  // in the whole image, and would look through added files too.
  if (!replaceBuiltInBlock(image, packed, diagnostics)) return false;
  std::vector<Resource> resources;
  PeStatus status = readResources(image, resources);
  if (status == PeStatus::kOk) {
    for (PackedResource& item : packed.resources) {
      setResource(resources, item.resource.type, item.resource.name, std::move(item.resource.data));
    }
    status = writeResources(image, resources);
    // The data goes back even when the write failed, so packed stays complete either way. Entries
    // are matched by type and name, the pair they were set under.
    for (PackedResource& item : packed.resources) {
      const auto lent = std::find_if(resources.begin(), resources.end(), [&](const Resource& r) {
        return r.type == item.resource.type && r.name == item.resource.name;
      });
      if (lent != resources.end()) item.resource.data = std::move(lent->data);
    }
  }
  if (status != PeStatus::kOk) {
    diagnostics.error({}, tr("the player inside zorvi cannot be used: {}", describePeStatus(status)));
  }
  return status == PeStatus::kOk;
}

}  // namespace zorvi
