// The console program's formats on listings gathered in-process.

#include "listing/ListingDocument.h"
#include "listing/ListingFormat.h"
#include "listing/ListingFormatHtml.h"
#include "listing/ListingFormatJson.h"

#include <gtest/gtest.h>

#include <string>

namespace mirvo {
namespace {

struct EscapeCase {
  std::u16string text;
  std::string json;
};

TEST(ListingFormatJson, EscapesAsJsonAndKeepsLoneSurrogates) {
  const EscapeCase cases[] = {
      {u"plain", "plain"},
      {u"\"quoted\" \\ /", "\\\"quoted\\\" \\\\ /"},
      {u"\b\f\n\r\t", "\\b\\f\\n\\r\\t"},
      {std::u16string(u"\0\x01\x1f\x7f", 4), "\\u0000\\u0001\\u001f\x7f"},
      {u"caf\u00E9 \u20AC", "caf\xC3\xA9 \xE2\x82\xAC"},
      {u"\U0001F600", "\xF0\x9F\x98\x80"},
      {u"a\xD800" u"b", "a\\ud800b"},
      {u"\xDC00\xD800", "\\udc00\\ud800"},
      {u"end\xD83D", "end\\ud83d"},
  };
  for (const EscapeCase& c : cases) {
    std::string out;
    AppendJsonString(c.text, out);
    EXPECT_EQ(out, c.json);
  }
}

TEST(ListingFormatHtml, EscapesMarkupAndReplacesNul) {
  std::string out;
  AppendHtmlText(std::u16string(u"<a href='x'>&\"\0</a>", 19), out);
  EXPECT_EQ(out, "&lt;a href=&#39;x&#39;&gt;&amp;&quot;\xEF\xBF\xBD&lt;/a&gt;");
}

TEST(ListingCollector, SplitsAtLineFeedsMergesStylesAndDropsEmptyRuns) {
  using Kind = ChangeKind;
  using Style = RunStyle;
  ListingCollector collector;
  collector.BeginLine(Kind::Added);
  collector.Append(u"stale\n", Style::Unchanged);
  collector.Clear();
  collector.BeginLine(Kind::Changed);
  collector.Append(u"int", Style::Unchanged);
  collector.Append(u" ", Style::Unchanged);
  collector.Append(u"", Style::Added);
  collector.Append(u"x", Style::Added);
  collector.Append(u"y", Style::Deleted);
  collector.Append(u"\n", Style::Unchanged);
  collector.BeginLine(Kind::Unchanged);
  collector.Append(u"", Style::Unchanged);
  collector.Append(u"\n", Style::Unchanged);
  // Text after a line feed in one run is a line of the same kind.
  collector.BeginLine(Kind::Deleted);
  collector.Append(u"a\nb", Style::Deleted);
  const ListingDocument document = collector.TakeDocument();
  ASSERT_EQ(document.lines.size(), 4u);
  EXPECT_EQ(FormatListing(ListingFormat::Text, document, u"", u""),
            "~ int {+x+}[-y-]\n  \n- a\n- b\n");
}

TEST(ListingFormat, KnowsTheFourNames) {
  ListingFormat format = ListingFormat::Text;
  EXPECT_TRUE(ParseListingFormat("json", format));
  EXPECT_EQ(format, ListingFormat::Json);
  EXPECT_TRUE(ParseListingFormat("html", format));
  EXPECT_EQ(format, ListingFormat::Html);
  EXPECT_TRUE(ParseListingFormat("ansi", format));
  EXPECT_EQ(format, ListingFormat::Ansi);
  EXPECT_TRUE(ParseListingFormat("text", format));
  EXPECT_EQ(format, ListingFormat::Text);
  EXPECT_FALSE(ParseListingFormat("JSON", format));
  EXPECT_FALSE(ParseListingFormat("", format));
}

} // namespace
} // namespace mirvo
