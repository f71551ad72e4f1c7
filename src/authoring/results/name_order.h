// The order of a class list, as a French teacher reads one: capitals and accents do not count
// ("Élodie" among the E, "léo" beside "Léo"), and numbers count by their value ("Ana 4" before
// "Ana 14"). The report page, the workbook and the CSV file all list pupils in this order.
#pragma once

#include <string>

namespace zorvi {

// Whether the pupil named `a` comes before the one named `b` (names in UTF-8). Names that differ
// only by capitals, accents or the zeros before a number come in a fixed order all the same:
// capitals before small letters, a letter before its accented forms.
bool comesBeforeInClassList(const std::string& a, const std::string& b);

// Whether two names are one pupil's: they differ only by capitals, accents or the zeros before
// a number ("Zoé" and "zoe", "Ana 04" and "Ana 4").
bool sameNameInClassList(const std::string& a, const std::string& b);

}  // namespace zorvi
