/*
 * Tabulates links against isWebOrMailLink: http, https and mailto pass, in upper or mixed case
 * too, when at least one character follows the scheme.
 */
#include "core/content/link_rule.h"

#include <gtest/gtest.h>

namespace zorvi {
namespace {

struct LinkCase {
  const char* link;
  bool opened;
};

TEST(LinkRule, WebAndMailLinksWithSomethingAfterTheScheme) {
  // The scheme must open the string: a leading space or a bare www host is refused.
  const LinkCase cases[] = {
      {"https://example.org", true}, {"http://a", true},        {"HTTPS://EXAMPLE.ORG", true},
      {"mailto:prof@ecole.fr", true}, {"MailTo:x", true},       {"https://", false},
      {"mailto:", false},             {"ftp://example.org", false}, {"www.example.org", false},
      {"", false},                    {" https://example.org", false}, {"javascript:alert(1)", false},
  };
  for (const LinkCase& c : cases) EXPECT_EQ(isWebOrMailLink(c.link), c.opened) << '"' << c.link << '"';
}

}  // namespace
}  // namespace zorvi
