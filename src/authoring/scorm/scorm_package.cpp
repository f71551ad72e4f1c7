/*
 * Builds a ZIP archive of a manifest, a quiz page and the schema files of one SCORM version, and
 * tells whether a pupil's progress fits what that version keeps. scormManifest converts and
 * escapes the texts, then hands them to one of two XML builders. Its result goes to scormPackage,
 * which must be given the same page name, or the manifest would point to a file the archive does
 * not hold. The progress check stands apart: it fills in a game with the right answers and
 * measures the text that comes out.
 */
#include "authoring/scorm/scorm_package.h"

#include <memory>
#include <vector>

#include "authoring/archive/zip_archive.h"
#include "core/text/cp1252.h"
#include "authoring/html/html_text.h"
#include "authoring/language/translation.h"
#include "authoring/packing/quiz_packing.h"
#include "core/answers/field_map.h"
#include "core/game/quiz_game.h"

namespace zorvi {

namespace {

// The length is reached through a pointer and read when a package is made. The data is copied by
// that length, so it needs no zero byte at its end.
struct SchemaFile {
  ScormVersion version;
  const char* name;
  const char* data;
  const uint64_t* size;
};

// The schema files built into zorvi (src/authoring/scorm/schemas), made by the build.
#include <scorm_schema_files.inc>

// An identifier the manifest's schema accepts (an XML name): letters, digits, '.', '-' and '_'.
std::string identifierOf(const std::string& name) {
  // An XML name cannot start with a digit, '-' or '.', so the prefix makes a name such as "3e-b"
  // valid. Each other byte becomes '_', so different names can meet: "a b" and "a_b" both give
  // "zorvi-a_b".
  std::string identifier = "zorvi-";
  for (const char c : name) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
                       c == '-' || c == '_';
    identifier += plain ? c : '_';
  }
  return identifier;
}

// Title and page are put into the XML as they come, the page inside quoted attributes, so both
// must already be escaped. The identifiers work in pairs: the default organization names "quiz",
// and the item's identifierref names the resource "quiz-page". Change one and its partner must
// follow.
std::string manifest12(const std::string& identifier, const std::string& title, const std::string& page,
                       int mastery) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  xml += "<manifest identifier=\"" + identifier + "\" version=\"1\"\n"
         "    xmlns=\"http://www.imsproject.org/xsd/imscp_rootv1p1p2\"\n"
         "    xmlns:adlcp=\"http://www.adlnet.org/xsd/adlcp_rootv1p2\"\n"
         "    xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
         "    xsi:schemaLocation=\"http://www.imsproject.org/xsd/imscp_rootv1p1p2 imscp_rootv1p1p2.xsd "
         "http://www.imsglobal.org/xsd/imsmd_rootv1p2p1 imsmd_rootv1p2p1.xsd "
         "http://www.adlnet.org/xsd/adlcp_rootv1p2 adlcp_rootv1p2.xsd\">\n";
  xml += "  <metadata>\n    <schema>ADL SCORM</schema>\n    <schemaversion>1.2</schemaversion>\n  </metadata>\n";
  xml += "  <organizations default=\"quiz\">\n    <organization identifier=\"quiz\">\n      <title>" + title +
         "</title>\n      <item identifier=\"quiz-item\" identifierref=\"quiz-page\" isvisible=\"true\">\n"
         "        <title>" + title + "</title>\n";
  // A mastery of 0 or less leaves the element out, so the platform is given no threshold; 80
  // writes a mastery score of 80.
  if (mastery > 0) xml += "        <adlcp:masteryscore>" + std::to_string(mastery) + "</adlcp:masteryscore>\n";
  xml += "      </item>\n    </organization>\n  </organizations>\n";
  xml += "  <resources>\n    <resource identifier=\"quiz-page\" type=\"webcontent\" adlcp:scormtype=\"sco\" href=\"" +
         page + "\">\n      <file href=\"" + page + "\"/>\n    </resource>\n  </resources>\n</manifest>\n";
  return xml;
}

// Expects escaped texts, as manifest12 does, but takes no mastery, because SCORM 2004 has no
// masteryscore element. The attribute scormType has a capital T here and none in 1.2; XML names
// are case-sensitive, so the two spellings cannot be swapped.
std::string manifest2004(const std::string& identifier, const std::string& title, const std::string& page) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  xml += "<manifest identifier=\"" + identifier + "\" version=\"1\"\n"
         "    xmlns=\"http://www.imsglobal.org/xsd/imscp_v1p1\"\n"
         "    xmlns:adlcp=\"http://www.adlnet.org/xsd/adlcp_v1p3\"\n"
         "    xmlns:adlseq=\"http://www.adlnet.org/xsd/adlseq_v1p3\"\n"
         "    xmlns:adlnav=\"http://www.adlnet.org/xsd/adlnav_v1p3\"\n"
         "    xmlns:imsss=\"http://www.imsglobal.org/xsd/imsss\"\n"
         "    xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
         "    xsi:schemaLocation=\"http://www.imsglobal.org/xsd/imscp_v1p1 imscp_v1p1.xsd "
         "http://www.adlnet.org/xsd/adlcp_v1p3 adlcp_v1p3.xsd http://www.adlnet.org/xsd/adlseq_v1p3 adlseq_v1p3.xsd "
         "http://www.adlnet.org/xsd/adlnav_v1p3 adlnav_v1p3.xsd http://www.imsglobal.org/xsd/imsss imsss_v1p0.xsd\">\n";
  xml += "  <metadata>\n    <schema>ADL SCORM</schema>\n    <schemaversion>2004 4th Edition</schemaversion>\n"
         "  </metadata>\n";
  xml += "  <organizations default=\"quiz\">\n    <organization identifier=\"quiz\">\n      <title>" + title +
         "</title>\n      <item identifier=\"quiz-item\" identifierref=\"quiz-page\">\n        <title>" + title +
         "</title>\n      </item>\n    </organization>\n  </organizations>\n";
  xml += "  <resources>\n    <resource identifier=\"quiz-page\" type=\"webcontent\" adlcp:scormType=\"sco\" href=\"" +
         page + "\">\n      <file href=\"" + page + "\"/>\n    </resource>\n  </resources>\n</manifest>\n";
  return xml;
}

}  // namespace

const char* scormVersionName(ScormVersion version) {
  return version == ScormVersion::k12 ? "1.2" : "2004 4th Edition";
}

size_t suspendDataLimit(ScormVersion version) { return version == ScormVersion::k12 ? 4096 : 64000; }

// Measures the game's own progress text instead of computing a size, so the result follows any
// change of that format. It is no upper bound: longer wrong answers are not measured.
size_t progressSizeOfRightAnswers(const QuizDescription& description) {
  auto quiz = std::make_unique<QuizModel>();
  fillQuizModel(description, *quiz);
  // The game is built on the model and declared after it, so it is destroyed first and the model
  // outlives it.
  QuizGame game(*quiz);
  game.start(nullptr, 0);
  for (int f = 1; f <= game.fieldCount(); ++f) game.setFieldText(f, acceptedAnswer(*quiz, f));
  // Every 1252 character is one character of the platform's string.
  return game.progressText().size();
}

std::string scormManifest(const QuizDescription& description, const std::string& name, const std::string& page,
                          ScormVersion version) {
  // The manifest declares UTF-8 while the title is held in code page 1252, hence the conversion
  // before the escaping. The page name is only escaped, so it must arrive in UTF-8. The identifier
  // needs no escaping, since identifierOf leaves no character that XML treats specially.
  const std::string title = escapedHtml(cp1252ToUtf8(description.title.value));
  const std::string href = escapedHtml(page);
  return version == ScormVersion::k12 ? manifest12(identifierOf(name), title, href, description.mastery.value)
                                      : manifest2004(identifierOf(name), title, href);
}

Bytes scormPackage(const std::string& manifest, const std::string& page, const std::string& html,
                   ScormVersion version) {
  // Platforms look for the manifest under exactly this name at the root of the archive. The page's
  // entry takes the plain name, not the escaped one: an XML reader undoes the escaping and so
  // arrives at the same name.
  std::vector<ZipFile> files = {{"imsmanifest.xml", Bytes(manifest.begin(), manifest.end())},
                                {page, Bytes(html.begin(), html.end())}};
  for (const SchemaFile& schema : kSchemaFiles) {
    if (schema.version == version) files.push_back({schema.name, Bytes(schema.data, schema.data + *schema.size)});
  }
  uint16_t date = 0;
  uint16_t time = 0;
  // One time stamp serves the whole archive, so packages of the same quiz made at different times
  // can differ in their bytes.
  dosDateTimeNow(date, time);
  return writeZipArchive(files, date, time);
}

std::string scormProgressNote(const QuizDescription& description, ScormVersion version) {
  const size_t needed = progressSizeOfRightAnswers(description);
  // An exact fit passes: for SCORM 1.2, 4096 characters give an empty note and 4097 give the
  // warning.
  if (needed <= suspendDataLimit(version)) return std::string();
  return tr("the right answers take {} characters, more than the {} that SCORM {} keeps of a pupil's progress: on "
            "such a platform the score is kept, and the progress only in the pupil's browser",
            needed, suspendDataLimit(version), scormVersionName(version));
}

}  // namespace zorvi
