#include "player/answers/evaluation.h"

#include <cstdio>
#include <cstring>

#include "player/answers/answers_io.h"
#include "core/answers/field_map.h"
#include "core/answers/verdict.h"
#include "core/panel/card_geometry.h"
#include "core/panel/card_hiding.h"
#include "core/panel/control_ids.h"
#include "player/panel/hide_solved.h"
#include "player/pictures/picture_loader.h"

namespace zorvi {

namespace {

// What a question's right answers reveal.
enum RewardMode : int32_t {
  kRewardPicture = 1,
  kRewardLabel = 2,
  kRewardLabelAndPicture = 3,
  kRewardAllLabelsAtOnce = 4,
  kRewardWordHints = 5,
};

constexpr int kLabelReadSize = 256;  // verdict labels are read up to 255 characters
constexpr char kNoCode[] = "      ";

bool labelReads(HWND panel, int labelId, const char* text) {
  char shown[kLabelReadSize] = "";
  GetDlgItemTextA(panel, labelId, shown, sizeof shown);
  return std::strcmp(shown, text) == 0;
}

bool verdictsAllRight(HWND panel, QuestionFields fields) {
  if (fields.count == 0) return false;
  for (int f = fields.first; f < fields.first + fields.count; ++f) {
    if (!labelReads(panel, kVerdictLabelBase + f, kVerdictRight)) return false;
  }
  return true;
}

bool everyVerdictRight(const QuizState& quiz, HWND panel) {
  const int fieldCount = existingFieldCount(quiz);
  for (int f = 1; f <= fieldCount; ++f) {
    if (!labelReads(panel, kVerdictLabelBase + f, kVerdictRight)) return false;
  }
  return true;
}

// Every field of question j is right by its current text, judged or not; a field that does not
// exist yet (the second one, while the card is being built) is not.
bool questionAnsweredRight(const QuizState& quiz, HWND panel, int j) {
  const QuestionFields fields = questionFields(quiz, j);
  if (fields.count == 0) return false;
  for (int f = fields.first; f < fields.first + fields.count; ++f) {
    HWND field = GetDlgItem(panel, kAnswerFieldBase + f);
    if (field == nullptr) return false;
    char typed[kTextSize] = "";
    GetWindowTextA(field, typed, sizeof typed);
    if (!isAnswerRight(acceptedAnswer(quiz, f), typed)) return false;
  }
  return true;
}

// A card hidden by "Cacher" shows its reward label again only when it comes back.
void showCodeLabel(const QuizState& quiz, HWND panel, int j) {
  HWND label = GetDlgItem(panel, kCodeLabelBase + j);
  if (label != nullptr && quiz.cardState[j] == kCardShown) ShowWindow(label, SW_SHOWNORMAL);
}

void hideCodeLabel(HWND panel, int j) {
  HWND label = GetDlgItem(panel, kCodeLabelBase + j);
  if (label != nullptr) ShowWindow(label, SW_HIDE);
}

// Only the picture cards have picture boxes; elsewhere 9900 + j is a player host or nothing.
void showRewardPicture(const QuizState& quiz, HWND panel, int j) {
  if (quiz.layout != kLayoutPictures) return;
  HWND box = GetDlgItem(panel, kPictureBoxBase + j);
  if (box == nullptr) return;
  HBITMAP reward = loadPicture(GetModuleHandleA(nullptr), kRewardPictureBase + j, "IMG", kCardWidth, kCardWidth);
  if (reward == nullptr) return;
  auto shown = reinterpret_cast<HBITMAP>(SendMessageA(box, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(reward)));
  if (shown != nullptr) DeleteObject(shown);
}

void rewardSolvedQuestion(QuizState& quiz, HWND panel, int j) {
  Question* question = questionAt(quiz, j);
  if (question != nullptr) question->solved = 1;
  const int32_t mode = quiz.rewardMode;
  if (mode == kRewardLabel || mode == kRewardLabelAndPicture) showCodeLabel(quiz, panel, j);
  if (mode == kRewardPicture || mode == kRewardLabelAndPicture) showRewardPicture(quiz, panel, j);
}

void rewardAllSolved(QuizState& quiz, HWND panel) {
  if (quiz.rewardMode != kRewardAllLabelsAtOnce || quiz.allSolved != 0) return;
  if (!everyVerdictRight(quiz, panel)) return;
  quiz.allSolved = 1;
  const int count = panelQuestionCount(quiz);
  for (int j = 1; j <= count; ++j) showCodeLabel(quiz, panel, j);
}

void onVerdictChanged(QuizState& quiz, HWND panel, int j, bool right) {
  if (!right) {
    if (quiz.rewardMode != kRewardWordHints) hideCodeLabel(panel, j);
    quiz.allSolved = 0;
  } else if (questionAnsweredRight(quiz, panel, j)) {
    rewardSolvedQuestion(quiz, panel, j);
  }
  rewardAllSolved(quiz, panel);
  updateScore(quiz, panel);
}

}  // namespace

void evaluateAnswer(QuizState& quiz, HWND panel, int fieldId) {
  const int fieldNumber = fieldId - kAnswerFieldBase;
  const FieldAnswer slot = fieldAnswer(quiz, fieldNumber);
  if (slot.question == 0) return;
  HWND label = GetDlgItem(panel, kVerdictLabelBase + fieldNumber);
  char shown[kLabelReadSize] = "";
  GetWindowTextA(label, shown, sizeof shown);
  char typed[kTextSize] = "";
  GetDlgItemTextA(panel, fieldId, typed, sizeof typed);
  const char* verdict = chooseVerdict(acceptedAnswer(quiz, fieldNumber), typed);
  // An unchanged verdict changes nothing: no reward is given again and the score stays.
  if (std::strcmp(verdict, shown) != 0) {
    SetWindowTextA(label, verdict);
    onVerdictChanged(quiz, panel, slot.question, std::strcmp(verdict, kVerdictRight) == 0);
  }
  // On disk at once, so that a crash, a power cut or a killed program loses no judged answer.
  saveJudgedAnswer(quiz, GetDlgItem(panel, fieldId));
}

void updateScore(QuizState& quiz, HWND panel) {
  const int count = panelQuestionCount(quiz);
  int solvedCount = 0;
  for (int j = 1; j <= count; ++j) {
    if (verdictsAllRight(panel, questionFields(quiz, j))) ++solvedCount;
  }
  char score[32];
  std::snprintf(score, sizeof score, " %d / %d", solvedCount, quiz.questionCount);
  SetDlgItemTextA(quiz.headerPanel, kScoreLabel, score);
  SetDlgItemTextA(quiz.headerPanel, kCodeDisplay, solvedCount > 0 ? quiz.codes[solvedCount - 1] : kNoCode);
  applyHideSolved(quiz);
}

bool codeLabelEarned(const QuizState& quiz, HWND panel, int j) {
  switch (quiz.rewardMode) {
    case kRewardWordHints: return true;
    case kRewardLabel:
    case kRewardLabelAndPicture: return verdictsAllRight(panel, questionFields(quiz, j));
    case kRewardAllLabelsAtOnce: return quiz.allSolved != 0;
    default: return false;
  }
}

}  // namespace zorvi
