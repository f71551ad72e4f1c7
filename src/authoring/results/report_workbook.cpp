/*
 * Writes the two tables of rows as two sheets of one workbook, or, when ZORVI_HAS_XLSXWRITER is
 * not defined, only answers false. The formats are made once and shared by both sheets, and
 * success is known only when the workbook is closed.
 */
#include "authoring/results/report_workbook.h"

#include <cstdlib>
#include <map>

#include "authoring/results/report_tables.h"

#ifdef ZORVI_HAS_XLSXWRITER
#include <xlsxwriter.h>
#endif

namespace zorvi {

#ifdef ZORVI_HAS_XLSXWRITER

namespace {

// The players' verdict colours, as 0xRRGGBB.
const std::map<std::string, lxw_color_t> kVerdictColours = {
    {"green", 0x00FF00}, {"red", 0xFF0000}, {"orange", 0xFF6400}, {"gold", 0xFFCB26}, {"default", 0xFFFFFF}};

// The formats belong to the workbook that made them: these pointers serve both of its sheets and
// are dead after workbook_close, which frees them.
struct SheetFormats {
  lxw_format* heading;
  std::map<std::string, lxw_format*> verdicts;
};

SheetFormats makeFormats(lxw_workbook* workbook) {
  SheetFormats formats;
  formats.heading = workbook_add_format(workbook);
  format_set_bold(formats.heading);
  format_set_bg_color(formats.heading, 0xE8E9F3);
  format_set_border(formats.heading, LXW_BORDER_THIN);
  for (const auto& [name, colour] : kVerdictColours) {
    lxw_format* format = workbook_add_format(workbook);
    format_set_bg_color(format, colour);
    format_set_border(format, LXW_BORDER_THIN);
    format_set_align(format, LXW_ALIGN_CENTER);
    formats.verdicts[name] = format;
  }
  return formats;
}

// Texts are always written as texts, never as formulas, whatever a pupil typed.
void writeRows(lxw_worksheet* sheet, const std::vector<ReportRow>& rows, const SheetFormats& formats) {
  for (size_t r = 0; r < rows.size(); ++r) {
    for (size_t c = 0; c < rows[r].size(); ++c) {
      const ReportCell& cell = rows[r][c];
      // Row 0 takes the heading format whatever its cells hold. at() throws for a name that
      // kVerdictColours lacks, so a new verdict colour needs an entry there too.
      lxw_format* format = r == 0 ? formats.heading : cell.colour != nullptr ? formats.verdicts.at(cell.colour) : nullptr;
      const auto row = static_cast<lxw_row_t>(r);
      const auto column = static_cast<lxw_col_t>(c);
      if (cell.number) {
        // The text of a count, such as "12", is parsed back to a number, so that a spreadsheet can
        // sort and add up the column.
        worksheet_write_number(sheet, row, column, std::strtod(cell.text.c_str(), nullptr), format);
      } else {
        worksheet_write_string(sheet, row, column, cell.text.c_str(), format);
      }
    }
  }
  if (!rows.empty()) {
    worksheet_freeze_panes(sheet, 1, 1);
    // The filter's bounds are inclusive and counted from 0: 31 rows of 9 columns give rows 0 to 30
    // and columns 0 to 8. The width comes from the header, since a later row may be shorter.
    worksheet_autofilter(sheet, 0, 0, static_cast<lxw_row_t>(rows.size() - 1),
                         static_cast<lxw_col_t>(rows[0].size() - 1));
  }
}

}  // namespace

bool canWriteWorkbook() { return true; }

bool writeClassWorkbook(const ClassResults& results, const std::string& path) {
  lxw_workbook* workbook = workbook_new(path.c_str());
  if (workbook == nullptr) return false;
  const SheetFormats formats = makeFormats(workbook);
  lxw_worksheet* classSheet = workbook_add_worksheet(workbook, "Classe");
  // The column numbers follow the order of classTableRows: 0 is the pupil's name and 4 the file.
  // Move a column there and these must move too.
  worksheet_set_column(classSheet, 0, 0, 24, nullptr);
  worksheet_set_column(classSheet, 4, 4, 30, nullptr);
  writeRows(classSheet, classTableRows(results), formats);
  lxw_worksheet* wrongSheet = workbook_add_worksheet(workbook, "Réponses fausses");
  worksheet_set_column(wrongSheet, 1, 2, 24, nullptr);
  worksheet_set_column(wrongSheet, 5, 5, 24, nullptr);
  writeRows(wrongSheet, wrongAnswerRows(results), formats);
  // libxlsxwriter creates the file on closing, so a path that cannot be written shows up here and
  // not at workbook_new.
  return workbook_close(workbook) == LXW_NO_ERROR;
}

#else

bool canWriteWorkbook() { return false; }

bool writeClassWorkbook(const ClassResults&, const std::string&) { return false; }

#endif

}  // namespace zorvi
