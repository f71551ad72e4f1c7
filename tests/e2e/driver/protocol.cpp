/*
 * Turns a request line into a verb and arguments, and builds reply text piece by piece. The parser
 * splits at blanks and hands quoted words to a helper that shares its read position. The writer
 * appends straight to one string and keeps a stack with one flag per open container to place
 * commas. It does not check nesting, so callers must pair each begin with its end and follow each
 * key with one value.
 */
#include "protocol.h"

#include <cstdio>

namespace zorvi {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Reads the quoted argument that starts after the opening quote at `at`; leaves `at` past the
// closing one.
bool readQuoted(const std::string& line, size_t& at, std::string& argument, std::string& error) {
  while (at < line.size()) {
    char c = line[at++];
    if (c == '"') return true;
    if (c == '\\') {
      // The end of the line is tested first, so a trailing backslash is an error and not a read
      // past the text.
      if (at == line.size() || (line[at] != '"' && line[at] != '\\')) {
        error = "only \\\" and \\\\ may follow a backslash inside quotes";
        return false;
      }
      c = line[at++];
    }
    argument += c;
  }
  error = "unterminated quote";
  return false;
}

}  // namespace

bool parseRequest(const std::string& line, Request& request, std::string& error) {
  std::vector<std::string> words;
  size_t at = 0;
  while (true) {
    while (at < line.size() && isBlank(line[at])) ++at;
    if (at == line.size()) break;
    std::string word;
    // A quote counts only at the start of a word: a"b stays one literal word, while "" gives an
    // empty argument.
    if (line[at] == '"') {
      ++at;
      if (!readQuoted(line, at, word, error)) return false;
    } else {
      while (at < line.size() && !isBlank(line[at])) word += line[at++];
    }
    words.push_back(word);
  }
  request.verb = words.empty() ? std::string() : words.front();
  // A blank line leaves the verb and arguments empty and still succeeds.
  request.arguments.assign(words.empty() ? words.end() : words.begin() + 1, words.end());
  return true;
}

// Runs before every value and key. In {"a":1,"b":2} the key "b" finds the flag set and gets a
// comma, while 1 and 2 follow a key and get none.
void JsonWriter::separate() {
  if (afterKey) {
    afterKey = false;
    return;
  }
  if (containerHasItems.empty()) return;
  if (containerHasItems.back()) out += ',';
  containerHasItems.back() = true;
}

void JsonWriter::open(char bracket) {
  separate();
  out += bracket;
  containerHasItems.push_back(false);
}

// No separator here: open() already marked this container as an item of its parent.
void JsonWriter::close(char bracket) {
  out += bracket;
  containerHasItems.pop_back();
}

JsonWriter& JsonWriter::beginObject() { open('{'); return *this; }
JsonWriter& JsonWriter::endObject() { close('}'); return *this; }
JsonWriter& JsonWriter::beginArray() { open('['); return *this; }
JsonWriter& JsonWriter::endArray() { close(']'); return *this; }

JsonWriter& JsonWriter::key(const char* name) {
  string(name);
  out += ':';
  afterKey = true;
  return *this;
}

JsonWriter& JsonWriter::string(const std::string& utf8Text) {
  separate();
  out += '"';
  // Unsigned, so that UTF-8 bytes from 0x80 up do not compare as negative and get escaped as
  // control characters.
  for (unsigned char c : utf8Text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", c);
      out += escape;
    } else {
      out += static_cast<char>(c);
    }
  }
  out += '"';
  return *this;
}

JsonWriter& JsonWriter::number(long long value) {
  separate();
  out += std::to_string(value);
  return *this;
}

JsonWriter& JsonWriter::flag(bool value) {
  separate();
  out += value ? "true" : "false";
  return *this;
}

JsonWriter& JsonWriter::null() {
  separate();
  out += "null";
  return *this;
}

}  // namespace zorvi
