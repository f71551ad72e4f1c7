// What one step of a game changed, for a front end to show: it renders these and never works
// out a verdict, a score, a reward or a move itself.
#pragma once

#include <string>
#include <vector>

#include "core/panel/card_hiding.h"
#include "core/answers/verdict.h"

namespace zorvi {

struct VerdictShown {
  int field;  // f from 1
  Verdict verdict;
};

// A text the game put into a field (F1): code page 1252.
struct FieldTextSet {
  int field;  // f from 1
  std::string text;
};

struct RewardLabelShown {
  int question;  // j from 1
  bool shown;
};

struct GameChanges {
  // Fields whose text the game set, each to be shown as if the player had typed it.
  std::vector<FieldTextSet> fieldTexts;
  // New verdicts, in the order they were given.
  std::vector<VerdictShown> verdicts;
  // Questions that have just become solved (they stay solved).
  std::vector<int> solvedQuestions;
  // Reward labels whose visibility changed, in question order, with where they ended.
  std::vector<RewardLabelShown> rewardLabels;
  // Questions whose reward picture now replaces their picture, for good.
  std::vector<int> rewardPictures;
  // "Cacher": the moves of card controls, to be made in this order. Hiding a card hides its
  // picture and reward label; showing it again shows the picture, and the label as
  // rewardLabelShown says.
  std::vector<CardShift> cardShifts;
  // The score and code were written again (with the texts below), and the hide-solved option
  // re-applied.
  bool recounted = false;
  std::string score;  // " N / n", as the header shows it
  std::string code;   // the code of the current score, or six spaces at score 0
  // The content's height after the step, for the scroll range: collapsed rows take theirs away.
  int contentHeight = 0;
};

// The names the JSON of a game gives them: "green", "hide", ...
const char* verdictColourName(VerdictColour colour);
const char* cardShiftName(CardShiftKind kind);

}  // namespace zorvi
