#include "authoring/html/html_text.h"

#include <array>
#include <cstdio>
#include <vector>

#include "authoring/html/base64.h"
#include "authoring/html/sha256.h"
#include "core/text/cp1252.h"

namespace zorvi {

namespace {

std::string escaped(std::string_view utf8, bool ascii) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t at = 0; at < utf8.size();) {
    const char c = utf8[at];
    // nextUtf8Character moves `at` past the whole character, so this branch skips the ++at below:
    // "é" becomes &#xE9;.
    if (ascii && static_cast<unsigned char>(c) >= 0x80) {
      char reference[16];
      std::snprintf(reference, sizeof reference, "&#x%X;", static_cast<unsigned>(nextUtf8Character(utf8, at)));
      out += reference;
      continue;
    }
    ++at;
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace

std::string escapedHtml(std::string_view utf8) { return escaped(utf8, false); }

std::string escapedAsciiHtml(std::string_view utf8) { return escaped(utf8, true); }

std::string asciiScript(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t at = 0; at < utf8.size();) {
    if (static_cast<unsigned char>(utf8[at]) < 0x80) {
      out += utf8[at++];
      continue;
    }
    const char32_t character = nextUtf8Character(utf8, at);
    char escape[16];
    if (character < 0x10000) {
      std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(character));
    } else {
      const char32_t above = character - 0x10000;
      std::snprintf(escape, sizeof escape, "\\u%04x\\u%04x", static_cast<unsigned>(0xD800 + (above >> 10)),
                    static_cast<unsigned>(0xDC00 + (above & 0x3FF)));
    }
    out += escape;
  }
  return out;
}

// The hash must be taken over the exact bytes between the tags, so after asciiScript, not before.
// The single quotes belong to the policy's syntax.
std::string policySourceHash(std::string_view text) {
  const std::array<uint8_t, 32> digest = sha256(text);
  return "'sha256-" + base64Encode(std::vector<uint8_t>(digest.begin(), digest.end())) + "'";
}

std::string pageHead(std::string_view title, std::string_view policy, std::string_view style,
                     std::string_view bodyAttributes) {
  std::string head = "<!DOCTYPE html>\n<html lang=\"fr\">\n<head>\n<meta charset=\"utf-8\">\n";
  head += "<meta http-equiv=\"Content-Security-Policy\" content=\"" + std::string(policy) + "\">\n";
  head += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
  head += "<meta name=\"generator\" content=\"zorvi\">\n";
  // The title is escaped but the style is written untouched: a single added character, even a line
  // break after the tag, would no longer match its hash in the policy.
  head += "<title>" + escapedAsciiHtml(title) + "</title>\n<style>" + std::string(style) + "</style>\n</head>\n";
  return head + "<body" + std::string(bodyAttributes) + ">\n";
}

}  // namespace zorvi
