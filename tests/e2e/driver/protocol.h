// The driver's line protocol, free of Windows: one request per input line, one JSON object per
// reply line. Texts travel as UTF-8 both ways.
#pragma once

#include <string>
#include <vector>

namespace zorvi {

// A request line is a verb and its arguments, separated by blanks. An argument holding blanks is
// written between double quotes, inside which \" and \\ stand for " and \.
struct Request {
  std::string verb;
  std::vector<std::string> arguments;
};

// Fails (with the reason in `error`) on an unterminated quote or a stray escape.
bool parseRequest(const std::string& line, Request& request, std::string& error);

// Builds one JSON text; commas and key order follow the calls.
class JsonWriter {
 public:
  JsonWriter& beginObject();
  JsonWriter& endObject();
  JsonWriter& beginArray();
  JsonWriter& endArray();
  JsonWriter& key(const char* name);
  JsonWriter& string(const std::string& utf8Text);
  JsonWriter& number(long long value);
  JsonWriter& flag(bool value);
  JsonWriter& null();
  const std::string& text() const { return out; }

 private:
  void separate();
  void open(char bracket);
  void close(char bracket);

  std::string out;
  std::vector<bool> containerHasItems;
  bool afterKey = false;
};

}  // namespace zorvi
