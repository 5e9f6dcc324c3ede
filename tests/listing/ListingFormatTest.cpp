// The console program's formats on listings gathered in-process.

#include "listing/ListingDocument.h"
#include "listing/ListingFormat.h"
#include "listing/ListingFormatAnsi.h"
#include "listing/ListingFormatHtml.h"
#include "listing/ListingFormatJson.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace mirvo {
namespace {

// Checks the listing formats byte for byte. The larger tests send the same BeginLine, Append and
// EndLine calls to a streaming sink and to a ListingCollector, then compare the streamed bytes
// with the formatted document that TakeDocument returns. A DrainEvery callback may move text on
// while the listing is being written, so the full result is the drained text followed by what is
// left after Finish.
struct EscapeCase {
  std::u16string text;
  // The expected text is the body alone: AppendJsonString adds no quotes around it.
  std::string json;
};

TEST(ListingFormatJson, EscapesAsJsonAndKeepsLoneSurrogates) {
  const EscapeCase cases[] = {
      {u"plain", "plain"},
      {u"\"quoted\" \\ /", "\\\"quoted\\\" \\\\ /"},
      {u"\b\f\n\r\t", "\\b\\f\\n\\r\\t"},
      {std::u16string(u"\0\x01\x1f\x7f", 4), "\\u0000\\u0001\\u001f\\u007f"},
      // DEL and the C1 controls too; the character after them is plain again.
      {u"\x7f\x80\x9b[2J\x9f\xa0", "\\u007f\\u0080\\u009b[2J\\u009f\xC2\xA0"},
      {u"caf\u00E9 \u20AC", "caf\xC3\xA9 \xE2\x82\xAC"},
      {u"\U0001F600", "\xF0\x9F\x98\x80"},
      {u"a\xD800"
       u"b",
       "a\\ud800b"},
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
  // The length is given because a constructor that looks for the terminator would stop at the NUL:
  // 12 units of opening tag, the &, the quote, the NUL and 4 of closing tag make 19.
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
  // Clear has to forget the finished line too, or the document would hold four lines instead of
  // three.
  collector.Clear();
  collector.BeginLine(Kind::Changed);
  collector.Append(u"int", Style::Unchanged);
  collector.Append(u" ", Style::Unchanged);
  collector.Append(u"", Style::Added);
  collector.Append(u"x", Style::Added);
  collector.Append(u"y", Style::Deleted);
  collector.EndLine();
  // A line that was ended counts even with no text: it gives the row holding just the two-space
  // mark.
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
  const std::u16string pieces[] = {u"a",      u"\n",     u"",   u"x",      u"\"\\",
                                   u"\xD83D", u"\xDE00", u"\t", u"\u00e9", u"\0"};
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
    // A round whose last piece was not the newline stops inside an open line that gets no EndLine,
    // so Finish and TakeDocument must treat that line alike.
    json.Finish();
    EXPECT_EQ(streamed, FormatJsonListing(collector.TakeDocument())) << "round " << round;
  }
}

TEST(ListingFormatSink, EveryFormatWritesInPiecesWhatTheGatheredDocumentGives) {
  // Each format is given the runs in pieces (a surrogate pair split between two of them) and
  // hands its output on after every line; what it hands on and leaves is the format of the
  // document gathered from the same calls.
  const std::u16string pieces[] = {u"a",      u"",   u"x",      u"<&\"", u"\xD83D",
                                   u"\xDE00", u"\t", u"\u00e9", u"\x1b", u"\0"};
  std::mt19937 random(11);
  for (int round = 0; round < 200; ++round) {
    ListingCollector collector;
    // The calls are recorded first, since the collector and eight sinks, four formats each with
    // and without forTerminal, must all receive the same sequence.
    std::vector<std::pair<ChangeKind, std::vector<std::pair<std::u16string, RunStyle>>>> calls;
    const int lines = static_cast<int>(random() % 6);
    for (int line = 0; line < lines; ++line) {
      calls.push_back({static_cast<ChangeKind>(random() % 4), {}});
      for (int append = static_cast<int>(random() % 5); append > 0; --append)
        calls.back().second.push_back(
            {pieces[random() % std::size(pieces)], static_cast<RunStyle>(random() % 3)});
    }
    auto give = [&](ListingSink& sink) {
      for (const auto& [kind, runs] : calls) {
        sink.BeginLine(kind);
        for (const auto& [text, style] : runs)
          sink.Append(text, style);
        sink.EndLine();
      }
    };
    give(collector);
    const ListingDocument document = collector.TakeDocument();
    for (const ListingFormat format :
         {ListingFormat::Text, ListingFormat::Ansi, ListingFormat::Json, ListingFormat::Html}) {
      for (const bool forTerminal : {false, true}) {
        std::string output;
        std::string drained;
        const std::unique_ptr<ListingFormatSink> sink =
            MakeListingFormatSink(format, output, u"old", u"new", forTerminal);
        // With a threshold of 1, whatever a line added is due to go out when it ends. The callback
        // empties the piece itself; the check that output is empty relies on that.
        sink->DrainEvery(1, [&](std::string& piece) {
          drained += piece;
          piece.clear();
        });
        give(*sink);
        // With no lines EndLine never runs, so text written outside the lines may still be waiting
        // in output.
        if (lines > 0) {
          EXPECT_EQ(output, "") << "round " << round << ": handed on after the last line";
        }
        sink->Finish();
        EXPECT_EQ(drained + output, FormatListing(format, document, u"old", u"new", forTerminal))
            << "round " << round << ", format " << static_cast<int>(format);
      }
    }
  }
}

// A long line of many runs goes out while it is written, not whole at its end, a surrogate
// pair split between two runs of one style included; the bytes are those of the line
// written at once.
TEST(JsonListingSink, HandsALongLineOnInPieces) {
  std::u16string text;
  for (int k = 0; k < 2000; ++k)
    text += k % 500 == 499 ? u"\xD83D" : k % 500 == 0 && k > 0 ? u"\xDE00" : u"token ";
  std::string output, drained;
  JsonListingSink sink(output);
  std::size_t drainsWithinTheLine = 0;
  bool lineEnded = false;
  sink.DrainEvery(256, [&](std::string& piece) {
    drained += piece;
    piece.clear();
    drainsWithinTheLine += lineEnded ? 0 : 1;
  });
  sink.BeginLine(ChangeKind::Changed);
  for (std::size_t at = 0; at < text.size(); at += 6)
    sink.Append(std::u16string_view(text).substr(at, 6),
                at % 60 == 0 ? RunStyle::Deleted : RunStyle::Unchanged);
  // Set before EndLine, so drains made by EndLine or Finish are not counted.
  lineEnded = true;
  sink.EndLine();
  sink.Finish();
  // A sink that held the line until its end would leave this count at 0.
  EXPECT_GT(drainsWithinTheLine, 10u);

  std::string whole;
  JsonListingSink atOnce(whole);
  atOnce.BeginLine(ChangeKind::Changed);
  for (std::size_t at = 0; at < text.size(); at += 6)
    atOnce.Append(std::u16string_view(text).substr(at, 6),
                  at % 60 == 0 ? RunStyle::Deleted : RunStyle::Unchanged);
  atOnce.EndLine();
  atOnce.Finish();
  EXPECT_EQ(drained + output, whole);
}

TEST(AnsiListingSink, ChoosesTheEscapesFromThePalette) {
  struct ColorCase {
    Color color;
    std::string code;
  };
  // Colours are laid out as 0x00BBGGRR: 0x00123456 gives red 0x56, green 0x34 and blue 0x12,
  // written 86;52;18. The short codes need an exact match, so 0x000000FE, one step from red, takes
  // the long 38;2 form.
  const ColorCase cases[] = {
      {0x00000000, "30"},
      {0x000000FF, "31"},
      {0x0000FF00, "32"},
      {0x0000FFFF, "33"},
      {0x00FF0000, "34"},
      {0x00FF00FF, "35"},
      {0x00FFFF00, "36"},
      {0x00FFFFFF, "37"},
      {0x00808080, "90"},
      {0x00808081, "38;2;129;128;128"},
      {0x00123456, "38;2;86;52;18"},
      {0x000000FE, "38;2;254;0;0"},
  };
  for (const ColorCase& c : cases)
    EXPECT_EQ(AnsiColorCode(c.color), c.code) << std::hex << c.color;

  ListingDocument document;
  document.lines.push_back(
      {ChangeKind::Changed,
       {{RunStyle::Unchanged, u"a"}, {RunStyle::Deleted, u"b"}, {RunStyle::Added, u"c"}}});
  // The default palette: grey, red struck through, bold blue.
  EXPECT_EQ(FormatAnsiListing(document), "\x1b[90ma\x1b[0m\x1b[9;31mb\x1b[0m\x1b[1;34mc\x1b[0m\n");
  std::string out;
  Palette palette = DefaultPalette;
  palette.unchangedColor = 0x00000000;
  // Read from the low byte up this is 96;64;32. The 9 for strike-through stays in front, as it
  // goes with the style and not the colour.
  palette.deletedColor = 0x00204060;
  palette.addedColor = 0x0000FF00;
  AnsiListingSink sink(out, palette);
  ReplayListing(document, sink);
  EXPECT_EQ(out, "\x1b[30ma\x1b[0m\x1b[9;38;2;96;64;32mb\x1b[0m\x1b[1;32mc\x1b[0m\n");
}

TEST(ListingFormat, KnowsTheFourNames) {
  // Each name is tried while format holds another value, text last, so a parse that returned true
  // without setting it would fail.
  ListingFormat format = ListingFormat::Text;
  EXPECT_TRUE(ParseListingFormat("json", format));
  EXPECT_EQ(format, ListingFormat::Json);
  EXPECT_TRUE(ParseListingFormat("html", format));
  EXPECT_EQ(format, ListingFormat::Html);
  EXPECT_TRUE(ParseListingFormat("ansi", format));
  EXPECT_EQ(format, ListingFormat::Ansi);
  EXPECT_TRUE(ParseListingFormat("text", format));
  EXPECT_EQ(format, ListingFormat::Text);
  // Matching is case-sensitive, and an empty name is refused rather than taken as a default.
  EXPECT_FALSE(ParseListingFormat("JSON", format));
  EXPECT_FALSE(ParseListingFormat("", format));
}

} // namespace
} // namespace mirvo
