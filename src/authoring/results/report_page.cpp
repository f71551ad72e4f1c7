/*
 * Builds the class report as a single HTML page, with its style, script and SVG chart written into
 * it. reportPage joins the sections in reading order, each made by a function that only reads the
 * ClassResults and returns its markup as a string. Texts reach the markup through text when they
 * are UTF-8 and through text1252 when they come from the game in code page 1252. The tables find a
 * pupil's answer through the field number of a FieldSummary, so both must come from the same
 * ClassResults.
 */
#include "authoring/results/report_page.h"

#include <cstdio>

#include "core/text/cp1252.h"
#include "authoring/html/html_text.h"
#include "authoring/results/report_tables.h"
#include "core/game/game_changes.h"

// The style and script are linked in as data, each with its size, so their length is not found by
// looking for a closing zero.
extern "C" const char zorviReportStyle[];
extern "C" const uint64_t zorviReportStyleSize;
extern "C" const char zorviReportScript[];
extern "C" const uint64_t zorviReportScriptSize;

namespace zorvi {

namespace {

std::string text(const std::string& utf8) { return escapedHtml(utf8); }
// Converts before escaping. Typed answers, codes and verdicts need this one; names, sources,
// prompts and the quiz's title are UTF-8 already and would have their accents garbled by a second
// conversion.
std::string text1252(const std::string& cp1252) { return escapedHtml(cp1252ToUtf8(cp1252)); }

std::string plural(size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// "72 %": a share of the class.
std::string percent(int part, size_t whole) {
  // Rounds to the nearest whole number in integers, halves upwards: 13 of 18 gives 2618 / 36 = 72,
  // and 1 of 8 gives 208 / 16 = 13. A class without pupils gets a dash instead of a division by
  // zero.
  return whole == 0 ? "–" : std::to_string((part * 200 + static_cast<int>(whole)) / (2 * static_cast<int>(whole))) + " %";
}

// One digit after a French decimal comma: 37 / 3 becomes "12,3".
std::string decimal(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f", value);
  std::string written(buffer);
  for (char& c : written) c = c == '.' ? ',' : c;
  return written;
}

// The colour's name serves as a class for the style sheet and goes in without escaping, so it must
// stay a plain word.
std::string verdictChip(const FieldResult& field) {
  return "<span class=\"v " + std::string(verdictColourName(verdictColour(field.verdict))) + "\">" +
         text1252(verdictText(field.verdict)) + "</span>";
}

std::string summaryLine(const ClassResults& results) {
  std::string line = "<p class=\"summary\">" + plural(results.pupils.size(), "élève", "élèves") + ", " +
                     plural(static_cast<size_t>(results.questionCount), "question", "questions");
  // Without pupils the average would be 0 / 0, so it is left out. Scores of 12, 15 and 10 on 20
  // questions give "moyenne 12,3 / 20".
  if (!results.pupils.empty()) {
    double total = 0;
    for (const PupilResult& pupil : results.pupils) total += pupil.solved;
    line += ", moyenne " + decimal(total / static_cast<double>(results.pupils.size())) + " / " +
            std::to_string(results.questionCount);
  }
  if (!results.rejected.empty()) line += ", " + plural(results.rejected.size(), "fichier écarté", "fichiers écartés");
  return line + ".</p>\n";
}

// A pupil with two files gets two lines, one per file, since both are counted; the source tells
// them apart. Rejected files follow with their reason. With neither kind the whole section
// disappears, heading included.
std::string warnings(const ClassResults& results) {
  std::string items;
  for (const PupilResult& pupil : results.pupils) {
    if (pupil.sameNameAsAnother) {
      items += "<li><strong>" + text(pupil.name) + "</strong> a plusieurs fichiers : <code>" + text(pupil.source) +
               "</code> est compté avec les autres.</li>\n";
    }
  }
  for (const RejectedFile& file : results.rejected) {
    items += "<li><code>" + text(file.source) + "</code> : " + text(rejectionReasonFrench(file.rejection)) +
             " ; il n'est pas compté.</li>\n";
  }
  if (items.empty()) return std::string();
  return "<section class=\"warnings\" aria-labelledby=\"warnings-title\">\n<h2 id=\"warnings-title\">À vérifier</h2>\n"
         "<ul>\n" + items + "</ul>\n</section>\n";
}

std::string classTable(const ClassResults& results) {
  std::string table = "<section aria-labelledby=\"class-title\">\n<h2 id=\"class-title\">La classe</h2>\n";
  table += "<div class=\"table-scroll\">\n<table class=\"class-table\">\n";
  table += "<caption class=\"note\">Chaque case donne le verdict du quiz. Les en-têtes « Élève » et « Score » "
           "trient le tableau.</caption>\n<colgroup><col class=\"name\"><col class=\"score\"><col class=\"code\">";
  // Three fixed columns, then one per question: this loop, the headings and the cells of each row
  // must run over the same count for the columns to line up.
  for (int j = 1; j <= results.questionCount; ++j) table += "<col>";
  // The name column is announced as sorted from the start because the rows are written in class
  // order.
  table += "</colgroup>\n<thead><tr><th scope=\"col\" aria-sort=\"ascending\"><button type=\"button\" class=\"sort\" "
           "data-sort=\"name\">Élève</button></th><th scope=\"col\" aria-sort=\"none\"><button type=\"button\" "
           "class=\"sort\" data-sort=\"score\">Score</button></th><th scope=\"col\">Code</th>";
  for (int j = 1; j <= results.questionCount; ++j) {
    // The prompt stands inside a quoted attribute, so its quotation marks must be escaped as well
    // as its angle brackets.
    table += "<th scope=\"col\" class=\"question\"><abbr title=\"" + text(results.prompts[j - 1]) + "\">Q" +
             std::to_string(j) + "</abbr></th>";
  }
  table += "</tr></thead>\n<tbody>\n";
  // The rows come in class order, which sorting by name gives back: the script keeps no rule of its own.
  for (size_t row = 0; row < results.pupils.size(); ++row) {
    const PupilResult& pupil = results.pupils[row];
    // data-score holds the bare number, which the script can compare without taking "12 / 20"
    // apart.
    table += "<tr data-name-order=\"" + std::to_string(row) + "\" data-score=\"" + std::to_string(pupil.solved) + "\"" +
             (pupil.sameNameAsAnother ? " class=\"same-name\"" : "") + "><th scope=\"row\">" + text(pupil.name) +
             "</th><td class=\"score\">" + scoreOf(pupil, results) + "</td><td class=\"code\">" + text1252(pupil.code) +
             "</td>";
    for (int j = 1; j <= results.questionCount; ++j) {
      table += "<td class=\"verdict\">";
      // A card with two answers puts two chips in one cell, in field order. A second answer that
      // is not shown adds none, and the cell itself is written in any case, which keeps the
      // columns aligned.
      for (const FieldSummary& field : results.fields) {
        if (field.question == j && field.shown) table += verdictChip(pupil.fields[static_cast<size_t>(field.field - 1)]);
      }
      table += "</td>";
    }
    table += "</tr>\n";
  }
  return table + "</tbody>\n</table>\n</div>\n</section>\n";
}

// One bar per question, as high as the share of the class that got it right.
std::string successChart(const ClassResults& results) {
  const int barWidth = 36;
  const int gap = 8;
  const int top = 20;
  const int height = 160;
  // Each question takes 36 + 8 = 44 units after a left margin of 40, so 10 questions make a chart
  // 480 wide. The height is 20 above the bars, 160 for a full bar and 30 below for the labels, 210
  // in all.
  const int width = 40 + results.questionCount * (barWidth + gap);
  const size_t pupils = results.pupils.size();
  std::string chart = "<section class=\"chart-section\" aria-labelledby=\"chart-title\">\n<h2 id=\"chart-title\">"
                      "Réussite par question</h2>\n";
  chart += "<svg class=\"chart\" role=\"img\" aria-labelledby=\"chart-caption\" viewBox=\"0 0 " + std::to_string(width) +
           " " + std::to_string(top + height + 30) + "\" width=\"" + std::to_string(width) + "\" height=\"" +
           std::to_string(top + height + 30) + "\">\n<title id=\"chart-caption\">Part des élèves qui ont juste, "
           "question par question</title>\n";
  chart += "<line class=\"axis\" x1=\"30\" y1=\"" + std::to_string(top + height) + "\" x2=\"" + std::to_string(width) +
           "\" y2=\"" + std::to_string(top + height) + "\"/>\n";
  for (int j = 1; j <= results.questionCount; ++j) {
    const int right = results.rightPerQuestion[static_cast<size_t>(j - 1)];
    // Multiplies before dividing, as 13 / 18 alone would be 0 in integers: 13 of 18 gives 2080 /
    // 18 = 115. SVG counts y downwards, so that bar starts at 20 + 160 - 115 = 65 and ends on the
    // axis at 180.
    const int barHeight = pupils == 0 ? 0 : static_cast<int>(right * height / static_cast<int>(pupils));
    // The third bar starts at 40 + 2 × 44 = 128, and its two labels are centred on 146.
    const int x = 40 + (j - 1) * (barWidth + gap);
    const std::string middle = std::to_string(x + barWidth / 2);
    chart += "<g><title>Q" + std::to_string(j) + " : " + std::to_string(right) + " sur " + std::to_string(pupils) +
             "</title><rect class=\"bar\" x=\"" + std::to_string(x) + "\" y=\"" +
             std::to_string(top + height - barHeight) + "\" width=\"" + std::to_string(barWidth) + "\" height=\"" +
             std::to_string(barHeight) + "\"/>";
    // The share stands 4 units above the bar. Over a full bar that is y = 16, still inside the top
    // margin of 20; without pupils the dash sits just above the axis.
    chart += "<text x=\"" + middle + "\" y=\"" + std::to_string(top + height - barHeight - 4) +
             "\" text-anchor=\"middle\">" + percent(right, pupils) + "</text>";
    chart += "<text x=\"" + middle + "\" y=\"" + std::to_string(top + height + 18) + "\" text-anchor=\"middle\">Q" +
             std::to_string(j) + "</text></g>\n";
  }
  return chart + "</svg>\n</section>\n";
}

std::string wrongAnswers(const FieldSummary& field) {
  std::string list;
  for (const WrongAnswer& wrong : field.wrong) {
    // The explicit std::string is what lets the pieces be joined with +, which two plain literals
    // do not allow. The result reads like "berlni × 2, rome × 1", in the order summariseFields
    // sorted them, or is a dash when no one was wrong.
    list += (list.empty() ? "" : ", ") + std::string("<span class=\"typed\">") + text1252(wrong.text) +
            "</span> × " + std::to_string(wrong.count);
  }
  return list.empty() ? "–" : list;
}

std::string confusions(const ClassResults& results) {
  std::string table = "<section class=\"confusions-section\" aria-labelledby=\"confusions-title\">\n"
                      "<h2 id=\"confusions-title\">Question par question</h2>\n<div class=\"table-scroll\">\n"
                      "<table class=\"confusions\">\n<thead><tr><th scope=\"col\">Question</th><th scope=\"col\">"
                      "Réponse attendue</th><th scope=\"col\">Justes</th><th scope=\"col\">Réponses fausses</th>"
                      "<th scope=\"col\">Sans réponse</th></tr></thead>\n<tbody>\n";
  // One row per field and not per question, so a card with two answers takes two rows with the
  // same prompt. The right, wrong and empty counts of a row add up to the number of pupils.
  for (const FieldSummary& field : results.fields) {
    if (!field.shown) continue;
    table += "<tr><th scope=\"row\">" + text(fieldHeading(field, results)) + " : " +
             text(results.prompts[static_cast<size_t>(field.question - 1)]) + "</th><td class=\"typed\">" +
             text(acceptedAnswersText(field)) + "</td><td>" + std::to_string(field.right) +
             " / " + std::to_string(results.pupils.size()) + "</td><td>" + wrongAnswers(field) + "</td><td>" +
             std::to_string(field.empty) + "</td></tr>\n";
  }
  return table + "</tbody>\n</table>\n</div>\n</section>\n";
}

std::string pupilAnswers(const ClassResults& results) {
  std::string section = "<section class=\"pupils-section\" aria-labelledby=\"pupils-title\">\n"
                        "<h2 id=\"pupils-title\">Les réponses de chaque élève</h2>\n<div class=\"pupils\">\n";
  // Follows the class order, so several files of one pupil give articles side by side, told apart
  // by the source under the heading. The code is left out at a score of 0, where it is empty.
  for (const PupilResult& pupil : results.pupils) {
    section += "<article class=\"pupil\">\n<h3>" + text(pupil.name) + " : " + scoreOf(pupil, results) +
               (pupil.code.empty() ? "" : ", code " + text1252(pupil.code)) + "</h3>\n<p class=\"note\">" +
               text(pupil.source) + "</p>\n<table>\n<thead><tr><th scope=\"col\">Question</th><th scope=\"col\">"
               "Réponse</th><th scope=\"col\">Verdict</th></tr></thead>\n<tbody>\n";
    for (const FieldSummary& field : results.fields) {
      if (!field.shown) continue;
      // Fields that are not shown are skipped, but the others keep their own number, so the answer
      // is looked up by field.field and not by the position of the row.
      const FieldResult& answer = pupil.fields[static_cast<size_t>(field.field - 1)];
      section += "<tr><th scope=\"row\">" + text(fieldHeading(field, results)) + "</th><td class=\"typed\">" +
                 text1252(answer.text) + "</td><td>" + verdictChip(answer) + "</td></tr>\n";
    }
    section += "</tbody>\n</table>\n</article>\n";
  }
  return section + "</div>\n</section>\n";
}

}  // namespace

ReportAssets builtInReportAssets() {
  return {{zorviReportStyle, zorviReportStyleSize}, {zorviReportScript, zorviReportScriptSize}};
}

// The policy lets the browser run only the script and apply only the style whose hashes it names,
// and load nothing from elsewhere. Inline handlers and style attributes are refused too, which is
// why the sort buttons carry data attributes and the chart is sized with SVG attributes.
std::string reportPage(const ClassResults& results, const ReportAssets& assets) {
  const std::string policy = "default-src 'none'; script-src " + policySourceHash(assets.script) + "; style-src " +
                             policySourceHash(assets.style) +
                             "; img-src 'none'; connect-src 'none'; base-uri 'none'; form-action 'none'";
  // The title is handed to pageHead unescaped, while the heading below escapes it on its own.
  const std::string title = "Résultats : " + results.quizTitle;
  std::string page = pageHead(title, policy, assets.style);
  page += "<main>\n<h1>" + text(title) + "</h1>\n" + summaryLine(results) + warnings(results) + classTable(results) +
          successChart(results) + confusions(results) + pupilAnswers(results) + "</main>\n";
  // The script must follow its opening tag byte for byte: even an added line break would change
  // the hash, and the browser would refuse to run it. It is not escaped, so it must not contain a
  // closing script tag. Placed after the content, it finds the table already there when it runs.
  page += "<script>" + std::string(assets.script) + "</script>\n</body>\n</html>\n";
  return page;
}

}  // namespace zorvi
