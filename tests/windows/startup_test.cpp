// The main window and the header panel as start-up leaves them.
#include <cstring>

#include "player/control_ids.h"
#include "player_fixture.h"

namespace zorvi::testing {
namespace {

class StartupTest : public PlayerTest {
 protected:
  // The layout is captured by value and goes into the record together with the texts. addQuestion
  // takes the answer before the prompt, so "Paris" is the answer and "France" the question.
  void openListQuiz(QuizLayout layout = QuizLayout::list) {
    open([layout](QuizState& quiz) {
      copyText(quiz.title, kTextSize, "Capitales d'Europe");
      copyText(quiz.author, kTextSize, "Camille");
      copyText(quiz.explanation, kTextSize, "Trouvez la capitale.");
      copyText(quiz.linkText, kLinkSize, "https://example.org");
      copyText(quiz.footerText, kFooterSize, "Fait avec Zorvi");
      quiz.layout = layout;
      quiz.questionCount = 3;
      addQuestion(quiz, "Paris", "France");
      addQuestion(quiz, "Rome", "Italie");
      addQuestion(quiz, "Berlin", "Allemagne");
    });
  }
};

TEST_F(StartupTest, MainWindowIsCentredAndCaptionedWithTheTitle) {
  openListQuiz();
  EXPECT_EQ(textOf(mainWindow()), "Capitales d'Europe");
  RECT window;
  GetWindowRect(mainWindow(), &window);
  EXPECT_EQ(window.right - window.left, 930);
  EXPECT_EQ(window.bottom - window.top, 600);
  RECT desktop;
  GetWindowRect(GetDesktopWindow(), &desktop);
  // The desktop window starts at 0, 0, so its right and bottom are the screen size. On a 1920 x
  // 1080 screen the window must stand at 495, 240.
  EXPECT_EQ(window.left, (desktop.right - 930) / 2);
  EXPECT_EQ(window.top, (desktop.bottom - 600) / 2);
  EXPECT_TRUE(IsWindowVisible(mainWindow()));
  EXPECT_TRUE(IsWindowVisible(questionPanel()));
  EXPECT_TRUE(IsWindowVisible(headerPanel()));
}

TEST_F(StartupTest, ChildrenFollowTheClientSize) {
  openListQuiz();
  // 800 x 500 is the outer size. The frame and caption take their share, so the expected places
  // are worked out from the client size read back afterwards. SetWindowPos sends the size messages
  // before it returns, so no pumping is needed.
  SetWindowPos(mainWindow(), nullptr, 0, 0, 800, 500, SWP_NOMOVE | SWP_NOZORDER);
  RECT client;
  GetClientRect(mainWindow(), &client);
  int w = client.right;
  int h = client.bottom;

  RECT footer = placeOf(control(mainWindow(), kFooterLabel));
  EXPECT_EQ(textOf(control(mainWindow(), kFooterLabel)), "Fait avec Zorvi");
  // The label is 150 wide but starts 145 from the right edge, so its last 5 pixels lie outside the
  // client area.
  EXPECT_EQ(footer.left, w - 145);
  EXPECT_EQ(footer.top, h - 16);
  EXPECT_EQ(footer.right - footer.left, 150);

  RECT header = placeOf(headerPanel());
  EXPECT_EQ(header.left, 5);
  EXPECT_EQ(header.top, 2);
  EXPECT_EQ(header.right - header.left, w - 11);
  EXPECT_EQ(header.bottom - header.top, 49);

  RECT panel = placeOf(questionPanel());
  EXPECT_EQ(panel.left, 5);
  EXPECT_EQ(panel.top, 50);
  EXPECT_EQ(panel.right - panel.left, w - 11);
  // The panel ends at 50 + h - 68 = h - 18, two pixels above the footer's top at h - 16.
  EXPECT_EQ(panel.bottom - panel.top, h - 68);
}

TEST_F(StartupTest, MinimisingLeavesTheChildrenInPlace) {
  openListQuiz();
  RECT before = placeOf(questionPanel());
  // Only the message is sent; the window itself keeps its size. A minimised window reports a
  // client size of 0 x 0, and laying out from that would give the panel a width of 0 - 11 = -11.
  SendMessageA(mainWindow(), WM_SIZE, SIZE_MINIMIZED, MAKELPARAM(0, 0));
  RECT after = placeOf(questionPanel());
  EXPECT_TRUE(EqualRect(&before, &after));
}

TEST_F(StartupTest, HeaderShowsTheQuizTexts) {
  openListQuiz();
  HWND header = headerPanel();
  EXPECT_EQ(textOf(control(header, kTitleLabel)), "Capitales d'Europe");
  EXPECT_EQ(textOf(control(header, kAuthorName)), "Camille");
  EXPECT_EQ(textOf(control(header, kAuthorCaption)), "Par :");
  EXPECT_EQ(textOf(control(header, kExplanationLabel)), "Trouvez la capitale.");
  EXPECT_EQ(textOf(control(header, kLinkLabel)), "https://example.org");
  EXPECT_EQ(textOf(control(header, kSaveButton)), "Sauver");
  EXPECT_EQ(textOf(control(header, kCodeCaption)), " Code :");
  // The 3 matches the questionCount set in openListQuiz; no question has been answered yet.
  EXPECT_EQ(textOf(control(header, kScoreLabel)), " 0 / 3");
  // The list layout has no such box, while the pictures layout in the next test does.
  EXPECT_EQ(control(header, kHideSolvedBox), nullptr);
}

TEST_F(StartupTest, HeaderLayoutFollowsItsWidth) {
  // The pictures layout is used because its header also holds the hide-solved box, so that
  // control's place can be checked too.
  openListQuiz(QuizLayout::pictures);
  HWND header = headerPanel();
  RECT client;
  GetClientRect(header, &client);
  int w = client.right;
  struct Expected {
    int id, x, y, width, height;
  };
  // Controls on the right are tied to the width, those on the left are fixed, and the title and
  // explanation stretch between them. With w = 900 the title runs from 110 to 660, the save button
  // starts at 696, and the hide-solved box ends at 755, exactly where the link block's rule
  // stands.
  const Expected expected[] = {
      {kTitleLabel, 110, 3, w - 350, 16},    {kLinkLabel, w - 134, 0, 115, 18},
      {kAuthorCaption, w - 134, 25, 26, 18}, {kAuthorName, w - 107, 25, 105, 18},
      {kSaveButton, w - 204, 25, 55, 18},    {kExplanationLabel, 110, 19, w - 324, 28},
      {kLinkBlockRule, w - 145, 0, 1, 50},   {kHideSolvedBox, w - 204, 0, 59, 18},
      {kCodeCaption, 7, 29, 36, 15},         {kScoreLabel, 10, 1, 80, 20},
      {kCodeDisplay, 44, 29, 53, 16},        {kScoreRule, 0, 26, 100, 1},
      {kScoreBlockRule, 100, 0, 1, 50},
  };
  for (const Expected& e : expected) {
    RECT place = placeOf(control(header, e.id));
    EXPECT_EQ(place.left, e.x) << "control " << e.id;
    EXPECT_EQ(place.top, e.y) << "control " << e.id;
    EXPECT_EQ(place.right - place.left, e.width) << "control " << e.id;
    EXPECT_EQ(place.bottom - place.top, e.height) << "control " << e.id;
  }
  EXPECT_EQ(textOf(control(header, kHideSolvedBox)), "Cacher");
}

TEST_F(StartupTest, HeaderColours) {
  openListQuiz();
  HWND header = headerPanel();
  HDC context = GetDC(header);
  HWND link = control(header, kLinkLabel);
  // A static control asks its parent for colours with this message. Sending it by hand gets the
  // header's answer without waiting for a paint: the brush comes back as the result, while text
  // colour and background mode are left in the device context.
  LRESULT linkBrush = SendMessageA(header, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(context),
                                   reinterpret_cast<LPARAM>(link));
  EXPECT_NE(linkBrush, 0);
  // Both values must be read before the next WM_CTLCOLORSTATIC, which uses the same context and
  // may change them.
  EXPECT_EQ(GetTextColor(context), RGB(50, 50, 255));
  EXPECT_EQ(GetBkMode(context), TRANSPARENT);
  LRESULT ruleBrush = SendMessageA(header, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(context),
                                   reinterpret_cast<LPARAM>(control(header, kScoreRule)));
  EXPECT_NE(ruleBrush, linkBrush);  // the rules keep the system's colours
  LOGBRUSH description;
  // A brush handle does not show its colour, so the LOGBRUSH behind it is fetched. The background
  // brush is a lighter blue than the text colour checked above.
  GetObjectA(reinterpret_cast<HBRUSH>(linkBrush), sizeof description, &description);
  EXPECT_EQ(description.lbColor, RGB(128, 128, 255));
  ReleaseDC(header, context);
}

}  // namespace
}  // namespace zorvi::testing
