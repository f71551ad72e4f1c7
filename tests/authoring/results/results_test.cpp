// The class report from answers files: whose file it is, which files cannot be answers, where
// they are found, and the figures of a class as the game judges each file.
#include <gtest/gtest.h>

#include <filesystem>

#include "authoring/archive/zip_archive.h"
#include "core/text/cp1252.h"
#include "authoring/description/quiz_description.h"
#include "authoring/files/file_bytes.h"
#include "authoring/packing/quiz_packing.h"
#include "authoring/results/answers_screening.h"
#include "authoring/results/answers_sources.h"
#include "authoring/results/class_results.h"
#include "authoring/results/name_order.h"
#include "authoring/results/pupil_name.h"
#include "authoring/results/report_csv.h"
#include "authoring/results/report_page.h"
#include "authoring/results/report_tables.h"
#include "test_support.h"

namespace zorvi {
namespace {

// Copies by length, so zero bytes and bytes above 127 reach the screening unchanged.
Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Loads the example kept in a folder and a file of the same name. The check is an EXPECT because
// gtest's ASSERT cannot be used in a function that returns a value; a faulty example fails the
// calling test without stopping it.
QuizDescription example(const char* name) {
  Diagnostics diagnostics;
  QuizDescription description =
      loadQuizDescription(std::string(ZORVI_EXAMPLES) + "/" + name + "/" + name + ".toml", diagnostics);
  EXPECT_FALSE(diagnostics.hasErrors()) << formatDiagnostics(diagnostics);
  return description;
}

// After the quiz's own name and a separator, the rest of the file name is the pupil, inner dashes
// included: "capitales - Jean - Marc.txt" gives "Jean - Marc". A file name with no pupil in it
// falls back on the folder, unless that folder bears the quiz's name. A copy number such as "(2)"
// is dropped. An empty result means that no pupil could be told, and the class report then rejects
// the file as unnamed.
TEST(PupilName, ComesFromTheFileNameOrFromTheFolderOfAFileNamedAfterTheQuiz) {
  struct Case {
    const char* file;
    const char* folder;
    const char* pupil;
  } cases[] = {
      {"capitales - Camille.txt", "6B", "Camille"},      // the page's "Sauver"
      {"capitales.txt", "Camille", "Camille"},           // the .exe's file in a pupil's folder
      {"CAPITALES.TXT", "Léo", "Léo"},                   // Windows names know no case
      {"capitales - Zoé (2).txt", "", "Zoé"},            // downloaded twice
      {"capitales (1).txt", "Jean-Marc", "Jean-Marc"},
      {"capitales-Ana.txt", "", "Ana"},
      {"capitales_Ana Lou.txt", "", "Ana Lou"},
      {"capitales.txt", "Camille Martin_4821_assignsubmission_file_", "Camille Martin"},  // a platform's archive
      {"capitales - Jean - Marc.txt", "6B", "Jean - Marc"},
      {"capitales.txt", "", ""},                          // whose?
      {"capitales.txt", "Capitales", ""},                 // the quiz's own folder
      // A page or program handed out under another name; its content says whether it is this quiz's.
      {"Capitales 6B - Camille.txt", "6B", "Camille"},
      {"capitales-europe - Zoé (2).txt", "6B", "Zoé"},
      {"geographie - Camille.txt", "6B", "Camille"},
      {"Capitales de l'Europe.txt", "Léo", "Léo"},
      {"capitales2.txt", "Camille", "Camille"},
      {"capitales - .txt", "Camille", "Camille"},
      {"Camille.txt", "capitales", "Camille"},            // a pupil's file in the quiz's folder
      {"Camille.txt", "", "Camille"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pupilNameOf("capitales", c.file, c.folder), c.pupil) << c.file << " in " << c.folder;
  }
}

// A class list as a French teacher keeps it, in its order.
const char* const kClassList[] = {
    "Ana", "Ana 2", "Ana 04", "Ana 4", "ana 4", "Ana 14", "Ana 104", "Anaïs", "Chloé", "Élodie", "Emma", "Ethan",
    "Jean Luc", "Jean-Baptiste", "Jeanne", "Leo", "Léo", "léo", "Lou", "Noé 2", "Noe 10", "Nœmie", "Océane",
    "Œdipe", "Zoé", "Zoë", "zoé",
};

TEST(NameOrder, FilesNamesAsAClassListCapitalsAndAccentsAsideAndNumbersByTheirValue) {
  // Compares each name with each, itself included, so the order is proved whole: earlier names
  // come before later ones, never the reverse, and no name comes before itself. Sorting needs all
  // three.
  for (size_t i = 0; i < std::size(kClassList); ++i) {
    for (size_t j = 0; j < std::size(kClassList); ++j) {
      // Letters and number values are weighed before accents and capitals: "Noé 2" precedes "Noe
      // 10" although their accents differ, and "Ana 14" precedes "Ana 104". Names alike in both
      // still get a fixed order, as "Ana 04" before "Ana 4".
      EXPECT_EQ(comesBeforeInClassList(kClassList[i], kClassList[j]), i < j) << kClassList[i] << " / " << kClassList[j];
    }
  }
}

// Looser than the order above: "Ana 04" and "Ana 4" are sorted apart but count as one name. A
// hyphen and a space do tell names apart.
TEST(NameOrder, TellsOnePupilFromAnotherByTheLettersAndTheNumbersOnly) {
  struct Case {
    const char* a;
    const char* b;
    bool same;
  } cases[] = {
      {"Zoé", "zoe", true},     {"ÉLODIE", "élodie", true}, {"Ana 04", "Ana 4", true}, {"Nœmie", "NOEMIE", true},
      {"Ana 4", "Ana 14", false}, {"Ana", "Ana 1", false},  {"Jean-Luc", "Jean Luc", false}, {"Léa", "Léo", false},
  };
  for (const Case& c : cases) EXPECT_EQ(sameNameInClassList(c.a, c.b), c.same) << c.a << " / " << c.b;
}

TEST(AnswersScreening, NamesWhatMakesAFileNoAnswersFileOfTheQuiz) {
  auto quiz = std::make_unique<QuizModel>();
  // The model has to be filled before screening, because the limits on lines and bytes follow from
  // its number of answer slots.
  fillQuizModel(example("capitales"), *quiz);  // 6 answer slots
  // Six slots allow six lines, and a seventh is refused even without a line end. The oversized
  // file is a single line of 6 × 261 + 1 = 1567 bytes, so the size limit alone can catch it. The
  // length is passed for texts holding zero bytes, as a plain literal would be cut at the first.
  // The UTF-16 case holds zero bytes too, yet must be reported as a wrong encoding, not as binary.
  struct Case {
    std::string bytes;
    FileRejection rejection;
  } cases[] = {
      {"Paris\r\nRome\r\n", FileRejection::kNone},
      {"Paris\r\n\r\n\r\n\r\n\r\nVarsovie\r\n", FileRejection::kNone},
      {"R\xF4me\r\n\xC9vora \x80\r\n", FileRejection::kNone},  // 1252: ô, É, €
      {"Paris\nRome\n", FileRejection::kNone},                  // read as the player reads it
      {"Paris\tRome\r\n", FileRejection::kNone},
      {"", FileRejection::kEmpty},
      {std::string("Pa\0ris\r\n", 8), FileRejection::kBinary},
      {"\x89PNG\r\n\x1A\n", FileRejection::kBinary},
      {"R\xC3\xB4me\r\n", FileRejection::kNotCp1252},           // UTF-8
      {"\xEF\xBB\xBFParis\r\n", FileRejection::kNotCp1252},     // UTF-8 with its mark
      {std::string("\xFF\xFEP\0a\0", 6), FileRejection::kNotCp1252},  // UTF-16
      {"Pa\x81ris\r\n", FileRejection::kBinary},                 // unassigned in 1252
      {"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n", FileRejection::kTooManyLines},
      {"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7", FileRejection::kTooManyLines},
      {"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n\r\n\r\n", FileRejection::kNone},  // empty lines after the last are let be
      {std::string(6 * 261 + 1, 'a'), FileRejection::kTooLarge},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(screenAnswersFile(*quiz, bytesOf(c.bytes)), c.rejection) << c.bytes;
  }
}

// Stands in for a file gathered from disk. Without a folder the source is the bare file name,
// which is what the unnamed file's rejection is expected to show.
FoundFile found(const std::string& folder, const std::string& file, const std::string& bytes) {
  FoundFile made;
  made.source = folder.empty() ? file : folder + "/" + file;
  made.fileName = file;
  made.folderName = folder;
  made.bytes = bytesOf(bytes);
  return made;
}

// Joins a pupil's verdicts in field order, so one string checks them all. The verdict words are in
// code page 1252 and are converted to match this file's UTF-8 literals.
std::string verdictsOf(const PupilResult& pupil) {
  std::string verdicts;
  for (const FieldResult& field : pupil.fields) verdicts += (verdicts.empty() ? "" : " ") + cp1252ToUtf8(verdictText(field.verdict));
  return verdicts;
}

// Lists wrong answers as "Berlni x 3, Bonn x 1", in the order the summary keeps them, so the
// comparison checks that order as well as the counts.
std::string wrongOf(const FieldSummary& field) {
  std::string wrong;
  for (const WrongAnswer& answer : field.wrong) {
    wrong += (wrong.empty() ? "" : ", ") + answer.text + " x " + std::to_string(answer.count);
  }
  return wrong;
}

// Files as the .exe writes them (a pupil's folder), as the page's "Sauver" names them, and
// damaged by hand, each to what the report must say.
TEST(ClassResults, EachFileIsPlayedAsThePlayerRestoresItAndTheClassConfusionsAreCounted) {
  // Eleven files: six make a pupil's result and five are rejected. Line positions matter:
  // Camille's empty fourth line leaves Madrid unanswered and keeps the later answers in their own
  // slots. Files with fewer than six lines leave the remaining slots empty.
  const std::vector<FoundFile> files = {
      found("Camille", "capitales.txt", "Paris\r\nRome\r\nBerlni\r\n\r\nLisbone\r\nVarsovie\r\n"),
      found("6B", "capitales - L\xC3\xA9o.txt", " paris \r\nRoma\r\nBonn\r\nMadrid\r\n"),
      found("6B", "capitales - Zo\xC3\xA9.txt", "Paris\r\nRome\r\n berlni \r\nMadrid\r\nLisbonne\r\nVarsovie\r\n"),
      found("6B", "capitales - Ana.txt", "Paris\nRome\nBerlin\n"),  // LF only, as an editor may save it
      found("6B", "capitales - zo\xC3\xA9 (1).txt", "\r\n\r\nBERLNI\r\n"),
      found("6B", "capitales - Tom.txt", ""),
      found("6B", "capitales - Max.txt", "Paris\r\nR\xC3\xB4me\r\n"),
      found("6B", "capitales - Lou.txt", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n"),
      found("6B", "geographie - Eva.txt", "Paris\r\n"),  // saved from a page of another name
      found("6B", "geographie - Noé.txt", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n"),  // another quiz's
      found("", "capitales.txt", "Paris\r\n"),  // no one's
  };
  const ClassResults results = collectClassResults(example("capitales"), "capitales", files);

  // Pupils are expected in class-list order, not in the order of the files. The code grows with
  // the number solved, whichever questions they are: Camille solved the first, second and sixth,
  // and gets "EUR", as Ana does for the first three.
  struct Expected {
    const char* name;
    int solved;
    const char* code;
    const char* verdicts;
    bool twice;
  } expected[] = {
      {"Ana", 3, "EUR", "BRAVO BRAVO BRAVO ? ? ?", false},
      {"Camille", 3, "EUR", "BRAVO BRAVO Anagramme ? Quasiment BRAVO", false},
      {"Eva", 1, "E", "BRAVO ? ? ? ? ?", false},
      {"Léo", 2, "EU", "BRAVO Quasiment FAUX BRAVO ? ?", false},
      {"Zoé", 5, "EUROP", "BRAVO BRAVO Anagramme BRAVO BRAVO BRAVO", true},
      {"zoé", 0, "", "? ? Anagramme ? ? ?", true},
  };
  // The loop below indexes the results by position, so a different count must stop the test here.
  ASSERT_EQ(results.pupils.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    const PupilResult& pupil = results.pupils[i];
    EXPECT_EQ(pupil.name, expected[i].name);
    EXPECT_EQ(pupil.solved, expected[i].solved) << pupil.name;
    EXPECT_EQ(pupil.code, expected[i].code) << pupil.name;
    EXPECT_EQ(verdictsOf(pupil), expected[i].verdicts) << pupil.name;
    // "Zoé" and "zoé" are kept as two results and both flagged: the report does not choose between
    // two files that seem to be one pupil's.
    EXPECT_EQ(pupil.sameNameAsAnother, expected[i].twice) << pupil.name;
  }

  // Rejected files keep the order in which they were given: Tom, Max, Lou, Noé, then the one
  // without a name.
  ASSERT_EQ(results.rejected.size(), 5u);
  EXPECT_EQ(results.rejected[0].rejection, FileRejection::kEmpty);
  EXPECT_EQ(results.rejected[1].rejection, FileRejection::kNotCp1252);
  EXPECT_EQ(results.rejected[2].rejection, FileRejection::kTooManyLines);
  EXPECT_EQ(results.rejected[3].rejection, FileRejection::kTooManyLines);
  EXPECT_EQ(results.rejected[3].source, "6B/geographie - Noé.txt");
  EXPECT_EQ(results.rejected[4].rejection, FileRejection::kUnnamed);
  EXPECT_EQ(results.rejected[4].source, "capitales.txt");

  // Counts the BRAVOs in each column of the verdicts above: all but "zoé" have Paris, while Berlin
  // is right for Ana alone.
  EXPECT_EQ(results.rightPerQuestion, (std::vector<int>{5, 3, 1, 2, 1, 2}));
  ASSERT_EQ(results.fields.size(), 6u);
  // " berlni " and "BERLNI" compare as "Berlni" does: one wrong answer, three times.
  EXPECT_EQ(wrongOf(results.fields[2]), "Berlni x 3, Bonn x 1");
  EXPECT_EQ(wrongOf(results.fields[0]), "");
  // Madrid is unanswered by Ana, Camille, Eva and "zoé". A file that ends before the slot counts
  // the same as an empty line.
  EXPECT_EQ(results.fields[3].empty, 4);
  // A near miss, "Quasiment", is still listed among the wrong answers.
  EXPECT_EQ(wrongOf(results.fields[4]), "Lisbone x 1");
}

TEST(ClassResults, TwoAnswerCardsCountAQuestionOnlyWhenBothAreRightAndLeaveOutTheSecondAnswerNoOneTypes) {
  const QuizDescription formes = example("formes");
  // The lines alternate between the two answers of a card: name, colour, name, colour. The field
  // at index f thus belongs to question f / 2, counted from 0.
  const ClassResults results =
      collectClassResults(formes, "formes", {found("Camille", "formes.txt", "Cercle\r\nRouge\r\ncarre\r\nBleu\r\n")});
  ASSERT_EQ(results.pupils.size(), 1u);
  EXPECT_EQ(results.answersPerCard, 2);
  EXPECT_EQ(results.pupils[0].solved, 1);  // the square's name lacks its accent
  EXPECT_EQ(results.rightPerQuestion[0], 1);
  // "Bleu" on the second card earns nothing by itself, because "carre" beside it is not accepted
  // for "carré".
  EXPECT_EQ(results.rightPerQuestion[1], 0);
  EXPECT_FALSE(results.fields[5].shown);  // the triangle's colour: "-"
  // Index 3 is the second field of the second card, so its heading joins "Q2" with the second
  // caption.
  EXPECT_EQ(fieldHeading(results.fields[3], results), "Q2 Couleur");
}

// Where a question accepts several answers, the teacher sees them all, in the order written.
TEST(ClassResults, AQuestionOfSeveralAnswersShowsThemAllInThePageTheWorkbookAndTheCsvFile) {
  Diagnostics diagnostics;
  // The document names no files, so the folder passed here has nothing to resolve.
  const QuizDescription description = parseQuizDescription(
      "title = \"Pays\"\nlayout = \"audio\"\nanswers = 2\ncaptions = [\"Pays\", \"Capitale\"]\n"
      "[[question]]\nanswer = [\"le Portugal\", \"Portugal\"]\nanswer2 = [\"Lisbonne\", \"Lisboa\", \"Lisbõa\"]\n"
      "[[question]]\nanswer = \"l'Italie\"\nanswer2 = \"Rome\"\n",
      ".", diagnostics);
  ASSERT_FALSE(diagnostics.hasErrors()) << formatDiagnostics(diagnostics);
  // "Portugal" is the second accepted answer and must count as right; "Lisbon" matches none of the
  // three, so that the table of wrong answers has something to show.
  const ClassResults results =
      collectClassResults(description, "pays", {found("6B", "pays - Ana.txt", "Portugal\r\nLisbon\r\n")});
  // One entry per field, card by card. The last two have a single answer and must come out without
  // a slash.
  struct Expected {
    std::vector<std::string> accepted;  // UTF-8
    const char* shown;
  } expected[] = {
      {{"le Portugal", "Portugal"}, "le Portugal / Portugal"},
      {{"Lisbonne", "Lisboa", "Lisbõa"}, "Lisbonne / Lisboa / Lisbõa"},
      {{"l'Italie"}, "l'Italie"},
      {{"Rome"}, "Rome"},
  };
  ASSERT_EQ(results.fields.size(), std::size(expected));
  for (size_t f = 0; f < std::size(expected); ++f) {
    std::vector<std::string> accepted;
    // Accepted answers are held in code page 1252 and converted before comparing; the "õ" of
    // "Lisbõa" would differ otherwise. The joined text on the next check is already UTF-8.
    for (const std::string& answer : results.fields[f].accepted) accepted.push_back(cp1252ToUtf8(answer));
    EXPECT_EQ(accepted, expected[f].accepted);
    EXPECT_EQ(acceptedAnswersText(results.fields[f]), expected[f].shown);
  }
  const std::vector<ReportRow> table = classTableRows(results);
  // Five columns on the pupil come first, then two for each field, the verdict and the answer
  // typed. Field f thus has its answer in column 6 + 2f: 6 for the first field, 8 for the second.
  EXPECT_EQ(table[0][6].text, "Q1 Pays réponse (le Portugal / Portugal)");
  EXPECT_EQ(table[0][8].text, "Q1 Capitale réponse (Lisbonne / Lisboa / Lisbõa)");
  const std::vector<ReportRow> wrong = wrongAnswerRows(results);
  EXPECT_EQ(wrong[2][2].text, "Lisbonne / Lisboa / Lisbõa");
  EXPECT_EQ(wrong[2][5].text, "Lisbon");
  const std::string page = reportPage(results, builtInReportAssets());
  EXPECT_NE(page.find("<td class=\"typed\">Lisbonne / Lisboa / Lisbõa</td>"), std::string::npos);
  // The semicolons on both sides show that the heading fills one cell, with no quotes around it.
  EXPECT_NE(classCsv(results).find(";Q1 Pays réponse (le Portugal / Portugal);"), std::string::npos);
}

TEST(ClassCsv, OpensInAFrenchSpreadsheetAndKeepsWhatAPupilTypedAsText) {
  // Each answer tries one rule. The formula gets an apostrophe in front so that it stays text, and
  // so does "-x"; "-2" is a plain number and stays bare. "A;B" holds the separator and needs
  // quotes.
  const ClassResults results = collectClassResults(
      example("capitales"), "capitales",
      {found("6B", "capitales - Camille.txt", "Paris\r\n=HYPERLINK(\"x\";\"y\")\r\n-2\r\nA;B\r\n-x\r\n")});
  const std::string csv = classCsv(results);
  // The byte-order mark tells a spreadsheet that the text is UTF-8. The checks below skip these
  // three bytes, so the test stops if they are absent.
  ASSERT_EQ(csv.substr(0, 3), "\xEF\xBB\xBF");
  const size_t headerEnd = csv.find("\r\n");
  EXPECT_EQ(csv.substr(3, headerEnd - 3),
            "Élève;Score;Questions;Code;Fichier;Q1;Q1 réponse (Paris);Q2;Q2 réponse (Rome);Q3;Q3 réponse (Berlin);Q4;"
            "Q4 réponse (Madrid);Q5;Q5 réponse (Lisbonne);Q6;Q6 réponse (Varsovie)");
  // The formula shows two steps at once: the apostrophe goes inside the cell, then the cell is
  // quoted and its inner quotes doubled. The row ends with "?" and an empty cell, as the sixth
  // answer was not given.
  EXPECT_EQ(csv.substr(headerEnd + 2),
            "Camille;1;6;E;6B/capitales - Camille.txt;BRAVO;Paris;FAUX;\"'=HYPERLINK(\"\"x\"\";\"\"y\"\")\";FAUX;-2;"
            "FAUX;\"A;B\";FAUX;'-x;?;\r\n");
}

TEST(AnswersSources, FoldersAreSearchedThroughAndArchivesOpenedWhereverTheyLie) {
  const std::string folder = makeTestFolder("results-sources");
  // Creates the folders at both levels before the files are written into them.
  std::filesystem::create_directories(folder + "/6B/Camille");
  writeTextFile(folder + "/6B/Camille", "capitales.txt", "Paris\r\n");
  writeTextFile(folder + "/6B", "notes.doc", "x");
  // The archive holds a folder of its own, so the pupil's name must come from the path inside it,
  // not from where the archive lies.
  const Bytes archive = writeZipArchive({{"Léo/capitales.txt", bytesOf("Rome\r\n")}, {"Léo/photo.jpg", {}}}, 0, 0);
  ASSERT_TRUE(writeFileBytes(folder + "/6B/envoi.zip", archive));

  const NamedPath named = gatherAnswersFiles(folder + "/6B", {});
  // Four entries: the loose answers file, the two in the archive and the .doc. Files of other
  // kinds stay in the list with a reason, so that they can be reported rather than vanish.
  ASSERT_EQ(named.files.size(), 4u);
  EXPECT_EQ(named.files[0].folderName, "Camille");
  EXPECT_EQ(named.files[0].bytes, bytesOf("Paris\r\n"));
  // An entry of an archive is named by the archive's path, a colon and its path inside.
  EXPECT_EQ(named.files[1].source, folder + "/6B/envoi.zip: Léo/capitales.txt");
  EXPECT_EQ(named.files[1].folderName, "Léo");
  EXPECT_EQ(named.files[1].bytes, bytesOf("Rome\r\n"));
  EXPECT_EQ(named.files[2].rejection, FileRejection::kNotText);  // photo.jpg
  EXPECT_EQ(named.files[3].rejection, FileRejection::kNotText);  // notes.doc

  // A path that does not exist is told through a flag, apart from a file that exists but cannot be
  // used.
  EXPECT_FALSE(gatherAnswersFiles(folder + "/absent", {}).exists);
  // A text under a .zip name: the content is what counts, and the problem is told in words instead
  // of being taken for an empty archive.
  writeTextFile(folder, "faux.zip", "Paris\r\n");
  EXPECT_EQ(gatherAnswersFiles(folder + "/faux.zip", {}).problem, "is not a ZIP archive");
}

}  // namespace
}  // namespace zorvi
