// The console program's formats on listings gathered in-process.

#include "app/ListingDocument.h"
#include "app/ListingFormat.h"
#include "app/ListingFormatHtml.h"
#include "app/ListingFormatJson.h"
#include "app/MirvoDiffCommand.h"
#include "tests/support/TempFiles.h"

#include <gtest/gtest.h>

#include <string>

namespace mirvo {
namespace {

struct EscapeCase {
  std::u16string text;
  std::string json;
};

// Only a surrogate without its partner is escaped: U+1F600 is a pair and becomes its four UTF-8
// bytes, while a low surrogate followed by a high one is no pair, so each is escaped by itself.
// The case of control characters gives its length, 4, because its leading NUL would otherwise end
// the string at once. 0x7F stays as it is, since JSON asks for escapes only below 0x20.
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
  // The count of 19 takes in the NUL and the four characters after it, so it has to change with
  // the literal. The NUL comes out as EF BF BD, the UTF-8 form of U+FFFD.
  AppendHtmlText(std::u16string(u"<a href='x'>&\"\0</a>", 19), out);
  EXPECT_EQ(out, "&lt;a href=&#39;x&#39;&gt;&amp;&quot;\xEF\xBF\xBD&lt;/a&gt;");
}

// A line feed right after another leaves an empty line, and one call with "a\nb" makes two lines,
// the last of them without a line feed of its own.
TEST(ListingCollector, SplitsAtLineFeedsMergesStylesAndDropsEmptyRuns) {
  ListingCollector collector;
  collector.Append(u"stale\n", 0, false, false);
  collector.Clear();
  collector.Append(u"int", 1, false, false);
  collector.Append(u" ", 1, false, false);
  collector.Append(u"", 2, true, false);
  collector.Append(u"x", 2, true, false);
  collector.Append(u"y", 3, false, true);
  collector.Append(u"\n", 1, false, false);
  collector.Append(u"", 1, false, false);
  collector.Append(u"\n", 1, false, false);
  collector.Append(u"a\nb", 2, true, true);
  using enum ChangeKind;
  // The kinds go with the lines by position, one for each of the four.
  const ListingDocument document = collector.TakeDocument({Changed, Unchanged, Deleted, Deleted});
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
  // The value before this call is Ansi, so Text here can't be left over from the start.
  EXPECT_TRUE(ParseListingFormat("text", format));
  EXPECT_EQ(format, ListingFormat::Text);
  EXPECT_FALSE(ParseListingFormat("JSON", format));
  EXPECT_FALSE(ParseListingFormat("", format));
}

TEST(RunMirvoDiff, TheDefaultFormatIsAnsiOnATerminalAndTextElsewhere) {
  test::TempFolder folder;
  const std::u16string oldPath = folder.Write("old.txt", "same\n");
  const std::u16string newPath = folder.Write("new.txt", "same\nadded\n");
  // No --format is given, so the second argument alone decides between the two outputs.
  const MirvoDiffResult terminal = RunMirvoDiff({oldPath, newPath}, true);
  EXPECT_EQ(terminal.output, "\x1b[90msame\x1b[0m\n\x1b[1;34madded\x1b[0m\n");
  EXPECT_EQ(terminal.status, 1);
  EXPECT_EQ(RunMirvoDiff({oldPath, newPath}, false).output, "  same\n+ added\n");
}

TEST(RunMirvoDiff, HelpGoesToTheOutputWithStatusZero) {
  const MirvoDiffResult help = RunMirvoDiff({u"--help"}, false);
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.output.starts_with("usage: mirvo-diff [--format=FORMAT] OLD NEW\n"));
  EXPECT_EQ(help.error, "");
}

} // namespace
} // namespace mirvo
