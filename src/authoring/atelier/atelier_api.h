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

// Each makes something and keeps it until the next call: the messages, UTF-8, one per line, as
// `zorvi check` prints them; and the bytes made, none when an error stopped it. 1 when made.
int zorvi_atelier_check(ZorviAtelier* atelier);
int zorvi_atelier_build(ZorviAtelier* atelier);
int zorvi_atelier_page(ZorviAtelier* atelier);
int zorvi_atelier_package(ZorviAtelier* atelier, int scorm2004);

const char* zorvi_atelier_messages(const ZorviAtelier* atelier);
const uint8_t* zorvi_atelier_output(const ZorviAtelier* atelier);
size_t zorvi_atelier_output_size(const ZorviAtelier* atelier);

}  // extern "C"
