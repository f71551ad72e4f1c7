#include "player/content/load_quiz_content.h"

#include "core/content/builtin_block.h"
#include "core/content/content_loader.h"
#include "core/content/scramble.h"
#include "core/quiz_facts.h"
#include "player/scoped_win.h"

namespace zorvi {

namespace {

void showMessage(const char* text, const char* caption) { MessageBoxA(nullptr, text, caption, MB_OK); }

// A resource of the program's own module, locked in place; empty when it is missing.
class StoredResource {
 public:
  explicit StoredResource(int id) {
    HRSRC found = FindResourceA(nullptr, MAKEINTRESOURCEA(id), kContentResourceType);
    if (found == nullptr) return;
    loaded_.reset(LoadResource(nullptr, found));
    if (!loaded_) return;
    bytes_.bytes = static_cast<const uint8_t*>(LockResource(loaded_.get()));
    bytes_.size = bytes_.bytes != nullptr ? SizeofResource(nullptr, found) : 0;
  }
  StoredBytes bytes() const { return bytes_; }

 private:
  LoadedResource loaded_;
  StoredBytes bytes_;
};

}  // namespace

void loadQuizContent(QuizState& quiz) {
  StoredResource quizContent(kQuizContentResource);
  StoredResource codeList(kCodeListResource);
  ContentSources sources;
  sources.builtInBlock = kBuiltInBlock;
  sources.quizContent = quizContent.bytes();
  sources.codeList = codeList.bytes();
  sources.key = contentKey;
  ContentOutcome outcome = loadQuizContentFrom(quiz, sources, showMessage);
  if (contentSetsBackground(outcome)) refreshBackgroundBrush(quiz);
}

}  // namespace zorvi
