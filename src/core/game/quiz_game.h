// One quiz being played: the texts of its answer fields, their verdicts, the questions solved,
// the rewards on show, the score and code, and the "Cacher" option. Each step takes what the
// player did and returns what changed; the front end (the Win32 panel, the browser page) shows
// exactly that. The game keeps the progress; the QuizModel it plays holds the content alone and
// does not change.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/content/quiz_model.h"
#include "core/game/game_changes.h"
#include "core/panel/card_hiding.h"
#include "core/quiz_facts.h"

namespace zorvi {

class QuizGame {
 public:
  // Every field empty with the verdict "?", the score " 0 / n" and no code yet. No field exists
  // until start().
  explicit QuizGame(const QuizModel& quiz);
  QuizGame(const QuizGame&) = delete;
  QuizGame& operator=(const QuizGame&) = delete;

  // The fields come into being in order, each taking the next line of the answers file (none:
  // nullptr) and judged at once, as the panel does while it is built. A question's second field
  // whose accepted answer is "-" holds "-" whatever the file says, and is hidden. A panel whose
  // construction stopped early (a media player that could not be made) has only its first
  // `fieldsMade` fields; the others never exist.
  GameChanges start(const char* answersFile, size_t size, int fieldsMade = kAllFields);
  static constexpr int kAllFields = 2 * kMaxQuestions;

  // The picture rows' heights (rows from 0) and the content's height as the front end laid them
  // out, which "Cacher" moves cards and rows by. Before start().
  void setRowHeight(int row, int height);
  void setContentHeight(int height);

  // The player typed into field f (code page 1252, at most 259 bytes kept); nothing is judged.
  void typeText(int field, const char* text);
  // Judges field f with the text it holds: Enter, or the field losing the focus.
  GameChanges judgeField(int field);
  // typeText and judgeField at once: the field holds `text` and is judged with it.
  GameChanges setFieldText(int field, const char* text);
  // F1 in field f holding `text`: f is judged with it, then the text is tried in every other
  // field that is not yet right, and goes into a field, which is judged, only where it is right
  // there. Every other field keeps its text and verdict.
  GameChanges tryTextInUnsolvedFields(int field, const char* text);

  // The "Cacher" box, which only the picture cards have: solved cards hide, full rows collapse.
  GameChanges setHideSolved(bool checked);

  // The answers file as the player writes it: one CR LF line per answer slot, code page 1252.
  std::string answersFileText() const;
  // The same, compacted (compactAnswers): what a learning platform keeps.
  std::string progressText() const;
  // Whether every field of the quiz was made: saving a game that lacks some (or has none) would
  // blank the answers an earlier run kept, so the player keeps the old file then.
  bool holdsEveryField() const { return createdFields_ > 0 && createdFields_ == fieldCount(); }

  // The state as it stands, for building the view.
  int fieldCount() const;
  const char* fieldText(int field) const;
  Verdict verdict(int field) const;
  bool fieldShown(int field) const;
  bool hasRewardLabel(int question) const;
  // The reward text, or in word-count mode the hint ("en 3 mots").
  std::string rewardLabelText(int question) const;
  bool rewardLabelShown(int question) const;
  bool rewardPictureShown(int question) const;
  // Set the first time every field of the question is right; it stays set.
  bool solved(int question) const;
  // Whether the all-solved reward is being given: every verdict "BRAVO" since it was.
  bool allSolved() const { return allSolved_; }
  // kCardShown, kCardHidden or kCardCollapsedRow.
  int32_t cardState(int question) const;
  int contentHeight() const { return cards_.contentHeight; }
  // Whether every field of the question reads "BRAVO" now: what the score counts.
  bool questionRight(int question) const { return verdictsAllRight(question); }
  int solvedCount() const { return solvedCount_; }
  const std::string& score() const { return score_; }
  const std::string& code() const { return code_; }
  const QuizModel& quiz() const { return quiz_; }
  QuizLayout layout() const { return layout_; }
  QuizReward reward() const { return reward_; }

 private:
  bool fieldCreated(int field) const { return field >= 1 && field <= createdFields_; }
  void judge(int field, GameChanges& changes);
  void onVerdictChanged(int question, bool right, GameChanges& changes);
  bool questionAnsweredRight(int question) const;
  bool verdictsAllRight(int question) const;
  bool everyVerdictRight() const;
  void rewardSolvedQuestion(int question, GameChanges& changes);
  void rewardAllSolved();
  void showRewardLabel(int question);
  void hideRewardLabel(int question);
  bool rewardLabelEarned(int question) const;
  void recount(GameChanges& changes);
  void applyHideSolved(GameChanges& changes);
  void finish(const std::vector<bool>& before, GameChanges& changes) const;
  void onCardShift(const CardShift& shift, GameChanges& changes);

  const QuizModel& quiz_;
  QuizLayout layout_;
  QuizReward reward_;
  bool started_ = false;
  int createdFields_ = 0;
  bool hideSolved_ = false;
  std::vector<std::string> texts_;        // by field, from 1
  std::vector<Verdict> verdicts_;         // by field, from 1
  std::vector<bool> labelShown_;          // by question, from 1
  std::vector<bool> rewardPictureShown_;  // by question, from 1
  std::vector<bool> solved_;              // by question, from 1
  bool allSolved_ = false;
  CardHiding cards_;
  int solvedCount_ = 0;
  std::string score_;
  std::string code_;
};

}  // namespace zorvi
