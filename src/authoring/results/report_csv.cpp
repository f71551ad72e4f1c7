#include "authoring/results/report_csv.h"

#include <cctype>

#include "authoring/results/report_tables.h"

namespace zorvi {

namespace {

bool isPlainNumber(const std::string& text) {
  if (text.size() < 2) return false;
  for (size_t i = 1; i < text.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i])) && text[i] != ',' && text[i] != '.') return false;
  }
  return true;
}

// A typed text that a spreadsheet would take for a formula ("=HYPERLINK(…)") starts with an
// apostrophe, which keeps it a text; a negative number stays as it is.
std::string defused(const std::string& text) {
  if (text.empty()) return text;
  const char first = text[0];
  const bool formula = first == '=' || first == '+' || first == '@' || first == '\t' || first == '\r' ||
                       (first == '-' && text.size() > 1 && !isPlainNumber(text));
  return formula ? "'" + text : text;
}

std::string csvField(const std::string& text) {
  const std::string safe = defused(text);
  if (safe.find_first_of(";\"\r\n") == std::string::npos) return safe;
  std::string quoted = "\"";
  for (const char c : safe) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

}  // namespace

std::string classCsv(const ClassResults& results) {
  std::string csv = "\xEF\xBB\xBF";
  for (const ReportRow& row : classTableRows(results)) {
    for (size_t i = 0; i < row.size(); ++i) csv += (i == 0 ? "" : ";") + csvField(row[i].text);
    csv += "\r\n";
  }
  return csv;
}

}  // namespace zorvi
