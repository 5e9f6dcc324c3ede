/*
 * Writes runs of text, each with a colour, bold and strike-out, to an RtfListing and compares the
 * RTF it builds with exact strings. The listing carries the last format from run to run, so a
 * control word appears in the body where a run differs from the one before. The header with its
 * colour table is checked apart from the body, which BodyOf cuts out. Beside the RTF, the tests
 * follow the length the text will have in the control and the parts in which a long body is handed
 * on.
 */
#include "view/RtfListing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mirvo {
namespace {

// Works for listings made with size 22: the 6 skipped are the characters of the font size and the
// space that ends it.
std::string BodyOf(const std::string& rtf) {
  // Everything after the header's font size.
  const std::size_t start = rtf.find("\\fs22 ");
  EXPECT_NE(start, std::string::npos) << rtf;
  return rtf.substr(start + 6);
}

// Colours are 0x00BBGGRR, so 0x00FF0000 is blue. The table opens with an empty entry, which makes
// the first colour \cf1; the third run finds its colour there again and adds none.
TEST(RtfListing, HeaderNamesTheFaceTheSizeAndEachColourOnce) {
  RtfListing listing(u"Courier New", 22);
  listing.Write(u"a", {0x00FF0000, true, false});
  listing.Write(u"b", {0x000000FF, false, true});
  listing.Write(u"c", {0x00FF0000, true, false});
  const std::string rtf = listing.Document();
  EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\deff0\\uc1{\\fonttbl{\\f0\\fmodern\\fcharset0 Courier New;}}"
                      "{\\colortbl ;\\red0\\green0\\blue255;\\red255\\green0\\blue0;}",
                      0),
            0u)
      << rtf;
  EXPECT_EQ(BodyOf(rtf), "\\cf1\\b a\\cf2\\b0\\strike b\\cf1\\b\\strike0 c}");
}

TEST(RtfListing, EscapesReservedCharactersLineBreaksAndEverythingOutsideAscii) {
  struct Case {
    const char* name;
    std::u16string text;
    std::string body;
  };
  const Case cases[] = {
      {"backslash and braces", u"{a\\b}", "\\{a\\\\b\\}"},
      {"line feed", u"a\nb", "a\\par\nb"},
      {"carriage return and line feed are one paragraph", u"a\r\n", "a\\par\n"},
      {"lone carriage return, shown as its symbol", u"a\rb", "a\\u9229?b"},
      {"tab", u"\ta", "\\tab a"},
      {"Latin-1", u"\u00E9", "\\u233?"},
      {"above 0x7FFF is negative", u"\uFFFD", "\\u-3?"},
      {"surrogate pair as two units", u"\U0001F600", "\\u-10179?\\u-8704?"},
      {"control character", u"\x01", "\\u1?"},
      {"delete", u"\x7F", "\\u127?"},
  };
  for (const Case& c : cases) {
    RtfListing listing(u"Courier New", 22);
    listing.Write(c.text, {0, false, false});
    EXPECT_EQ(BodyOf(listing.Document()), "\\cf1 " + c.body + "}") << c.name;
  }
}

TEST(RtfListing, WithoutASizeTheReaderKeepsItsOwn) {
  // Size 0 leaves out \fs, and \plain as well, since in RTF that word resets the font size too.
  RtfListing listing(u"Courier New", 0);
  listing.Write(u"a", {0, false, false});
  const std::string rtf = listing.Document();
  EXPECT_EQ(rtf.find("\\fs"), std::string::npos) << rtf;
  EXPECT_EQ(rtf.find("\\plain"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("\\pard\\f0 \\cf1 a}"), std::string::npos) << rtf;
}

TEST(RtfListing, APairSplitAcrossRunsIsTheCarriageReturnsSymbolAndAParagraph) {
  // A line's text that ends in a carriage return, then the line's end: the carriage return
  // is a character of the line, shown as such.
  RtfListing listing(u"Courier New", 22);
  listing.Write(u"a\r", {0, false, false});
  listing.Write(u"\n", {0, true, false});
  EXPECT_EQ(BodyOf(listing.Document()), "\\cf1 a\\u9229?\\b \\par\n}");
  EXPECT_EQ(listing.ControlLength(), 3u);
}

TEST(RtfListing, ControlLengthCountsAPairInOneRunOnce) {
  RtfListing listing(u"Courier New", 22);
  listing.Write(u"ab\r\n", {0, false, false});
  listing.Write(u"\n", {0, false, false});
  // Three for the first run (a, b and one mark for the pair) and one for the second.
  EXPECT_EQ(listing.ControlLength(), 4u);
}

TEST(RtfListing, EmptyListingIsAnEmptyDocument) {
  RtfListing listing(u"Courier New", 22);
  // A run without text leaves no trace, not even its format or colour words.
  listing.Write(u"", {0x00FF0000, true, false});
  EXPECT_EQ(BodyOf(listing.Document()), "}");
  EXPECT_EQ(listing.ControlLength(), 0u);
  EXPECT_FALSE(listing.LastRunFormat());
}

TEST(RtfListing, AColourAddedForLaterTextHasItsPlaceInTheTable) {
  RtfListing listing(u"Courier New", 22);
  listing.Write(u"a", {0x00808080, false, false});
  listing.AddColor(0x00008000);
  listing.AddColor(0x00808080); // already there: not twice
  EXPECT_NE(
      listing.Head().find("{\\colortbl ;\\red128\\green128\\blue128;\\red0\\green128\\blue0;}"),
      std::string::npos)
      << listing.Head();
}

TEST(RtfListing, ClearStartsAnEmptyListing) {
  RtfListing listing(u"Courier New", 22);
  listing.Write(u"old\n", {0x000000FF, false, true});
  listing.Clear();
  listing.Write(u"new\n", {0x00FF0000, true, false});
  // Blue is \cf1 again and no \strike0 is written, so the old colours and the old run's format are
  // gone along with the text.
  EXPECT_EQ(BodyOf(listing.Document()), "\\cf1\\b new\\par\n}");
  EXPECT_EQ(listing.ControlLength(), 4u);
}

TEST(RtfListing, HandedPartsStartSmallAndDoubleUpToTheirSize) {
  RtfListing listing(u"Courier New", 22);
  std::vector<RtfListingPart> parts;
  listing.HandPartsTo(
      1000, [&](RtfListingPart part) { parts.push_back(std::move(part)); }, 100);
  // Lines of 10 characters, 14 bytes of body each ("line text\par" and a line feed), the
  // first 5 more ("\cf1 ").
  for (int i = 0; i < 300; ++i)
    listing.Write(u"line text\n", {0x00FF0000, false, false});
  // The full parts below hold 253 lines; the last 47, 658 bytes, stay under the limit of 1000 and
  // come out only when asked for.
  parts.push_back(listing.TakePart());

  // Each part ends at the first paragraph mark past 100, 200, 400, 800, then 1000 bytes.
  const std::vector<std::size_t> lines = {7, 15, 29, 58, 72, 72};
  ASSERT_EQ(parts.size(), lines.size() + 1);
  std::size_t total = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(parts[i].first, i == 0);
    EXPECT_EQ(parts[i].controlLength, lines[i] * 10) << "part " << i;
    total += parts[i].controlLength;
  }
  EXPECT_EQ(total + parts.back().controlLength, 3000u);
}

} // namespace
} // namespace mirvo
