// The record of the changed lines' runs and the text form of whole lines that Copy writes:
// the same bytes as mirvo-diff's text format for the same lines.

#include "view/CopiedLines.h"

#include "listing/ListingDocument.h"
#include "listing/ListingFormatText.h"
#include "listing/ListingTee.h"
#include "listing/ListingWriter.h"
#include "listing/MovedListing.h"
#include "text/LineIdMap.h"
#include "text/LoadLines.h"
#include "text/TextConversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace mirvo {
namespace {

// A listing as a document, with the record of its changed lines' runs.
struct Listing {
  ChangeKindList kinds;
  ListingDocument document;
  ChangedLineRuns runs;
};

void Write(const LineTable& oldLines, const LineTable& newLines, Listing& listing) {
  ListingCollector collector;
  ListingTee sinks(collector, listing.runs);
  listing.kinds = WriteListing(oldLines, newLines, sinks);
  listing.document = collector.TakeDocument();
  ASSERT_EQ(listing.document.lines.size(), listing.kinds.size());
}

LineTable Table(const std::vector<std::u16string>& texts, LineIdMap& idMap) {
  LineTable table;
  for (const std::u16string& text : texts)
    table.Add(text, idMap);
  return table;
}

std::u16string TextOf(const ListingLine& line) {
  std::u16string text;
  for (const StyledRun& run : line.runs)
    text += run.text;
  return text;
}

// The text format of lines first .. first + count - 1, with CR LF line ends.
std::u16string TextFormat(const ListingDocument& document, std::size_t first, std::size_t count) {
  ListingDocument part;
  part.lines.assign(document.lines.begin() + static_cast<std::ptrdiff_t>(first),
                    document.lines.begin() + static_cast<std::ptrdiff_t>(first + count));
  std::u16string text;
  for (const char16_t c : DecodeUtf8Replacing(FormatTextListing(part))) {
    if (c == u'\n')
      text += u'\r';
    text += c;
  }
  return text;
}

std::u16string Copied(const Listing& listing, std::size_t first, std::size_t count) {
  CopiedLines copied(listing.kinds, listing.runs);
  for (std::size_t line = first; line < first + count; ++line)
    copied.Add(line, TextOf(listing.document.lines[line]));
  return copied.Text();
}

void ExpectEveryStretchIsTheTextFormat(const Listing& listing) {
  const std::size_t size = listing.kinds.size();
  // Every line alone, the whole listing, and stretches of a few lines.
  for (std::size_t line = 0; line < size; ++line)
    ASSERT_EQ(Copied(listing, line, 1), TextFormat(listing.document, line, 1)) << "line " << line;
  EXPECT_EQ(Copied(listing, 0, size), TextFormat(listing.document, 0, size));
  for (std::size_t first = 0; first + 3 <= size; first += 7)
    ASSERT_EQ(Copied(listing, first, 3), TextFormat(listing.document, first, 3))
        << "from line " << first;
}

TEST(CopiedLines, EveryLineKindIsWrittenAsTheTextFormatWritesIt) {
  LineIdMap idMap;
  const LineTable newLines = Table(
      {u"int a = 1;", u"same", u"int total = count + 2;", u"added", u"tab\there", u"end"}, idMap);
  const LineTable oldLines = Table({u"int a = 0;", u"same", u"int sum = count + 1;", u"deleted",
                                    u"gone too", u"tab\there", u"end"},
                                   idMap);
  Listing listing;
  Write(oldLines, newLines, listing);
  // The pair makes lines of every kind, changed lines among them.
  for (const ChangeKind kind :
       {ChangeKind::Unchanged, ChangeKind::Added, ChangeKind::Deleted, ChangeKind::Changed})
    EXPECT_NE(std::find(listing.kinds.begin(), listing.kinds.end(), kind), listing.kinds.end())
        << static_cast<int>(kind);
  ExpectEveryStretchIsTheTextFormat(listing);
  EXPECT_EQ(Copied(listing, 0, 1), u"~ int a = [-0-]{+1+};\r\n");
}

// Every line of the listing with moves of oldLines against newLines copied, and the same lines
// as the text format writes them with --moved.
struct CopiedWithMoves {
  std::u16string text;
  std::u16string textFormat;
};
CopiedWithMoves CopyWithMoves(const LineTable& oldLines, const LineTable& newLines) {
  Listing listing;
  ListingCollector collector;
  ListingTee sinks(collector, listing.runs);
  listing.kinds = WriteMovedListing(oldLines, newLines, sinks);
  listing.document = collector.TakeDocument();
  const std::size_t size = listing.kinds.size();
  CopiedLines copied(listing.kinds, listing.runs);
  for (std::size_t line = 0; line < size; ++line)
    copied.Add(line, TextOf(listing.document.lines[line]), listing.document.lines[line].movedLine);
  return {copied.Text(), TextFormat(listing.document, 0, size)};
}

// With the moves shown, a moved line given its other end is copied as the text format writes
// it with --moved: "< " where it was, "> " where it is.
TEST(CopiedLines, MovedLinesAreWrittenAsTheTextFormatWritesThemWithMoves) {
  LineIdMap idMap;
  const LineTable newLines =
      Table({u"a", u"b", u"c", u"d", u"added", u"#define MAXTAGLOOP 2000"}, idMap);
  const LineTable oldLines = Table({u"#define MAXTAGLOOP 2000", u"a", u"b", u"c", u"d"}, idMap);
  const CopiedWithMoves copied = CopyWithMoves(oldLines, newLines);
  EXPECT_EQ(copied.text, copied.textFormat);
  EXPECT_EQ(copied.text, u"< #define MAXTAGLOOP 2000\r\n  a\r\n  b\r\n  c\r\n  d\r\n"
                         u"+ added\r\n> #define MAXTAGLOOP 2000\r\n");
}

// A line moved and edited on the way is copied inline, ">~" before it, from the text the
// control shows (its old and new text both) and the runs kept.
TEST(CopiedLines, AMovedAndEditedLineIsWrittenInline) {
  LineIdMap idMap;
  const LineTable newLines =
      Table({u"a", u"b", u"c", u"int a1 = f(b1);", u"int a2 = g(b2);", u"int a3 = f(b3);"}, idMap);
  const LineTable oldLines =
      Table({u"int a1 = f(b1);", u"int a2 = f(b2);", u"int a3 = f(b3);", u"a", u"b", u"c"}, idMap);
  const CopiedWithMoves copied = CopyWithMoves(oldLines, newLines);
  EXPECT_EQ(copied.text, copied.textFormat);
  EXPECT_EQ(copied.text, u"< int a1 = f(b1);\r\n< int a2 = f(b2);\r\n< int a3 = f(b3);\r\n"
                         u"  a\r\n  b\r\n  c\r\n> int a1 = f(b1);\r\n"
                         u">~int a2 = [-f-]{+g+}(b2);\r\n> int a3 = f(b3);\r\n");
}

TEST(CopiedLines, ARealFilePairIsWrittenAsTheTextFormatWritesIt) {
  const std::filesystem::path corpus = MIRVO_CORPUS;
  const auto oldPath = corpus / "lua-5.3.6-lvm.c";
  const auto newPath = corpus / "lua-5.4.6-lvm.c";
  if (!std::filesystem::exists(oldPath) || !std::filesystem::exists(newPath))
    GTEST_SKIP() << "no corpus at " << corpus;
  const LoadedFiles files =
      LoadFiles(PathFromNative(oldPath.string()), PathFromNative(newPath.string()));
  Listing listing;
  Write(files.oldLines, files.newLines, listing);
  ExpectEveryStretchIsTheTextFormat(listing);
}

TEST(ChangedLineRuns, KeepsLengthsAndStylesOfChangedLinesOnly) {
  using Run = ChangedLineRuns::Run;
  ChangedLineRuns runs;
  runs.BeginLine(ChangeKind::Unchanged);
  runs.Append(u"plain", RunStyle::Unchanged);
  runs.EndLine();
  runs.BeginLine(ChangeKind::Changed);
  runs.Append(u"ab", RunStyle::Unchanged);
  runs.Append(u"c", RunStyle::Deleted);
  runs.Append(u"", RunStyle::Added); // empty: left out
  runs.Append(u"de", RunStyle::Deleted);
  runs.Append(u"f", RunStyle::Added);
  runs.EndLine();
  runs.BeginLine(ChangeKind::Added);
  runs.Append(u"new", RunStyle::Added);
  runs.EndLine();
  runs.BeginLine(ChangeKind::Changed);
  runs.Append(u"x", RunStyle::Added);
  runs.EndLine();

  EXPECT_TRUE(runs.RunsOf(0).empty());
  const std::vector<Run> second(runs.RunsOf(1).begin(), runs.RunsOf(1).end());
  EXPECT_EQ(
      second,
      (std::vector<Run>{{2, RunStyle::Unchanged}, {3, RunStyle::Deleted}, {1, RunStyle::Added}}));
  EXPECT_TRUE(runs.RunsOf(2).empty());
  const std::vector<Run> fourth(runs.RunsOf(3).begin(), runs.RunsOf(3).end());
  EXPECT_EQ(fourth, (std::vector<Run>{{1, RunStyle::Added}}));
  EXPECT_TRUE(runs.RunsOf(4).empty());

  runs.Clear();
  runs.BeginLine(ChangeKind::Changed);
  runs.Append(u"y", RunStyle::Deleted);
  EXPECT_EQ(runs.RunsOf(0).size(), 1u);
  EXPECT_TRUE(runs.RunsOf(1).empty());
}

TEST(ChangedLineRuns, AShownTextOfAnotherLengthIsCutAtTheRecordedRunsAsFarAsItGoes) {
  ChangedLineRuns runs;
  runs.BeginLine(ChangeKind::Changed);
  runs.Append(u"ab", RunStyle::Deleted);
  runs.Append(u"cd", RunStyle::Added);
  runs.EndLine();
  const ChangeKindList kinds = {ChangeKind::Changed};
  struct Case {
    std::u16string shown;
    std::u16string copied;
  };
  const Case cases[] = {
      {u"abcd", u"~ [-ab-]{+cd+}\r\n"},
      {u"abcdef", u"~ [-ab-]{+cd+}ef\r\n"}, // longer: the rest unchanged
      {u"abc", u"~ [-ab-]{+c+}\r\n"},       // shorter: the runs end with it
      {u"", u"~ \r\n"},
  };
  for (const Case& c : cases) {
    CopiedLines copied(kinds, runs);
    copied.Add(0, c.shown);
    EXPECT_EQ(copied.Text(), c.copied) << Utf16ToUtf8(c.shown);
  }
}

} // namespace
} // namespace mirvo
