// The question panel as construction leaves it, layout by layout: every control's class, text,
// style, place and font, and the content size.
#include <string>

#include "player/control_ids.h"
#include "player/panel/control_styles.h"
#include "player/panel/media.h"
#include "panel_test_support.h"
#include "player_fixture.h"

namespace zorvi::testing {
namespace {

int childCount(HWND parent) {
  int count = 0;
  for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) ++count;
  return count;
}

class PanelLayoutTest : public PlayerTest {
 protected:
  HWND item(int id) const { return GetDlgItem(questionPanel(), id); }
  void expectContent(int width, int height) const {
    EXPECT_EQ(player().panel.contentWidth, width);
    EXPECT_EQ(player().panel.contentHeight, height);
  }
};

TEST_F(PanelLayoutTest, ListRowsFollowEachOther) {
  open([](QuizState& quiz) {
    quiz.questionCount = 3;
    addQuestion(quiz, "Paris", "France");
    addQuestion(quiz, "Rome", "Italie");
    addQuestion(quiz, "Berlin", "Allemagne");
  });
  const char* prompts[] = {"France", "Italie", "Allemagne"};
  // In the list layout the number labels share one identifier and so do the questions, so
  // GetDlgItem would find just one of each; controls collects them all.
  const auto numbers = controls(questionPanel(), kNumberLabelBase);
  const auto questions = controls(questionPanel(), kQuestionLabel);
  ASSERT_EQ(numbers.size(), 3u);
  ASSERT_EQ(questions.size(), 3u);
  for (int j = 1; j <= 3; ++j) {
    const int y = 5 + 25 * (j - 1);
    const std::string row = "row " + std::to_string(j);
    const std::string number = std::to_string(j) + ".";
    expectControl(numbers[j - 1], {"Static", number.c_str(), kNumberStyle, {22, y + 2, 23, 17}}, row + " number");
    expectControl(questions[j - 1], {"Static", prompts[j - 1], kPromptStyle, {50, y, 550, 20}}, row + " question");
    expectControl(item(kAnswerFieldBase + j), {"Edit", "", kListFieldStyle, {610, y, 170, 20}}, row + " field");
    expectControl(item(kVerdictLabelBase + j), {"Static", "?", kBoxedTextStyle, {790, y, 100, 20}}, row + " verdict");
    // A null font means that none was set and the control draws in the system font; that goes for
    // the number and the verdict, while question and field share questionFont.
    EXPECT_EQ(fontOf(numbers[j - 1]), nullptr) << row;
    EXPECT_EQ(fontOf(questions[j - 1]), quiz().questionFont.get()) << row;
    EXPECT_EQ(fontOf(item(kAnswerFieldBase + j)), quiz().questionFont.get()) << row;
    EXPECT_EQ(fontOf(item(kVerdictLabelBase + j)), nullptr) << row;
    EXPECT_EQ(SendMessageA(item(kAnswerFieldBase + j), EM_GETLIMITTEXT, 0, 0), 55) << row;
  }
  EXPECT_EQ(childCount(questionPanel()), 12);
  // Width: the verdict ends at 790 + 100 = 890, and 10 pixels follow. Height: 5 + 3 * 25 = 80.
  expectContent(900, 80);
  LOGFONTA font{};
  GetObjectA(quiz().questionFont.get(), sizeof font, &font);
  EXPECT_EQ(font.lfHeight, 15);
  EXPECT_EQ(font.lfWeight, 100);
}

TEST_F(PanelLayoutTest, ListKeepsOneFieldPerQuestionWithTwoAnswers) {
  open([](QuizState& quiz) {
    quiz.questionCount = 3;
    quiz.answersPerQuestion = 2;
    for (const char* capital : {"Paris", "Rome", "Berlin"}) addQuestion(quiz, capital, "Pays", "Fleuve");
  });
  // The list numbers its fields 1 to 3, one per question, although two answers are set; the video
  // cards below give each question two numbers.
  EXPECT_NE(item(kAnswerFieldBase + 3), nullptr);
  EXPECT_EQ(item(kAnswerFieldBase + 4), nullptr);
  EXPECT_EQ(item(kVerdictLabelBase + 4), nullptr);
  EXPECT_EQ(item(kCaptionLabel), nullptr);
  // Two answers widen the content by 60 pixels, from 900 to 960, even though the list shows no
  // second field; three rows keep the height at 80.
  expectContent(960, 80);
}

TEST_F(PanelLayoutTest, NoQuestionsNoControls) {
  open([](QuizState& quiz) { quiz.questionCount = 0; });
  EXPECT_EQ(childCount(questionPanel()), 0);
  // With no rows the height lacks even the 5 pixels above the first row, while 20 pixels of width
  // remain.
  expectContent(20, 0);
}

TEST_F(PanelLayoutTest, AudioCardsStandThreeToARow) {
  open([this](QuizState& quiz) {
    quiz.layout = QuizLayout::audio;
    quiz.questionCount = 4;
    for (const char* animal : {"chat", "chien", "vache", "coq"}) addQuestion(quiz, animal, "");
    // The players need the control-hosting library, so initMedia has to run in the setup, before
    // the panel is built; the last test here shows how construction ends without it.
    initMedia(player());
  });
  // Cards are 290 pixels apart, 260 for the card and 30 between: 46, 336, 626. The fourth starts a
  // new row 60 pixels lower.
  const int cardXs[] = {46, 336, 626, 46};
  const int rowYs[] = {5, 5, 5, 65};
  for (int j = 1; j <= 4; ++j) {
    const int x = cardXs[j - 1];
    const int y = rowYs[j - 1];
    const std::string card = "card " + std::to_string(j);
    const std::string number = std::to_string(j) + ".";
    // Sound has nothing to show, so the host has no size and the play and stop buttons stand at
    // its corner; the field starts 20 pixels to the right to leave them room.
    expectControl(item(kPictureBoxBase + j), {"Static", "", kHostStyle, {x, y, 0, 0}}, card + " host");
    expectControl(item(kNumberLabelBase + j), {"Static", number.c_str(), kNumberStyle, {x - 21, y + 2, 20, 17}},
                  card + " number");
    expectControl(item(kAnswerFieldBase + j), {"Edit", "", kCardFieldStyle, {x + 20, y, 240, 20}}, card + " field");
    // The verdict starts at y + 19 while the field ends at y + 20, so their borders overlap by one
    // pixel.
    expectControl(item(kVerdictLabelBase + j), {"Static", "?", kBoxedTextStyle, {x + 20, y + 19, 240, 20}},
                  card + " verdict");
    expectControl(item(kPlayButtonBase + j), {"Button", "", kMediaButtonStyle, {x, y, 20, 20}}, card + " play");
    expectControl(item(kStopButtonBase + j), {"Button", "", kMediaButtonStyle, {x, y + 20, 20, 19}}, card + " stop");
    EXPECT_NE(SendMessageA(item(kPlayButtonBase + j), BM_GETIMAGE, IMAGE_ICON, 0), 0) << card;
    EXPECT_NE(SendMessageA(item(kStopButtonBase + j), BM_GETIMAGE, IMAGE_ICON, 0), 0) << card;
    EXPECT_EQ(SendMessageA(item(kAnswerFieldBase + j), EM_GETLIMITTEXT, 0, 0), 55) << card;
  }
  EXPECT_EQ(item(kRewardLabelBase + 1), nullptr);  // reward mode 0
  expectContent(910, 125);
}

TEST_F(PanelLayoutTest, VideoCardsWithTwoAnswersCaptionsAndRewardLabels) {
  open([this](QuizState& quiz) {
    quiz.layout = QuizLayout::video;
    quiz.questionCount = 2;
    quiz.answersPerQuestion = 2;
    quiz.rewardMode = QuizReward::text;
    copyText(quiz.answerCaption1, kTextSize, "Film");
    copyText(quiz.answerCaption2, kTextSize, "Année");
    addQuestion(quiz, "Metropolis", "", "1927");
    addQuestion(quiz, "Nosferatu", "", "-");
    copyText(questionAt(quiz, 1)->rewardText, kTextSize, "Fritz Lang");
    initMedia(player());
  });
  const auto captions = controls(questionPanel(), kCaptionLabel);
  ASSERT_EQ(captions.size(), 2u);
  expectControl(captions[0], {"Static", "Film", kCaptionStyle, {4, 217, 95, 20}}, "first caption");
  expectControl(captions[1], {"Static", "Année", kCaptionStyle, {3, 237, 95, 20}}, "second caption");
  EXPECT_EQ(fontOf(captions[0]), guiFont());

  // Captions take the left edge, so the first card starts at 106 instead of 46, and the content
  // width grows from 910 to 970.
  expectControl(item(kPictureBoxBase + 1), {"Static", "", kHostStyle, {106, 5, 260, 200}}, "video area");
  expectControl(item(kNumberLabelBase + 1), {"Static", "1.", kNumberStyle, {85, 217, 20, 17}}, "number");
  expectControl(item(kRewardLabelBase + 1), {"Static", "Fritz Lang", kCodeStyle & ~WS_VISIBLE, {106, 261, 260, 65}},
                "reward label, hidden");
  expectControl(item(kAnswerFieldBase + 1), {"Edit", "", kCardFieldStyle, {126, 215, 181, 20}}, "first field");
  expectControl(item(kVerdictLabelBase + 1), {"Static", "?", kBoxedTextStyle, {306, 215, 68, 20}}, "first verdict");
  // The second field still belongs to question 1: with two answers, question j has fields 2j - 1
  // and 2j, so question 2 has 3 and 4.
  expectControl(item(kAnswerFieldBase + 2), {"Edit", "", kCardFieldStyle, {126, 234, 181, 20}}, "second field");
  expectControl(item(kVerdictLabelBase + 2), {"Static", "?", kBoxedTextStyle, {306, 234, 68, 20}}, "second verdict");
  EXPECT_EQ(fontOf(item(kRewardLabelBase + 1)), guiFont());
  EXPECT_EQ(fontOf(item(kVerdictLabelBase + 1)), guiFont());
  expectControl(item(kPlayButtonBase + 1), {"Button", "", kMediaButtonStyle, {106, 215, 20, 20}}, "play");

  // Question 2 has one answer: its second field holds "-", is hidden and is right.
  expectControl(item(kAnswerFieldBase + 4), {"Edit", "-", kCardFieldStyle & ~WS_VISIBLE, {416, 234, 181, 20}},
                "hidden second field");
  EXPECT_FALSE(IsWindowVisible(item(kVerdictLabelBase + 4)));
  EXPECT_EQ(verdictOf(questionPanel(), 4), "BRAVO");
  EXPECT_EQ(verdictOf(questionPanel(), 3), "?");
  expectContent(970, 355);
}

TEST_F(PanelLayoutTest, PictureCardsAreCentredInTheirRows) {
  // Test pictures 401, 402, 404 to 406 fit as 260 x 130, 130 x 260, 260 x 130, 260 x 200 and
  // 260 x 200; 403 is missing.
  open([](QuizState& quiz) {
    quiz.layout = QuizLayout::pictures;
    quiz.questionCount = 6;
    for (int j = 1; j <= 6; ++j) addQuestion(quiz, "x", "");
  });
  // A row is as tall as its tallest picture, and smaller ones are centred: picture 1 at y 5 + (260
  // - 130) / 2 = 70, picture 2 at x 336 + (260 - 130) / 2 = 401. The missing third has height 0 at
  // the middle, 5 + 130 = 135. The second row starts at 335, so picture 4 is at 335 + (200 - 130)
  // / 2 = 370.
  const Box boxes[] = {{46, 70, 260, 130},   {401, 5, 130, 260},    {626, 135, 260, 0},
                       {46, 370, 260, 130}, {336, 335, 260, 200}, {626, 335, 260, 200}};
  // Text starts 10 pixels below the row's tallest picture, whatever the card's own picture: 5 +
  // 260 + 10 = 275 and 335 + 200 + 10 = 545.
  const int textYs[] = {275, 275, 275, 545, 545, 545};
  for (int j = 1; j <= 6; ++j) {
    const int x = 46 + 290 * ((j + 2) % 3);
    const std::string card = "card " + std::to_string(j);
    expectControl(item(kPictureBoxBase + j), {"Static", "", kPictureStyle, boxes[j - 1]}, card + " picture");
    const bool hasPicture = j != 3;
    EXPECT_EQ(SendMessageA(item(kPictureBoxBase + j), STM_GETIMAGE, IMAGE_BITMAP, 0) != 0, hasPicture) << card;
    expectControl(item(kAnswerFieldBase + j), {"Edit", "", kCardFieldStyle, {x, textYs[j - 1], 260, 20}},
                  card + " field");
    expectControl(item(kVerdictLabelBase + j), {"Static", "?", kBoxedTextStyle, {x, textYs[j - 1] + 19, 260, 20}},
                  card + " verdict");
  }
  EXPECT_EQ(player().panel.rowHeights[0], 260);
  EXPECT_EQ(player().panel.rowHeights[1], 200);
  EXPECT_EQ(item(kPlayButtonBase + 1), nullptr);
  expectContent(910, 605);
}

TEST_F(PanelLayoutTest, WordCountHintsShowFromTheStart) {
  open([](QuizState& quiz) {
    quiz.layout = QuizLayout::pictures;
    quiz.questionCount = 3;
    quiz.rewardMode = QuizReward::wordCount;
    addQuestion(quiz, "pomme de terre", "");
    addQuestion(quiz, "chat", "");
    addQuestion(quiz, "aujourd'hui", "");
  });
  // The apostrophe separates words, so "aujourd'hui" counts as two.
  const char* hints[] = {"en 3 mots", "en 1 mot", "en 2 mots"};
  for (int j = 1; j <= 3; ++j) {
    HWND label = item(kRewardLabelBase + j);
    EXPECT_EQ(windowText(label), hints[j - 1]);
    EXPECT_TRUE(IsWindowVisible(label)) << j;
  }
  // Top margin, tallest picture, gap and text block; the block is 140 high with a reward label,
  // against 60 without one in the test above.
  expectContent(910, 5 + 260 + 10 + 140);
}

TEST_F(PanelLayoutTest, ConstructionStopsAtAPlayerThatCannotBeCreated) {
  // Without initMedia there is no control-hosting library, so no player can be created.
  open([](QuizState& quiz) {
    quiz.layout = QuizLayout::audio;
    quiz.questionCount = 2;
    addQuestion(quiz, "chat", "");
    addQuestion(quiz, "chien", "");
    // Needed by the last check, which deletes this file: DeleteFileA fails for a missing file.
    writeAnswersFile("chat\r\nchien\r\n");
  });
  EXPECT_NE(item(kPictureBoxBase + 1), nullptr);
  // The host is made before the player that goes into it, so it is the one child left, and card 2
  // is never begun.
  EXPECT_EQ(childCount(questionPanel()), 1);
  // Construction ended before it set a content size.
  expectContent(0, 0);
  // The answers file was released: it can be replaced at once.
  EXPECT_TRUE(DeleteFileA(answersFilePath().c_str()));
}

}  // namespace
}  // namespace zorvi::testing
