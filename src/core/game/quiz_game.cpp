#include "core/game/quiz_game.h"

#include <cstdio>
#include <cstring>

#include "core/answers/accepted_verdict.h"
#include "core/answers/answers_file.h"
#include "core/answers/field_map.h"
#include "core/answers/verdict.h"
#include "core/answers/word_count.h"
#include "core/panel/card_geometry.h"

namespace zorvi {

namespace {

constexpr char kHiddenSecondAnswer[] = "-";
constexpr char kNoCode[] = "      ";

std::string scoreText(int solvedCount, int questionCount) {
  char score[32];
  std::snprintf(score, sizeof score, " %d / %d", solvedCount, questionCount);
  return score;
}

// A field keeps what a 260-byte buffer holds.
std::string keptText(const char* text) {
  const size_t length = strnlen(text, kTextSize - 1);
  return std::string(text, length);
}

bool isRight(Verdict verdict) { return verdict == Verdict::right; }

// The second field of a question whose second answer is "-": the question asks one answer only.
bool isHiddenSecondField(const QuizModel& quiz, int field) {
  const FieldAnswer slot = fieldAnswer(quiz, field);
  return slot.answer == 2 && std::strcmp(acceptedAnswer(quiz, field), kHiddenSecondAnswer) == 0;
}

}  // namespace

QuizGame::QuizGame(const QuizModel& quiz)
    : quiz_(quiz),
      layout_(static_cast<QuizLayout>(quiz.layout)),
      reward_(quiz.rewardMode),
      texts_(existingFieldCount(quiz) + 1),
      verdicts_(existingFieldCount(quiz) + 1, Verdict::empty),
      labelShown_(panelQuestionCount(quiz) + 1, false),
      rewardPictureShown_(panelQuestionCount(quiz) + 1, false),
      solved_(panelQuestionCount(quiz) + 1, false),
      score_(scoreText(0, quiz.questionCount)) {
  // Word-count hints show from the start; reward texts wait until they are earned.
  for (int j = 1; j <= panelQuestionCount(quiz); ++j) {
    labelShown_[j] = hasRewardLabel(j) && reward_ == QuizReward::wordCount;
  }
}

GameChanges QuizGame::start(const char* answersFile, size_t size, int fieldsMade) {
  GameChanges changes;
  if (started_) return changes;  // the fields are made once
  started_ = true;
  const std::vector<bool> before = labelShown_;
  AnswersCursor cursor{answersFile, answersFile != nullptr ? size : 0, 0};
  const int count = fieldsMade < fieldCount() ? fieldsMade : fieldCount();
  for (int f = 1; f <= count; ++f) {
    char line[kTextSize];
    readAnswerLine(cursor, line);
    texts_[f] = isHiddenSecondField(quiz_, f) ? kHiddenSecondAnswer : line;
    // Judged before the next field exists, so a question's first field alone never solves it.
    createdFields_ = f;
    judge(f, changes);
  }
  finish(before, changes);
  return changes;
}

void QuizGame::setRowHeight(int row, int height) {
  if (row >= 0 && row < kMaxCardRows) cards_.rowHeights[row] = height;
}

void QuizGame::setContentHeight(int height) { cards_.contentHeight = height; }

void QuizGame::typeText(int field, const char* text) {
  if (fieldCreated(field)) texts_[field] = keptText(text);
}

GameChanges QuizGame::judgeField(int field) {
  GameChanges changes;
  const std::vector<bool> before = labelShown_;
  judge(field, changes);
  finish(before, changes);
  return changes;
}

GameChanges QuizGame::setFieldText(int field, const char* text) {
  typeText(field, text);
  return judgeField(field);
}

GameChanges QuizGame::tryTextInUnsolvedFields(int field, const char* text) {
  GameChanges changes;
  if (!fieldCreated(field)) return changes;
  const std::vector<bool> before = labelShown_;
  texts_[field] = keptText(text);
  judge(field, changes);
  const std::string& tried = texts_[field];
  for (int f = 1; f <= createdFields_; ++f) {
    if (f == field || verdicts_[f] == Verdict::right || !fieldShown(f)) continue;
    if (chooseAcceptedVerdict(acceptedAnswers(quiz_, f), tried.c_str()).choice.verdict != Verdict::right) continue;
    texts_[f] = tried;
    changes.fieldTexts.push_back(FieldTextSet{f, tried});
    judge(f, changes);
  }
  finish(before, changes);
  return changes;
}

GameChanges QuizGame::setHideSolved(bool checked) {
  GameChanges changes;
  const std::vector<bool> before = labelShown_;
  hideSolved_ = checked;
  applyHideSolved(changes);
  finish(before, changes);
  return changes;
}

std::string QuizGame::answersFileText() const {
  return answersFileBytes(quiz_, std::vector<std::string>(texts_.begin() + 1, texts_.end()));
}

std::string QuizGame::progressText() const { return compactAnswers(answersFileText()); }

int QuizGame::fieldCount() const { return static_cast<int>(texts_.size()) - 1; }

const char* QuizGame::fieldText(int field) const {
  return field >= 1 && field <= fieldCount() ? texts_[field].c_str() : "";
}

Verdict QuizGame::verdict(int field) const {
  return field >= 1 && field <= fieldCount() ? verdicts_[field] : Verdict::empty;
}

bool QuizGame::fieldShown(int field) const {
  return field >= 1 && field <= fieldCount() && !isHiddenSecondField(quiz_, field);
}

// Only the cards carry reward labels, and only in the modes that have reward texts or hints.
bool QuizGame::hasRewardLabel(int question) const {
  return layout_ != QuizLayout::list && hasRewardLabels(reward_) && question >= 1 &&
         question <= panelQuestionCount(quiz_);
}

std::string QuizGame::rewardLabelText(int question) const {
  if (!hasRewardLabel(question)) return std::string();
  const Question* node = questionAt(quiz_, question);
  if (node == nullptr) return std::string();
  if (reward_ != QuizReward::wordCount) return node->rewardText;
  char hint[kWordCountHintSize];
  wordCountHint(node->answer1, hint);
  return hint;
}

bool QuizGame::rewardLabelShown(int question) const {
  return hasRewardLabel(question) && labelShown_[question];
}

bool QuizGame::rewardPictureShown(int question) const {
  return question >= 1 && question <= panelQuestionCount(quiz_) && rewardPictureShown_[question];
}

bool QuizGame::solved(int question) const {
  return question >= 1 && question <= panelQuestionCount(quiz_) && solved_[question];
}

int32_t QuizGame::cardState(int question) const {
  return question >= 1 && question <= panelQuestionCount(quiz_) ? cards_.cardState[question] : kCardShown;
}

void QuizGame::judge(int field, GameChanges& changes) {
  const FieldAnswer slot = fieldAnswer(quiz_, field);
  if (slot.question == 0 || !fieldCreated(field)) return;
  const Verdict verdict = chooseAcceptedVerdict(acceptedAnswers(quiz_, field), texts_[field].c_str()).choice.verdict;
  // An unchanged verdict changes nothing: no reward is given again and the score stays.
  if (verdict == verdicts_[field]) return;
  verdicts_[field] = verdict;
  changes.verdicts.push_back(VerdictShown{field, verdict});
  onVerdictChanged(slot.question, isRight(verdict), changes);
}

void QuizGame::onVerdictChanged(int question, bool right, GameChanges& changes) {
  if (!right) {
    if (reward_ != QuizReward::wordCount) hideRewardLabel(question);
    allSolved_ = false;
  } else if (questionAnsweredRight(question)) {
    rewardSolvedQuestion(question, changes);
  }
  rewardAllSolved();
  recount(changes);
}

// Every field of the question is right by the text it holds, judged or not; a field that does not
// exist yet (the second one, while the fields are being made) is not.
bool QuizGame::questionAnsweredRight(int question) const {
  const QuestionFields fields = questionFields(quiz_, question);
  if (fields.count == 0) return false;
  for (int f = fields.first; f < fields.first + fields.count; ++f) {
    if (!fieldCreated(f) || !isAnyAnswerRight(acceptedAnswers(quiz_, f), texts_[f].c_str())) return false;
  }
  return true;
}

// The score counts verdicts, not solved flags: a right answer changed to a wrong one drops out.
bool QuizGame::verdictsAllRight(int question) const {
  const QuestionFields fields = questionFields(quiz_, question);
  if (fields.count == 0) return false;
  for (int f = fields.first; f < fields.first + fields.count; ++f) {
    if (!isRight(verdicts_[f])) return false;
  }
  return true;
}

bool QuizGame::everyVerdictRight() const {
  for (int f = 1; f <= fieldCount(); ++f) {
    if (!isRight(verdicts_[f])) return false;
  }
  return true;
}

void QuizGame::rewardSolvedQuestion(int question, GameChanges& changes) {
  if (!solved_[question]) {
    solved_[question] = true;
    changes.solvedQuestions.push_back(question);
  }
  if (reward_ == QuizReward::text || reward_ == QuizReward::textAndPicture) showRewardLabel(question);
  // Once replaced, a picture stays.
  if (layoutShowsRewardPictures(layout_, reward_) && !rewardPictureShown_[question]) {
    rewardPictureShown_[question] = true;
    changes.rewardPictures.push_back(question);
  }
}

void QuizGame::rewardAllSolved() {
  if (reward_ != QuizReward::allSolved || allSolved_ || !everyVerdictRight()) return;
  allSolved_ = true;
  for (int j = 1; j <= panelQuestionCount(quiz_); ++j) showRewardLabel(j);
}

// A card hidden by "Cacher" shows its reward label again only when it comes back.
void QuizGame::showRewardLabel(int question) {
  if (hasRewardLabel(question) && cards_.cardState[question] == kCardShown) labelShown_[question] = true;
}

void QuizGame::hideRewardLabel(int question) {
  if (hasRewardLabel(question)) labelShown_[question] = false;
}

// Whether the label should be showing by the reward rules as they stand now.
bool QuizGame::rewardLabelEarned(int question) const {
  switch (reward_) {
    case QuizReward::wordCount: return true;
    case QuizReward::text:
    case QuizReward::textAndPicture: return verdictsAllRight(question);
    case QuizReward::allSolved: return allSolved_;
    default: return false;
  }
}

void QuizGame::recount(GameChanges& changes) {
  int solvedCount = 0;
  for (int j = 1; j <= panelQuestionCount(quiz_); ++j) {
    if (verdictsAllRight(j)) ++solvedCount;
  }
  solvedCount_ = solvedCount;
  score_ = scoreText(solvedCount, quiz_.questionCount);
  code_ = solvedCount > 0 ? quiz_.codes[solvedCount - 1] : kNoCode;
  changes.recounted = true;
  changes.score = score_;
  changes.code = code_;
  applyHideSolved(changes);
}

void QuizGame::onCardShift(const CardShift& shift, GameChanges& changes) {
  changes.cardShifts.push_back(shift);
  if (!hasRewardLabel(shift.question)) return;
  if (shift.kind == CardShiftKind::hide) {
    labelShown_[shift.question] = false;
  } else if (shift.kind == CardShiftKind::show || shift.kind == CardShiftKind::showCollapsedRow) {
    // The label comes back only if the reward still stands: an answer may have turned wrong
    // while the card was hidden.
    labelShown_[shift.question] = rewardLabelEarned(shift.question);
  }
}

void QuizGame::applyHideSolved(GameChanges& changes) {
  const std::vector<CardShift> shifts = hideSolved_ && layout_ == QuizLayout::pictures
                                            ? hideSolvedCards(quiz_, solved_, cards_)
                                            : restoreHiddenCards(quiz_, cards_);
  for (const CardShift& shift : shifts) onCardShift(shift, changes);
}

// Reward labels are reported by where they ended, whatever happened to them on the way.
void QuizGame::finish(const std::vector<bool>& before, GameChanges& changes) const {
  changes.contentHeight = cards_.contentHeight;
  for (int j = 1; j < static_cast<int>(labelShown_.size()); ++j) {
    if (labelShown_[j] != before[j]) changes.rewardLabels.push_back(RewardLabelShown{j, labelShown_[j]});
  }
}

}  // namespace zorvi
