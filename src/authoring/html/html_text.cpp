#include "authoring/html/html_text.h"

#include <array>
#include <vector>

#include "authoring/html/base64.h"
#include "authoring/html/sha256.h"

namespace zorvi {

std::string escapedHtml(std::string_view utf8) {
  std::string escaped;
  escaped.reserve(utf8.size());
  for (const char c : utf8) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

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
  head += "<title>" + escapedHtml(title) + "</title>\n<style>" + std::string(style) + "</style>\n</head>\n";
  return head + "<body" + std::string(bodyAttributes) + ">\n";
}

}  // namespace zorvi
