#include "player/content/load_quiz_content.h"

#include "core/content/builtin_block.h"
#include "core/content/content_loader.h"
#include "player/content/content_messages.h"
#include "player/content/own_resource.h"
#include "player/player.h"
#include "core/content/scramble.h"
#include "core/quiz_facts.h"

namespace zorvi {

namespace {

// The content is read before the main window exists: these boxes have no owner.
void showFault(ContentFault fault) {
  const PlayerMessage message = contentFaultMessage(fault);
  showPlayerMessage(nullptr, message.text, message.caption, MB_OK);
}

// A "PATCH" resource of the program's own module, read in place; empty when it is missing.
StoredBytes storedResource(int id) {
  const ResourceBytes found = findResourceBytes(nullptr, id, kContentResourceType);
  StoredBytes stored;
  // A missing and an unloadable resource look the same to the loader; only damage is flagged.
  stored.damaged = found.state == ResourceState::kDamaged;
  if (found.state == ResourceState::kFound) {
    stored.bytes = found.bytes;
    stored.size = found.size;
  }
  return stored;
}

}  // namespace

void loadQuizContent(QuizState& quiz) {
  ContentSources sources;
  sources.builtInBlock = kBuiltInBlock;
  sources.quizContent = storedResource(kQuizContentResource);
  sources.codeList = storedResource(kCodeListResource);
  sources.answerLists = storedResource(kAnswerListsResource);
  sources.key = contentKey;
  ContentOutcome outcome = loadQuizContentFrom(quiz, sources, showFault);
  if (contentSetsBackground(outcome)) refreshBackgroundBrush(quiz);
}

}  // namespace zorvi
