// The class report as a workbook: the class table, with each verdict on its colour, and a sheet
// of the wrong answers per question. Written with libxlsxwriter where zorvi is built with it.
#pragma once

#include <string>

#include "authoring/results/class_results.h"

namespace zorvi {

// Whether this zorvi writes workbooks (the Windows build has no libxlsxwriter).
bool canWriteWorkbook();

// Writes the workbook at `path`; false when it cannot be written (or canWriteWorkbook() is false).
bool writeClassWorkbook(const ClassResults& results, const std::string& path);

}  // namespace zorvi
