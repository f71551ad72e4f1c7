// The authoring tool as a C API for a page (l'atelier, in WebAssembly): a quiz given as its
// description and files in memory, checked as `zorvi check` checks it, and made into the .exe,
// the page and the SCORM package that `zorvi build`, `zorvi html` and `zorvi scorm` write. No
// converter runs here: media a page cannot carry as they are are refused with what to do instead.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" {

// One quiz being made. `description` names its quiz.toml as the author sees it ("capitales.toml"):
// messages name it, and the page and package are named after it. `french` chooses the language of
// the messages (else English).
struct ZorviAtelier;
ZorviAtelier* zorvi_atelier_new(const char* description, int french);
void zorvi_atelier_free(ZorviAtelier* atelier);

// Gives the description (under its own name) or a file it names (as quiz.toml writes it, from the
// description's folder: "photos/paris.jpg"), replacing one of that name. 0 when the name cannot
// be a file of the quiz (empty, absolute, or climbing out of its folder with "..").
int zorvi_atelier_put_file(ZorviAtelier* atelier, const char* name, const uint8_t* bytes, size_t size);

// Each call below makes something and keeps it until the next call: the messages, UTF-8, one per
// line, as zorvi prints them, in the atelier's language; and the bytes made, none when an error
// stopped it. 1 when made, 0 when not, with the reason in the messages.

// Replaces all the quiz's files with those of a quiz given whole, `name` telling which kind:
// NAME.zip, a .zip of one .toml (at its top or in one folder) and the files it names; NAME.exe,
// a quiz program made by zorvi, read as `zorvi unpack` reads it. The description keeps the
// atelier's name. Output, JSON: {"description": the .toml's own name in the .zip or as zorvi
// unpack names it, "quiz": the description as data (its keys as quiz.toml has them, [[question]]
// as the array "question" of objects; strings, integers, booleans and arrays as TOML has them),
// "files": the names of the files, as the description gives them}. Messages: what the author
// should know of it, one note a line (of an unpacked program; a file of the .zip named in another
// letter case, as Windows finds it, taken by the description's name). Nothing changes when it
// cannot be opened.
int zorvi_atelier_open(ZorviAtelier* atelier, const char* name, const uint8_t* bytes, size_t size);

// Output: the bytes of the description (by its name) or of one of the quiz's files.
int zorvi_atelier_file(ZorviAtelier* atelier, const char* name);

// Messages: the lines `zorvi check` prints. Output, JSON: [{"severity": "error" or "warning",
// "line", "column" (from 1; line 0: the file as a whole), "message": the line as zorvi check
// prints it}, ...] in the order it prints them, made also when the check finds errors.
int zorvi_atelier_check(ZorviAtelier* atelier);

// Messages: exactly what `zorvi try DESCRIPTION CHOICE [TEXT]` prints, CHOICE "3" or "3.2";
// an empty text gives the slips that show how forgiving the answer is.
int zorvi_atelier_try(ZorviAtelier* atelier, const char* choice, const char* text);

// Output: what `zorvi build`, `zorvi html` and `zorvi scorm` (1.2, or 2004) write.
int zorvi_atelier_build(ZorviAtelier* atelier);
int zorvi_atelier_page(ZorviAtelier* atelier);
int zorvi_atelier_package(ZorviAtelier* atelier, int scorm2004);

// Output: a .zip of the description and the files it names, in a folder named after the quiz
// ("capitales/capitales.toml"), which zorvi reads once unzipped and zorvi_atelier_open reads back.
int zorvi_atelier_zip(ZorviAtelier* atelier);

const char* zorvi_atelier_messages(const ZorviAtelier* atelier);
const uint8_t* zorvi_atelier_output(const ZorviAtelier* atelier);
size_t zorvi_atelier_output_size(const ZorviAtelier* atelier);

}  // extern "C"
