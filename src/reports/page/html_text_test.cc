/*
 * Checks the escaping of page text on both paths, UTF-8 and CP866, and the trimming of padded
 * fields.
 */
#include "reports/page/html_text.h"

#include <gtest/gtest.h>

#include <string>

#include "base/cp866.h"

namespace quorvane {
namespace {

TEST(HtmlText, MarkupCharactersBecomeReferences) {
  const struct {
    std::string_view in;
    std::string_view out;
  } cases[] = {
      {"Mailer 2.60", "Mailer 2.60"},
      {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
      {"Tom & Jerry", "Tom &amp; Jerry"},
      {"say \"hi\" 'there'", "say &quot;hi&quot; &#39;there&#39;"},
      {"&amp;", "&amp;amp;"},  // a reference in the log is text too
      {"a\x01"
       "b\x7F"
       "c\td",
       "a\xEF\xBF\xBD"
       "b\xEF\xBF\xBD"
       "c\td"},
      {"", ""},
  };
  // Each case goes through both functions and has to give the same bytes, control characters
  // included.
  for (const auto& c : cases) {
    std::string utf8;
    AppendHtmlText(utf8, c.in);
    EXPECT_EQ(c.out, utf8) << c.in;
    // ASCII is the same in CP866, so both paths agree on it.
    std::string cp866;
    AppendHtmlCp866(cp866, c.in);
    EXPECT_EQ(c.out, cp866) << c.in;
  }
}

// Non-ASCII letters and a box character stand on both sides of the markup characters, so a run
// lost or converted twice around a reference would show.
TEST(HtmlText, Cp866IsConvertedThroughTheCodePage) {
  std::string out;
  AppendHtmlCp866(out, Cp866("Адрес <Пароль> & ║"));
  EXPECT_EQ("Адрес &lt;Пароль&gt; &amp; ║", out);
}

// Leading blanks must survive; only those at the end go.
TEST(HtmlText, AFieldLosesItsPaddingOnly) {
  std::string out;
  AppendHtmlField(out, "  Ivan & Co       ");
  EXPECT_EQ("  Ivan &amp; Co", out);
}

}  // namespace
}  // namespace quorvane
