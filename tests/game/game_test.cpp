#include "core/game/quiz_game.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "core/game/game_json.h"
#include "core/text/cp1252.h"
#include "core/text/typed_text.h"
#include "game_table.h"

namespace zorvi {
namespace {

GameChanges play(QuizGame& game, const GameStep& step) {
  switch (step.action) {
    case GameAction::type: return game.setFieldText(step.field, step.text);
    case GameAction::edit: game.typeText(step.field, step.text); return GameChanges{};
    case GameAction::judge: return game.judgeField(step.field);
    case GameAction::hideSolved: return game.setHideSolved(true);
    case GameAction::showSolved: return game.setHideSolved(false);
    case GameAction::tryInUnsolved: return game.tryTextInUnsolvedFields(step.field, step.text);
  }
  return GameChanges{};
}

// A null pointer with length 0 means that there is no answers file. Otherwise the length is
// measured, so a file in the table cannot hold a zero byte.
GameChanges startFrom(QuizGame& game, const char* answersFile) {
  return game.start(answersFile, answersFile != nullptr ? std::strlen(answersFile) : 0);
}

class GameTable : public testing::TestWithParam<GameCase> {};

TEST_P(GameTable, EveryStepChangesWhatItShould) {
  const GameCase& game = GetParam();
  auto quiz = makeGameQuiz(game.quiz);
  QuizGame played(*quiz);
  layOutTableRows(played);
  EXPECT_EQ(describeChanges(startFrom(played, game.answersFile)), game.started) << "at start";
  for (size_t k = 0; k < game.steps.size(); ++k) {
    EXPECT_EQ(describeChanges(play(played, game.steps[k])), game.steps[k].changes) << "step " << k + 1;
  }
  EXPECT_EQ(played.answersFileText(), game.answersText);
}

// A game of a case's quiz with its rows laid out; the quiz lives as long as the game.
struct TableGame {
  std::unique_ptr<QuizModel> quiz;
  std::unique_ptr<QuizGame> game;
};

TableGame tableGame(const GameCase& game) {
  TableGame made{makeGameQuiz(game.quiz), nullptr};
  made.game = std::make_unique<QuizGame>(*made.quiz);
  layOutTableRows(*made.game);
  return made;
}

// The case played through, every field then judged as on leaving it.
TableGame playedThrough(const GameCase& game) {
  TableGame played = tableGame(game);
  startFrom(*played.game, game.answersFile);
  for (const GameStep& step : game.steps) play(*played.game, step);
  for (int f = 1; f <= played.game->fieldCount(); ++f) played.game->judgeField(f);
  return played;
}

void expectSameGame(const QuizGame& restored, const QuizGame& played) {
  ASSERT_EQ(restored.fieldCount(), played.fieldCount());
  for (int f = 1; f <= played.fieldCount(); ++f) {
    EXPECT_STREQ(restored.fieldText(f), played.fieldText(f)) << "field " << f;
    EXPECT_EQ(restored.verdict(f), played.verdict(f)) << "field " << f;
  }
  EXPECT_EQ(restored.score(), played.score());
  EXPECT_EQ(restored.answersFileText(), played.answersFileText());
}

// What one run saves, the next run restores: the same texts, verdicts and score.
TEST_P(GameTable, SavedAnswersRestoreTheSameVerdicts) {
  const TableGame played = playedThrough(GetParam());
  const std::string saved = played.game->answersFileText();
  const TableGame restored = tableGame(GetParam());
  restored.game->start(saved.data(), saved.size());
  expectSameGame(*restored.game, *played.game);
}

// What a learning platform keeps, as the page hands it over (UTF-8) and back: the same texts,
// verdicts and score as the answers file, in no more characters than the file has bytes.
TEST_P(GameTable, WhatAPlatformKeepsRestoresTheSameVerdicts) {
  const TableGame played = playedThrough(GetParam());
  EXPECT_LE(played.game->progressText().size(), played.game->answersFileText().size());
  const std::string progress = cp1252FromUtf8(cp1252ToUtf8(played.game->progressText()));
  const TableGame restored = tableGame(GetParam());
  restored.game->start(progress.data(), progress.size());
  expectSameGame(*restored.game, *played.game);
}

// The row's name becomes part of the test's name, so names must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Games, GameTable, testing::ValuesIn(gameTable()),
                         [](const testing::TestParamInfo<GameCase>& info) { return std::string(info.param.name); });

// Two questions that serve one or two answers each: the first has three words, and the second has
// "-" as its second answer, which hides that field. Without codes, a score above 0 shows ''.
QuizSetup cards(QuizLayout layout, QuizReward reward, int answers) {
  return QuizSetup{layout, reward, answers,
                   {{"pomme de terre", "terre", "Parmentier"}, {"chat", "-", "Felix"}}, {}};
}

TEST(QuizGameState, BeforeAnythingIsTypedEveryFieldIsEmptyAndTheScoreZero) {
  auto quiz = makeGameQuiz(cards(QuizLayout::pictures, QuizReward::text, 2));
  QuizGame game(*quiz);
  EXPECT_EQ(game.fieldCount(), 4);
  EXPECT_EQ(game.verdict(1), Verdict::empty);
  EXPECT_EQ(game.score(), " 0 / 2");
  EXPECT_EQ(game.code(), "");  // the header's code box starts empty, not with six spaces
  EXPECT_TRUE(game.hasRewardLabel(1));
  EXPECT_EQ(game.rewardLabelText(1), "Parmentier");
  EXPECT_FALSE(game.rewardLabelShown(1));
  EXPECT_FALSE(game.solved(1));
}

TEST(QuizGameState, TheHiddenSecondFieldHoldsADashAndIsAlreadyRight) {
  auto quiz = makeGameQuiz(cards(QuizLayout::pictures, QuizReward::text, 2));
  QuizGame game(*quiz);
  game.start(nullptr, 0);
  EXPECT_TRUE(game.fieldShown(3));
  EXPECT_FALSE(game.fieldShown(4));
  EXPECT_STREQ(game.fieldText(4), "-");
  EXPECT_EQ(game.verdict(4), Verdict::right);
  EXPECT_FALSE(game.solved(2));
  game.setFieldText(3, "Chat");
  EXPECT_TRUE(game.solved(2));
  EXPECT_TRUE(game.rewardLabelShown(2));
}

TEST(QuizGameState, WordCountLabelsShowTheirHintsFromTheStart) {
  auto quiz = makeGameQuiz(cards(QuizLayout::audio, QuizReward::wordCount, 1));
  QuizGame game(*quiz);
  EXPECT_EQ(game.rewardLabelText(1), "en 3 mots");
  EXPECT_EQ(game.rewardLabelText(2), "en 1 mot");
  EXPECT_TRUE(game.rewardLabelShown(1));
  EXPECT_EQ(game.fieldCount(), 2);
}

TEST(QuizGameState, NeitherTheListNorTheLowRewardModesHaveRewardLabels) {
  auto list = makeGameQuiz(cards(QuizLayout::list, QuizReward::text, 1));
  EXPECT_FALSE(QuizGame(*list).hasRewardLabel(1));
  auto pictureReward = makeGameQuiz(cards(QuizLayout::pictures, QuizReward::picture, 1));
  EXPECT_FALSE(QuizGame(*pictureReward).hasRewardLabel(1));
}

// What the page shows by: each card's fields, numbered as the answers file numbers them.
TEST(QuizGameState, TellsThePageEachCardsFields) {
  auto quiz = makeGameQuiz(cards(QuizLayout::pictures, QuizReward::text, 2));
  const std::string state = gameStateJson(QuizGame(*quiz));
  EXPECT_NE(state.find("{\"field\":3,\"question\":2,"), std::string::npos) << state;
}

TEST(QuizGameSteps, TypingJudgesNothingUntilTheFieldIsJudged) {
  auto quiz = makeGameQuiz(cards(QuizLayout::video, QuizReward::none, 1));
  QuizGame game(*quiz);
  game.start(nullptr, 0);
  game.typeText(2, "chat");
  EXPECT_EQ(game.verdict(2), Verdict::empty);
  EXPECT_EQ(game.answersFileText(), "\r\nchat\r\n");  // saved as typed, judged or not
  EXPECT_TRUE(game.holdsEveryField());
  EXPECT_EQ(describeChanges(game.judgeField(2)), "f2 BRAVO green, solved 2, score ' 1 / 2' code ''");
  EXPECT_EQ(describeChanges(game.judgeField(2)), "");
}

// The first field of a two-answer card is judged while the second is still being made; it
// solves the question only when the second one is judged right as well.
TEST(QuizGameSteps, AQuestionIsSolvedByTheTextsOfAllItsFields) {
  auto quiz = makeGameQuiz(cards(QuizLayout::pictures, QuizReward::none, 2));
  QuizGame game(*quiz);
  game.start(nullptr, 0);
  game.typeText(2, "terre");  // typed, not yet judged
  // Solving looks at the text of field 2, while the score counts judged verdicts. The question is
  // therefore solved with the score still at 0.
  EXPECT_EQ(describeChanges(game.setFieldText(1, "Pomme de terre")),
            "f1 BRAVO green, solved 1, score ' 0 / 2' code '      '");
}

// While the fields are made, a question's second field does not exist yet when the first is
// judged: an empty second answer does not make the first one solve the question.
TEST(QuizGameSteps, ARestoredFirstAnswerWaitsForTheSecondField) {
  auto quiz = makeGameQuiz(QuizSetup{QuizLayout::pictures, QuizReward::text, 2,
                                     {{"Paris", "", "Tour Eiffel"}}, {}});
  QuizGame game(*quiz);
  EXPECT_EQ(describeChanges(game.start("Paris\r\n\r\n", 9)), "f1 BRAVO green, score ' 0 / 1' code '      '");
  EXPECT_FALSE(game.solved(1));
}

TEST(QuizGameSteps, FieldsThatDoNotExistAreLeftAlone) {
  auto quiz = makeGameQuiz(cards(QuizLayout::list, QuizReward::none, 1));
  QuizGame game(*quiz);
  EXPECT_EQ(describeChanges(game.setFieldText(1, "chat")), "");  // before start there are no fields
  EXPECT_FALSE(game.holdsEveryField());
  game.start(nullptr, 0);
  // Fields are numbered from 1 to 2 here, so 3 and 0 lie just outside on either side.
  EXPECT_EQ(describeChanges(game.setFieldText(3, "chat")), "");
  EXPECT_EQ(describeChanges(game.setFieldText(0, "chat")), "");
  EXPECT_EQ(describeChanges(game.start("chat\r\n", 6)), "");  // the fields are made once
  EXPECT_STREQ(game.fieldText(2), "");
}

// A media player that cannot be made stops the panel at its card: later fields never exist.
TEST(QuizGameSteps, FieldsPastWhereThePanelStoppedNeverExist) {
  auto quiz = makeGameQuiz(cards(QuizLayout::audio, QuizReward::text, 1));
  QuizGame game(*quiz);
  // The last argument stops the panel after field 1. The score still counts both questions, and
  // the saved text keeps an empty line for the second, although the file had "chat" there.
  EXPECT_EQ(describeChanges(game.start("pomme de terre\r\nchat\r\n", 22, 1)),
            "f1 BRAVO green, solved 1, label 1 shown, score ' 1 / 2' code ''");
  EXPECT_EQ(describeChanges(game.setFieldText(2, "chat")), "");
  EXPECT_STREQ(game.fieldText(2), "");
  EXPECT_EQ(game.answersFileText(), "pomme de terre\r\n\r\n");
  EXPECT_FALSE(game.holdsEveryField());
}

TEST(QuizGameSteps, AFieldKeepsAtMost259Bytes) {
  auto quiz = makeGameQuiz(cards(QuizLayout::list, QuizReward::none, 1));
  QuizGame game(*quiz);
  game.start(nullptr, 0);
  // Longer than a field can hold: the text is cut, not refused, and the saved line is cut with it.
  const std::string longText(300, 'x');
  game.setFieldText(1, longText.c_str());
  EXPECT_EQ(std::strlen(game.fieldText(1)), 259u);
  EXPECT_EQ(game.answersFileText(), std::string(259, 'x') + "\r\n\r\n");
}

}  // namespace
}  // namespace zorvi
