// The class table and the wrong answers as rows of cells, which the CSV file and the workbook
// both write: one set of columns for both.
#pragma once

#include <string>
#include <vector>

#include "authoring/results/class_results.h"

namespace zorvi {

struct ReportCell {
  std::string text;  // UTF-8
  bool number = false;  // a count, written as a number
  const char* colour = nullptr;  // a verdict's colour name ("green"), or none
};

using ReportRow = std::vector<ReportCell>;

// A header row, then one row per pupil: name, score, questions, code, file, and for each field
// its verdict and the typed text, whose heading gives the answers the field accepts.
std::vector<ReportRow> classTableRows(const ClassResults& results);

// A header row, then one row per wrong answer of each field, most frequent first.
std::vector<ReportRow> wrongAnswerRows(const ClassResults& results);

// "Q3", or with two answers "Q3 Couleur" (its caption) or "Q3.2".
std::string fieldHeading(const FieldSummary& field, const ClassResults& results);

// The answers a field accepts, as the author wrote them: "Paris", "le Portugal / Portugal".
std::string acceptedAnswersText(const FieldSummary& field);

}  // namespace zorvi
