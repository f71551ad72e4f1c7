/*
 * Turns class results into two lists of rows, one per pupil and one per wrong answer, each led by
 * a header row. Both name a field and its accepted answers through the same two helpers, so a
 * question reads alike in the two tables. Codes, typed and accepted answers and verdict texts are
 * converted here from code page 1252 to UTF-8; names, sources, captions and prompts are passed on
 * unchanged.
 */
#include "authoring/results/report_tables.h"

#include "core/text/cp1252.h"
#include "core/game/game_changes.h"

namespace zorvi {

namespace {

ReportCell textCell(const std::string& utf8) { return {utf8, false, nullptr}; }
ReportCell numberCell(int value) { return {std::to_string(value), true, nullptr}; }

}  // namespace

std::string fieldHeading(const FieldSummary& field, const ClassResults& results) {
  std::string heading = "Q" + std::to_string(field.question);
  if (results.answersPerCard == 2) {
    // Answers are numbered from 1 and captions from 0, so answer 2 takes answerCaptions[1].
    const std::string& caption = results.answerCaptions[static_cast<size_t>(field.answer - 1)];
    heading += caption.empty() ? "." + std::to_string(field.answer) : " " + caption;
  }
  return heading;
}

std::string acceptedAnswersText(const FieldSummary& field) {
  std::string text;
  for (const std::string& answer : field.accepted) text += (text.empty() ? "" : " / ") + cp1252ToUtf8(answer);
  return text;
}

std::vector<ReportRow> classTableRows(const ClassResults& results) {
  ReportRow header = {textCell("Élève"), textCell("Score"), textCell("Questions"), textCell("Code"),
                      textCell("Fichier")};
  for (const FieldSummary& field : results.fields) {
    if (!field.shown) continue;
    header.push_back(textCell(fieldHeading(field, results)));
    header.push_back(textCell(fieldHeading(field, results) + " réponse (" + acceptedAnswersText(field) + ")"));
  }
  std::vector<ReportRow> rows = {header};
  for (const PupilResult& pupil : results.pupils) {
    ReportRow row = {textCell(pupil.name), numberCell(pupil.solved), numberCell(results.questionCount),
                     textCell(cp1252ToUtf8(pupil.code)), textCell(pupil.source)};
    for (const FieldSummary& field : results.fields) {
      // This must stay the same test as in the header loop: were a field skipped in only one of
      // them, the cells after it would stand under the wrong headings.
      if (!field.shown) continue;
      // Indexed by the field's own number, not by its place among the shown ones, so a hidden
      // field does not shift those that follow.
      const FieldResult& answer = pupil.fields[static_cast<size_t>(field.field - 1)];
      row.push_back({cp1252ToUtf8(verdictText(answer.verdict)), false, verdictColourName(verdictColour(answer.verdict))});
      row.push_back(textCell(cp1252ToUtf8(answer.text)));
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<ReportRow> wrongAnswerRows(const ClassResults& results) {
  std::vector<ReportRow> rows = {{textCell("Question"), textCell("Énoncé"), textCell("Réponse attendue"),
                                  textCell("Justes"), textCell("Sans réponse"), textCell("Réponse fausse"),
                                  textCell("Nombre")}};
  for (const FieldSummary& field : results.fields) {
    if (!field.shown) continue;
    const ReportRow start = {textCell(fieldHeading(field, results)),
                             textCell(results.prompts[static_cast<size_t>(field.question - 1)]),
                             textCell(acceptedAnswersText(field)), numberCell(field.right), numberCell(field.empty)};
    // A field with no wrong answers still gets one row, of five cells against the header's seven,
    // so that its counts of right and empty answers appear.
    if (field.wrong.empty()) rows.push_back(start);
    for (const WrongAnswer& wrong : field.wrong) {
      ReportRow row = start;
      row.push_back(textCell(cp1252ToUtf8(wrong.text)));
      row.push_back(numberCell(wrong.count));
      rows.push_back(std::move(row));
    }
  }
  return rows;
}

}  // namespace zorvi
