// The console program's formats on listings gathered in-process.

#include "listing/ListingDocument.h"
#include "listing/ListingFormat.h"
#include "listing/ListingFormatHtml.h"
#include "listing/ListingFormatJson.h"

#include <gtest/gtest.h>

#include <random>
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

TEST(ListingCollector, GathersLinesMergesStylesAndDropsEmptyRuns) {
  using Kind = ChangeKind;
  using Style = RunStyle;
  ListingCollector collector;
  collector.BeginLine(Kind::Added);
  collector.Append(u"stale", Style::Unchanged);
  collector.EndLine();
  collector.Clear();
  collector.BeginLine(Kind::Changed);
  collector.Append(u"int", Style::Unchanged);
  collector.Append(u" ", Style::Unchanged);
  collector.Append(u"", Style::Added);
  collector.Append(u"x", Style::Added);
  collector.Append(u"y", Style::Deleted);
  collector.EndLine();
  collector.BeginLine(Kind::Unchanged);
  collector.Append(u"", Style::Unchanged);
  collector.EndLine();
  // A line begun and not ended is kept when it has text.
  collector.BeginLine(Kind::Deleted);
  collector.Append(u"a", Style::Deleted);
  const ListingDocument document = collector.TakeDocument();
  ASSERT_EQ(document.lines.size(), 3u);
  EXPECT_EQ(FormatListing(ListingFormat::Text, document, u"", u""), "~ int {+x+}[-y-]\n  \n- a\n");
}

TEST(JsonListingSink, WritesWhatTheCollectedDocumentGives) {
  // Random appends: line ends, empty runs, styles that repeat, and surrogate pairs split
  // between two appends, which the collector joins before escaping.
  const std::u16string pieces[] = {u"a", u"\n", u"", u"x", u"\"\\", u"\xD83D",
                                   u"\xDE00", u"\t", u"\u00e9", u"\0"};
  std::mt19937 random(7);
  for (int round = 0; round < 500; ++round) {
    ListingCollector collector;
    std::string streamed;
    JsonListingSink json(streamed);
    const int appends = static_cast<int>(random() % 12);
    bool lineStart = true; // every line begins with its kind
    for (int i = 0; i < appends; ++i) {
      if (lineStart) {
        const auto kind = static_cast<ChangeKind>(random() % 4);
        collector.BeginLine(kind);
        json.BeginLine(kind);
      }
      const std::u16string& text = pieces[random() % std::size(pieces)];
      const auto style = static_cast<RunStyle>(random() % 3);
      lineStart = text == u"\n"; // stands for the line's end
      if (lineStart) {
        collector.EndLine();
        json.EndLine();
      } else {
        collector.Append(text, style);
        json.Append(text, style);
      }
    }
    json.Finish();
    EXPECT_EQ(streamed, FormatJsonListing(collector.TakeDocument())) << "round " << round;
  }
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
