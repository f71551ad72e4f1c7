/*
 * Builds quiz models from compact setups, puts a game's reported changes into one line of text,
 * and holds the scripted games that are checked with them. A runner turns a case's setup into a
 * model, builds a game on it, sets the row and content heights, starts it from the case's answers
 * file and then plays the steps in order. All steps of a case act on one game, so an expected line
 * depends on every step before it: changing or inserting one can alter each line that follows.
 * Lines are compared as whole strings, so the wording, separators and group order produced here
 * are part of what the table expects.
 */
#include "game_table.h"

#include <string>

namespace zorvi {

namespace {

// Puts ", " before a part only when the line already holds something, so adding "solved 1" and
// then "solved 3" to an empty line gives "solved 1, solved 3". Only the line is tested, not the
// part: callers must pass a part that is not empty, or a bare separator is left behind.
void add(std::string& line, const std::string& part) {
  if (!line.empty()) line += ", ";
  line += part;
}

constexpr auto kList = QuizLayout::list;
constexpr auto kPictures = QuizLayout::pictures;
constexpr auto kAudio = QuizLayout::audio;
constexpr auto kVideo = QuizLayout::video;
constexpr auto kType = GameAction::type;
// A step with this action has to expect an empty line, because the test answers it with a blank
// GameChanges. The text shows its effect later, when kJudge judges the field or when another field
// of the same question is judged.
constexpr auto kEdit = GameAction::edit;
constexpr auto kJudge = GameAction::judge;
// Steps that hide or show carry field 0 and an empty text as fillers; neither is passed on to the
// game.
constexpr auto kHide = GameAction::hideSolved;
constexpr auto kShow = GameAction::showSolved;
constexpr auto kTryInUnsolved = GameAction::tryInUnsolved;

}  // namespace

// Turns a case's setup into the model a game is built on. The caller owns the model and has to
// keep it as long as the game, which is why the tests store the two side by side.
std::unique_ptr<QuizModel> makeGameQuiz(const QuizSetup& setup) {
  auto quiz = std::make_unique<QuizModel>();
  quiz->layout = setup.layout;
  // The mode is stored as it comes, without a range check. One case depends on this: it passes the
  // value 7 and expects a solved question to show neither label nor picture.
  quiz->rewardMode = setup.reward;
  quiz->answersPerQuestion = setup.answersPerQuestion;
  // The cast narrows from size_t; the largest quiz in the table has six questions, so no count is
  // lost.
  quiz->questionCount = static_cast<int32_t>(setup.questions.size());
  for (const QuestionSetup& question : setup.questions) {
    // The question just appended is the one that questions.last refers to. The reward text and the
    // lists of other answers must therefore be filled in before the next pass appends another, or
    // they would land on the wrong question.
    appendQuestion(*quiz, question.answer1, question.answer2, "");
    copyText(quiz->questions.last->rewardText, kTextSize, question.rewardText);
    quiz->questions.last->otherAnswers1 = question.otherAnswers1;
    quiz->questions.last->otherAnswers2 = question.otherAnswers2;
  }
  // Entry k is the code for k + 1 solved questions: with the codes A, AB and ABC, a score of 2 / 3
  // expects 'AB', which is entry 1. A score of zero shows six spaces instead, and a score whose
  // code was not listed shows an empty one. The loop follows the setup alone, so a case may not
  // list more codes than the model has room for.
  for (size_t k = 0; k < setup.codes.size(); ++k) copyText(quiz->codes[k], kTextSize, setup.codes[k]);
  return quiz;
}

// Rows count from 0, and each height differs from the others, so the amount in a card move tells
// which row it came from. Picture cards stand three to a row: hiding question 3 expects -100 from
// row 0, hiding question 4 expects -110 from row 1.
int tableRowHeight(int row) { return 100 + 10 * row; }

// Sets a height for every row a quiz can have, not just those the case fills, so a case can gain
// questions without a change here. Call it before the first step that hides cards, since the moves
// and the content height it reports are worked out from these numbers.
void layOutTableRows(QuizGame& game) {
  for (int row = 0; row < kMaxCardRows; ++row) game.setRowHeight(row, tableRowHeight(row));
  // The height that collapses are taken from: a first row that closes up by 100 leaves 900, and
  // one that closes up by 165 leaves 835. Showing the cards again brings it back to 1000.
  game.setContentHeight(kTableContentHeight);
}

// Writes the changes group by group, keeping the order within each group. When question 1 of
// ListCapitals is answered, one verdict, one solved question and a recount become "f1 BRAVO green,
// solved 1, score ' 1 / 3' code 'A'". The order in which changes of different groups happened is
// not visible: a start that restores several answers lists all its verdicts first and the solved
// questions after them.
std::string describeChanges(const GameChanges& changes) {
  std::string line;
  // These are texts the game itself put into a field, not what the player typed. When "PARIS " is
  // tried from field 1, only field 5 is listed, because field 1 already holds it. The quotes keep
  // the trailing space visible.
  for (const FieldTextSet& set : changes.fieldTexts) add(line, "text f" + std::to_string(set.field) + " '" + set.text + "'");
  for (const VerdictShown& shown : changes.verdicts) {
    // The colour is looked up from the verdict and is not part of the change, so each expected
    // line checks that mapping as well. The words are needed beside it because several verdicts
    // share one colour: Quasiment, Presque, Pas loin and Trop court are all gold.
    add(line, "f" + std::to_string(shown.field) + " " + verdictText(shown.verdict) + " " + verdictColourName(verdictColour(shown.verdict)));
  }
  // The number is a question, not a field: in a video quiz with two answers, field 3 being right
  // gives "solved 2". A question is listed the first time it is solved and not again when a spoilt
  // answer is put right.
  for (int j : changes.solvedQuestions) add(line, "solved " + std::to_string(j));
  for (int j : changes.rewardPictures) add(line, "picture " + std::to_string(j));
  // Unlike solved questions and pictures, a label can go both ways, so the entry says which. With
  // a text reward, changing a right "mozart" to "Mozar" hides label 1 again.
  for (const RewardLabelShown& label : changes.rewardLabels) {
    add(line, "label " + std::to_string(label.question) + (label.shown ? " shown" : " hidden"));
  }
  // One entry for each card that moves, including cards that were not solved: when question 3
  // empties the first row, the line has "hide 3 -100" for its own card and "lift 4 -100" for the
  // card below.
  for (const CardShift& shift : changes.cardShifts) {
    // Direction and distance are stored apart, so the sign is written from one and the number from
    // the other: kind hide, question 4, a negative sign and amount 110 give "hide 4 -110". The
    // amount must not be negative itself, or two signs would be written.
    add(line, std::string(cardShiftName(shift.kind)) + " " + std::to_string(shift.question) + " " +
                  (shift.sign < 0 ? "-" : "+") + std::to_string(shift.amount));
  }
  // The height is tied to the moves, so it is written even when it stays the same. Hiding cards 1
  // and 2 while card 3 still holds the row gives "height 1000"; hiding card 3 as well gives 900.
  if (!changes.cardShifts.empty()) add(line, "height " + std::to_string(changes.contentHeight));
  // A flag decides this, not a comparison of scores: going from Quasiment to Anagramme recounts
  // and writes the same ' 1 / 3' again, while judging an unchanged verdict writes nothing. The
  // quotes tell a code of six spaces from an empty one.
  if (changes.recounted) add(line, "score '" + changes.score + "' code '" + changes.code + "'");
  return line;
}

// The table is built on the first call, so it can be used from another file's set-up without
// depending on the order in which files are initialised. Each case's name becomes part of a test
// name, so names must be unique and made of letters, digits or underscores.
const std::vector<GameCase>& gameTable() {
  // With two answers, a card quiz numbers question q's fields 2q - 1 and 2q, so question 2 has
  // fields 3 and 4. A list keeps one field for each question, yet its answers file still has a
  // line for every answer: two questions, four lines, the last two saved empty. Texts are bytes of
  // code page 1252, and a literal is split where the letter after a hex escape is itself a hex
  // digit, as in "id\xE9" "e", since it would otherwise be read into the escape.
  static const std::vector<GameCase> table = {
      {"ListCapitals",
       {kList, QuizReward::none, 1, {{"Paris", "", ""}, {"Rome", "", ""}, {"Berlin", "", ""}}, {"A", "AB", "ABC"}},
       nullptr,
       "",
       {
           {kType, 1, "paris ", "f1 BRAVO green, solved 1, score ' 1 / 3' code 'A'"},
           {kType, 1, "Paris", ""},  // the same verdict again changes nothing
           {kType, 2, "Rom", "f2 Quasiment gold, score ' 1 / 3' code 'A'"},
           {kType, 2, "Mero", "f2 Anagramme orange, score ' 1 / 3' code 'A'"},
           {kType, 3, "berlin", "f3 BRAVO green, solved 3, score ' 2 / 3' code 'AB'"},
           {kType, 1, "Lyon", "f1 FAUX red, score ' 1 / 3' code 'A'"},
           {kType, 1, "", "f1 ? default, score ' 1 / 3' code 'A'"},
       },
       "\r\nMero\r\nberlin\r\n"},
      {"ListWithTwoAnswersHasOneFieldEach",
       {kList, QuizReward::none, 2, {{"Nil", "Egypte", ""}, {"Loire", "France", ""}}, {"X", "XY"}},
       "nil\r\nLoire\r\nEgypte\r\nFrance\r\n",
       "f1 BRAVO green, f2 BRAVO green, solved 1, solved 2, score ' 2 / 2' code 'XY'",
       {
           {kType, 1, "Nill", "f1 FAUX red, score ' 1 / 2' code 'X'"},  // three letters: no hints
       },
       "Nill\r\nLoire\r\n\r\n\r\n"},
      {"PicturesRewardPictureAndCacher",
       {kPictures, QuizReward::picture, 1,
        {{"Chien", "", ""}, {"Chat", "", ""}, {"Cheval", "", ""}, {"Vache", "", ""}}, {}},
       nullptr,
       "",
       {
           {kType, 1, "chien", "f1 BRAVO green, solved 1, picture 1, score ' 1 / 4' code ''"},
           {kType, 1, "niche", "f1 Anagramme orange, score ' 0 / 4' code '      '"},
           {kType, 1, "Chien", "f1 BRAVO green, score ' 1 / 4' code ''"},  // the picture is there for good
           {kType, 2, "CHAT", "f2 BRAVO green, solved 2, picture 2, score ' 2 / 4' code ''"},
           {kHide, 0, "", "hide 1 -100, hide 2 -100, height 1000"},
           {kType, 3, "Cheval",
            "f3 BRAVO green, solved 3, picture 3, hide 3 -100, lift 4 -100, height 900, score ' 3 / 4' code ''"},
           // A partial last row never collapses.
           {kType, 4, "vache", "f4 BRAVO green, solved 4, picture 4, hide 4 -110, height 900, score ' 4 / 4' code ''"},
           {kShow, 0, "", "show 1 +100, show 2 +100, showCollapsedRow 3 +100, lower 4 +100, show 4 +110, height 1000"},
       },
       "Chien\r\nCHAT\r\nCheval\r\nvache\r\n"},
      {"PicturesTextAndPictureTwoAnswersRestored",
       {kPictures, QuizReward::textAndPicture, 2,
        {{"Paris", "France", "Tour Eiffel"}, {"Rome", "-", "Colisee"}, {"Berne", "Suisse", "Ours"}},
        {"1", "2", "3"}},
       // The "-" line holds something else: the hidden field holds "-" whatever the file says.
       "Paris\r\nfrance\r\nRome\r\nwhatever\r\nBern\r\n\r\n",
       "f1 BRAVO green, f2 BRAVO green, f3 BRAVO green, f4 BRAVO green, f5 Quasiment gold, solved 1, solved 2, "
       "picture 1, picture 2, label 1 shown, label 2 shown, score ' 2 / 3' code '2'",
       {
           {kType, 2, "Italie", "f2 FAUX red, label 1 hidden, score ' 1 / 3' code '1'"},
           {kType, 6, "Suisse", "f6 BRAVO green, score ' 1 / 3' code '1'"},  // the first one is still wrong
           {kType, 5, "berne", "f5 BRAVO green, solved 3, picture 3, label 3 shown, score ' 2 / 3' code '2'"},
           {kType, 2, "France", "f2 BRAVO green, label 1 shown, score ' 3 / 3' code '3'"},
       },
       "Paris\r\nFrance\r\nRome\r\n-\r\nberne\r\nSuisse\r\n"},
      {"AudioRewardText",
       {kAudio, QuizReward::text, 1, {{"Mozart", "", "Autriche"}, {"Vivaldi", "", "Venise"}}, {"M", "MV"}},
       nullptr,
       "",
       {
           {kType, 1, "mozart", "f1 BRAVO green, solved 1, label 1 shown, score ' 1 / 2' code 'M'"},
           {kType, 1, "Mozar", "f1 Quasiment gold, label 1 hidden, score ' 0 / 2' code '      '"},
           {kHide, 0, "", ""},  // only the picture cards have "Cacher"
           {kType, 2, "Vivaldi Antonio", "f2 Trop long gold, score ' 0 / 2' code '      '"},
       },
       "Mozar\r\nVivaldi Antonio\r\n"},
      {"VideoAllSolvedTwoAnswers",
       {kVideo, QuizReward::allSolved, 2, {{"Chaplin", "Charlot", "Vagabond"}, {"Keaton", "-", "Mecanicien"}},
        {"C", "CK"}},
       nullptr,
       "f4 BRAVO green, score ' 0 / 2' code '      '",
       {
           {kType, 1, "chaplin", "f1 BRAVO green, score ' 0 / 2' code '      '"},
           {kType, 2, "charlot", "f2 BRAVO green, solved 1, score ' 1 / 2' code 'C'"},
           {kType, 3, "Keaton", "f3 BRAVO green, solved 2, label 1 shown, label 2 shown, score ' 2 / 2' code 'CK'"},
           {kType, 1, "Chapli", "f1 Quasiment gold, label 1 hidden, score ' 1 / 2' code 'C'"},
           {kType, 1, "Chaplin", "f1 BRAVO green, label 1 shown, score ' 2 / 2' code 'CK'"},
       },
       "Chaplin\r\ncharlot\r\nKeaton\r\n-\r\n"},
      {"PicturesWordCountHints",
       {kPictures, QuizReward::wordCount, 1,
        {{"pomme de terre", "", ""}, {"aujourd'hui", "", ""}, {"chat", "", ""}, {"rendez-vous", "", ""}},
        {"a", "b", "c", "d"}},
       nullptr,
       "",
       {
           {kType, 3, "chien", "f3 FAUX red, score ' 0 / 4' code '      '"},  // the hint stays
           {kType, 3, "chat", "f3 BRAVO green, solved 3, score ' 1 / 4' code 'a'"},
           {kHide, 0, "", "label 3 hidden, hide 3 -100, height 1000"},
           {kType, 3, "chats", "f3 Quasiment gold, score ' 0 / 4' code '      '"},
           {kShow, 0, "", "label 3 shown, show 3 +100, height 1000"},
       },
       "\r\n\r\nchats\r\n\r\n"},
      {"PicturesRewardTextRowsCollapse",
       {kPictures, QuizReward::text, 1,
        {{"Lion", "", "L"}, {"Tigre", "", "T"}, {"Ours", "", "O"}, {"Loup", "", "W"}, {"Renard", "", "R"},
         {"Aigle", "", "A"}},
        {"1", "2", "3", "4", "5", "6"}},
       nullptr,
       "",
       {
           {kHide, 0, "", ""},
           // Solved while "Cacher" is checked: the card hides at once, its label with it.
           {kType, 1, "lion", "f1 BRAVO green, solved 1, hide 1 -100, height 1000, score ' 1 / 6' code '1'"},
           {kType, 2, "tigre", "f2 BRAVO green, solved 2, hide 2 -100, height 1000, score ' 2 / 6' code '2'"},
           {kType, 3, "ours",
            "f3 BRAVO green, solved 3, hide 3 -100, lift 4 -165, lift 5 -165, lift 6 -165, height 835, "
            "score ' 3 / 6' code '3'"},
           // Solved questions stay hidden, and a collapsed row does not collapse again.
           {kType, 2, "tigr", "f2 Quasiment gold, score ' 2 / 6' code '2'"},
           // Right again while hidden: the label waits for the card to come back.
           {kType, 2, "tigre", "f2 BRAVO green, score ' 3 / 6' code '3'"},
           {kType, 2, "tigr", "f2 Quasiment gold, score ' 2 / 6' code '2'"},
           {kType, 5, "renard", "f5 BRAVO green, solved 5, hide 5 -110, height 835, score ' 3 / 6' code '3'"},
           // Back again, card 2 without its label: its answer is no longer right.
           {kShow, 0, "",
            "label 1 shown, label 3 shown, label 5 shown, show 1 +100, show 2 +100, showCollapsedRow 3 +100, lower 4 +165, "
            "lower 5 +165, lower 6 +165, show 5 +110, height 1000"},
       },
       "lion\r\ntigr\r\nours\r\n\r\nrenard\r\n\r\n"},
      // A field is judged when it is left or Enter is pressed; its text counts, judged or not,
      // toward solving the other field of its question, and is saved as it stands.
      {"TypedThenJudged",
       {kPictures, QuizReward::textAndPicture, 2, {{"Paris", "France", "Tour Eiffel"}}, {"1"}},
       nullptr,
       "",
       {
           {kEdit, 2, "France", ""},
           {kEdit, 1, "Pari", ""},
           {kJudge, 1, "", "f1 Quasiment gold, score ' 0 / 1' code '      '"},
           {kEdit, 1, "Paris", ""},
           {kJudge, 1, "", "f1 BRAVO green, solved 1, picture 1, label 1 shown, score ' 0 / 1' code '      '"},
           {kJudge, 2, "", "f2 BRAVO green, score ' 1 / 1' code '1'"},
           {kJudge, 2, "", ""},
           {kEdit, 2, "Belgique", ""},
       },
       "Paris\r\nBelgique\r\n"},
      {"RestoredLinesEndedByLfAlone",
       {kList, QuizReward::none, 1, {{"Paris", "", ""}, {"Rome", "", ""}, {"Madrid", "", ""}}, {}},
       // An LF with no CR before it ends a line, an empty one too; the extra line is not read.
       "  paris\nRome\r\n\nMadrid\n",
       "f1 BRAVO green, f2 BRAVO green, solved 1, solved 2, score ' 2 / 3' code ''",
       {
           {kType, 3, "madrid", "f3 BRAVO green, solved 3, score ' 3 / 3' code ''"},
       },
       "  paris\r\nRome\r\nmadrid\r\n"},
      {"RestoredLineCutAt55",
       {kPictures, QuizReward::none, 1, {{"Anticonstitutionnellement", "", ""}, {"Oui", "", ""}}, {"1", "2"}},
       "Anticonstitutionnellement                              FIN\r\noui\r\n",
       "f1 BRAVO green, f2 BRAVO green, solved 1, solved 2, score ' 2 / 2' code '2'",
       {},
       "Anticonstitutionnellement                              \r\noui\r\n"},
      {"RestoredLinesEndedByCrOnly",
       {kList, QuizReward::none, 1, {{"Deux", "", ""}, {"Trois", "", ""}}, {}},
       "deux\rtrois",
       "f1 BRAVO green, solved 1, score ' 1 / 2' code ''",
       {},
       "deux\r\n\r\n"},
      {"UnknownRewardModeKeepsLabelsHidden",
       {kPictures, static_cast<QuizReward>(7), 1, {{"Soleil", "", "Astre"}}, {}},
       nullptr,
       "",
       {
           {kType, 1, "soleil", "f1 BRAVO green, solved 1, score ' 1 / 1' code ''"},
           {kHide, 0, "", "hide 1 -100, height 1000"},
           {kShow, 0, "", "show 1 +100, height 1000"},
       },
       "soleil\r\n"},
      {"ListShowsNoRewards",
       {kList, QuizReward::textAndPicture, 1, {{"Oslo", "", "Norvege"}}, {}},
       nullptr,
       "",
       {
           {kType, 1, "oslo", "f1 BRAVO green, solved 1, score ' 1 / 1' code ''"},
           {kHide, 0, "", ""},
       },
       "oslo\r\n"},
      {"NearMisses",
       {kList, QuizReward::none, 1,
        {{"Napol\xE9on", "", ""}, {"Constantinople", "", ""}, {"Christophe Colomb", "", ""}, {"Cheval", "", ""}},
        {}},
       nullptr,
       "",
       {
           {kType, 1, "Napol\xE9on Bonaparte Ier", "f1 Pas loin gold, score ' 0 / 4' code '      '"},
           {kType, 2, "Constantin", "f2 Trop court gold, score ' 0 / 4' code '      '"},
           {kType, 3, "Cristophe Colon", "f3 y a de l'id\xE9" "e gold, score ' 0 / 4' code '      '"},
           {kType, 4, "Chevaux", "f4 Presque gold, score ' 0 / 4' code '      '"},
           {kType, 1, "napol\xC9on", "f1 BRAVO green, solved 1, score ' 1 / 4' code ''"},
       },
       "napol\xC9on\r\nConstantin\r\nCristophe Colon\r\nChevaux\r\n"},
      // Any accepted answer is right, and a near miss takes the closest verdict of any of them.
      {"AcceptedAnswersJudgeByTheClosest",
       {kPictures, QuizReward::text, 2,
        {{"Portugal", "Lisbonne", "Bravo", {"le Portugal"}, {"Lisboa"}},
         {"Constantinople", "Turquie", "Bravo", {"Istanbul", "Byzance"}, {}}},
        {"1", "2"}},
       "le portugal\r\nLisbao\r\nIstambul\r\nTurquie\r\n",
       "f1 BRAVO green, f2 Anagramme orange, f3 Quasiment gold, f4 BRAVO green, score ' 0 / 2' code '      '",
       {
           {kType, 2, "lisboa", "f2 BRAVO green, solved 1, label 1 shown, score ' 1 / 2' code '1'"},
           {kType, 1, "Portugl", "f1 Quasiment gold, label 1 hidden, score ' 0 / 2' code '      '"},
           {kType, 1, "Portugal", "f1 BRAVO green, label 1 shown, score ' 1 / 2' code '1'"},
           // "Constantin" is too short against the first answer, and far from the others.
           {kType, 3, "Constantin", "f3 Trop court gold, score ' 1 / 2' code '1'"},
           {kType, 3, "byzance", "f3 BRAVO green, solved 2, label 2 shown, score ' 2 / 2' code '2'"},
       },
       "Portugal\r\nlisboa\r\nbyzance\r\nTurquie\r\n"},
      // F1 keeps every typed text: the tried text goes only where it is right.
      {"TryInUnsolvedFieldsKeepsEveryOtherText",
       {kPictures, QuizReward::text, 1,
        {{"Paris", "", "A"}, {"Rome", "", "B"}, {"Paris", "", "C"}, {"Avignon", "", "D"}, {"Lyon", "", "E",
         {"Lugdunum", "paris"}}},
        {"1", "2", "3", "4", "5"}},
       "\r\nRoma\r\nparis\r\nAvignn\r\n\r\n",
       "f2 Quasiment gold, f3 BRAVO green, f4 Quasiment gold, solved 3, label 3 shown, score ' 1 / 5' code '1'",
       {
           {kEdit, 1, "Pari", ""},
           {kTryInUnsolved, 1, "PARIS ",
            "text f5 'PARIS ', f1 BRAVO green, f5 BRAVO green, solved 1, solved 5, label 1 shown, label 5 shown, "
            "score ' 3 / 5' code '3'"},
           // Right nowhere else: only the field itself is judged, the others keep their texts.
           {kTryInUnsolved, 2, "Rome", "f2 BRAVO green, solved 2, label 2 shown, score ' 4 / 5' code '4'"},
           {kTryInUnsolved, 4, "Avig", "f4 FAUX red, score ' 4 / 5' code '4'"},
           {kTryInUnsolved, 4, "", "f4 ? default, score ' 4 / 5' code '4'"},
       },
       "PARIS \r\nRome\r\nparis\r\n\r\nPARIS \r\n"},
  };
  // The same vector comes back on every call. A new case is thus also saved and restored by the
  // other two table tests and played through the C API for the transcript, so it has to hold there
  // too.
  return table;
}

}  // namespace zorvi
