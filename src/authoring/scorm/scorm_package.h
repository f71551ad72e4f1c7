// The quiz as a learning platform's activity: a SCORM content package (a ZIP file) with one SCO,
// the quiz page itself, its manifest and the schema files the manifest names.
#pragma once

#include <cstddef>
#include <string>

#include "authoring/description/quiz_description.h"
#include "authoring/files/bytes.h"

namespace zorvi {

enum class ScormVersion { k12, k2004 };

// "1.2", "2004 4th Edition": as the manifest's schemaversion says it.
const char* scormVersionName(ScormVersion version);

// The characters of cmi.suspend_data a platform keeps for each pupil: 4096 in SCORM 1.2, 64000 in 2004.
size_t suspendDataLimit(ScormVersion version);

// The characters the progress of a pupil who has typed every right answer takes: what the page
// stores in cmi.suspend_data.
size_t progressSizeOfRightAnswers(const QuizDescription& description);

// The manifest of the package whose launch file is `page` ("capitales.html"), titled by the
// quiz and identified by `name`, the quiz's own ("capitales"). A quiz's mastery becomes the
// item's mastery score (SCORM 1.2); the page itself judges passed or failed in both versions.
std::string scormManifest(const QuizDescription& description, const std::string& name, const std::string& page,
                          ScormVersion version);

// The package: the manifest, the page and the version's schema files.
Bytes scormPackage(const std::string& manifest, const std::string& page, const std::string& html,
                   ScormVersion version);

// Nothing, or that a pupil's right answers would not fit the suspend data of the version: what
// `zorvi scorm` and `zorvi check` (for SCORM 1.2, which most platforms take) warn about.
std::string scormProgressNote(const QuizDescription& description, ScormVersion version);

}  // namespace zorvi
