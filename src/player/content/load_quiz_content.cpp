#include "player/content/load_quiz_content.h"

#include "core/content/builtin_block.h"
#include "core/content/content_loader.h"
#include "core/content/scramble.h"
#include "core/quiz_facts.h"

namespace zorvi {

namespace {

void showMessage(const char* text, const char* caption) { MessageBoxA(nullptr, text, caption, MB_OK); }

// A resource of the program's own module, locked in place; empty when it is missing.
class StoredResource {
 public:
  explicit StoredResource(int id) {
    HRSRC found = FindResourceA(nullptr, MAKEINTRESOURCEA(id), kContentResourceType);
    if (found == nullptr) return;
    loaded_ = LoadResource(nullptr, found);
    if (loaded_ == nullptr) return;
    bytes_.bytes = static_cast<const uint8_t*>(LockResource(loaded_));
    bytes_.size = bytes_.bytes != nullptr ? SizeofResource(nullptr, found) : 0;
  }
  ~StoredResource() {
    if (loaded_ != nullptr) FreeResource(loaded_);
  }
  StoredResource(const StoredResource&) = delete;
  StoredResource& operator=(const StoredResource&) = delete;
  StoredBytes bytes() const { return bytes_; }

 private:
  HGLOBAL loaded_ = nullptr;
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
