// The changes of a listing with their context, in hunks with the line numbers of both files.

#include "listing/ListingHunks.h"

#include "listing/ListingFormatText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace mirvo {
namespace {

// A document of one line per character: '.' unchanged, '+' added, '-' deleted, '~' changed;
// each line's text is its number in the listing, in the style of its kind.
ListingDocument DocumentOf(std::string_view kinds) {
  ListingDocument document;
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    ListingLine line;
    const std::u16string text = u"line " + std::u16string(1, static_cast<char16_t>(u'0' + i % 10));
    switch (kinds[i]) {
    case '+':
      line.kind = ChangeKind::Added;
      line.runs = {{RunStyle::Added, text}};
      break;
    case '-':
      line.kind = ChangeKind::Deleted;
      line.runs = {{RunStyle::Deleted, text}};
      break;
    case '~':
      line.kind = ChangeKind::Changed;
      line.runs = {{RunStyle::Unchanged, text}, {RunStyle::Added, u"!"}};
      break;
    // The kind is left as ListingLine sets it, and the tests count on that being Unchanged; a
    // stray character ends up here too.
    default: line.runs = {{RunStyle::Unchanged, text}}; break;
    }
    document.lines.push_back(line);
  }
  return document;
}

struct ExpectedHunk {
  std::size_t firstLine, lineCount;
  std::string header;
};

struct HunkCase {
  const char* name;
  std::string_view kinds;
  std::size_t context;
  std::vector<ExpectedHunk> hunks;
};

TEST(FindHunks, KeepsTheContextAroundEachChangeAndNumbersBothFiles) {
  constexpr std::size_t huge = std::numeric_limits<std::size_t>::max();
  // Two changes share a hunk when at most 2 * context unchanged lines lie between them: with
  // context 1, a gap of 2 merges and a gap of 3 splits. A side that has no lines in the hunk gives
  // the number of lines before it, so an addition after two lines reads -2,0.
  const HunkCase cases[] = {
      {"an empty listing", "", 3, {}},
      {"no change at all", ".....", 3, {}},
      {"a change at the start", "~....", 1, {{0, 2, "@@ -1,2 +1,2 @@"}}},
      {"a change at the end", "....-", 2, {{2, 3, "@@ -3,3 +3,2 @@"}}},
      {"only an addition, at the start", "+", 0, {{0, 1, "@@ -0,0 +1,1 @@"}}},
      {"an addition between lines, no context", "..+..", 0, {{2, 1, "@@ -2,0 +3,1 @@"}}},
      {"a deletion between lines, no context", "..-..", 0, {{2, 1, "@@ -3,1 +2,0 @@"}}},
      {"contexts that touch merge", ".-..+.", 1, {{0, 6, "@@ -1,5 +1,5 @@"}}},
      {"contexts that overlap merge", ".-.+..", 2, {{0, 6, "@@ -1,5 +1,5 @@"}}},
      {"contexts a line apart stay two hunks",
       ".-...+.",
       1,
       {{0, 3, "@@ -1,3 +1,2 @@"}, {4, 3, "@@ -5,2 +4,3 @@"}}},
      {"no context: adjacent changes merge", ".-+.", 0, {{1, 2, "@@ -2,1 +2,1 @@"}}},
      {"no context: one line between splits",
       ".-.+.",
       0,
       {{1, 1, "@@ -2,1 +1,0 @@"}, {3, 1, "@@ -3,0 +3,1 @@"}}},
      {"changed lines take a line of each file", "..~~..", 1, {{1, 4, "@@ -2,4 +2,4 @@"}}},
      {"changes at both ends", "-....+", 1, {{0, 2, "@@ -1,2 +1,1 @@"}, {4, 2, "@@ -5,1 +4,2 @@"}}},
      {"a context longer than the listing", "..-..+..", 100, {{0, 8, "@@ -1,7 +1,7 @@"}}},
      {"the largest context", ".-.", huge, {{0, 3, "@@ -1,3 +1,2 @@"}}},
      {"nothing but changes", "+++", 0, {{0, 3, "@@ -0,0 +1,3 @@"}}},
      {"three changes, the last too far for the second",
       "-.+.....~",
       1,
       {{0, 4, "@@ -1,3 +1,3 @@"}, {7, 2, "@@ -7,2 +7,2 @@"}}},
  };
  for (const HunkCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<ListingHunk> hunks = FindHunks(DocumentOf(c.kinds), c.context);
    // The loop indexes both vectors, so a wrong count has to stop the test here.
    ASSERT_EQ(hunks.size(), c.hunks.size());
    for (std::size_t i = 0; i < hunks.size(); ++i) {
      EXPECT_EQ(hunks[i].firstLine, c.hunks[i].firstLine) << "hunk " << i;
      EXPECT_EQ(hunks[i].lineCount, c.hunks[i].lineCount) << "hunk " << i;
      EXPECT_EQ(HunkHeader(hunks[i]), c.hunks[i].header) << "hunk " << i;
    }
  }
}

TEST(FormatHunks, WritesEachHunkAfterItsHeaderInTextAndAnsi) {
  const ListingDocument document = DocumentOf(".-....~.");
  ASSERT_EQ(FindHunks(document, 1).size(), 2u);
  EXPECT_EQ(FormatHunks(document, 1, false), "@@ -1,3 +1,2 @@\n"
                                             "  line 0\n"
                                             "- line 1\n"
                                             "  line 2\n"
                                             "@@ -6,3 +5,3 @@\n"
                                             "  line 5\n"
                                             "~ line 6{+!+}\n"
                                             "  line 7\n");
  // In ANSI the lines carry no kind mark; the style of each run alone shows what changed.
  EXPECT_EQ(FormatHunks(document, 1, true), "\x1b[36m@@ -1,3 +1,2 @@\x1b[0m\n"
                                            "\x1b[90mline 0\x1b[0m\n"
                                            "\x1b[9;31mline 1\x1b[0m\n"
                                            "\x1b[90mline 2\x1b[0m\n"
                                            "\x1b[36m@@ -6,3 +5,3 @@\x1b[0m\n"
                                            "\x1b[90mline 5\x1b[0m\n"
                                            "\x1b[90mline 6\x1b[0m\x1b[1;34m!\x1b[0m\n"
                                            "\x1b[90mline 7\x1b[0m\n");
  EXPECT_EQ(FormatHunks(DocumentOf("...."), 1, false), "");
}

TEST(FormatHunks, ShowsControlCharactersOnATerminalAsTheTextFormatDoes) {
  ListingDocument document;
  document.lines.push_back({ChangeKind::Added, {{RunStyle::Added, u"a\x1b[2Jb"}}});
  ASSERT_EQ(FindHunks(document, 3).size(), 1u);
  // The escape byte becomes ^[, so the [2J after it prints as plain text instead of clearing the
  // screen.
  EXPECT_EQ(FormatHunks(document, 3, false, true), "@@ -0,0 +1,1 @@\n+ a^[[2Jb\n");
  EXPECT_EQ(FormatHunks(document, 3, false, false), "@@ -0,0 +1,1 @@\n+ a\x1b[2Jb\n");
}

// The hunks found with the whole listing at hand: each starts context lines before its first
// changed line and takes every later changed line no more than 2 * context unchanged lines
// after the one before.
std::vector<ListingHunk> StraightforwardHunks(std::string_view kinds, std::size_t context) {
  std::vector<ListingHunk> hunks;
  const std::size_t size = kinds.size();
  std::size_t next = 0;
  while (true) {
    const std::size_t first = kinds.find_first_not_of('.', next);
    if (first == std::string_view::npos)
      break;
    std::size_t last = first;
    std::size_t scan = first + 1;
    for (; scan < size; ++scan) {
      if (kinds[scan] == '.')
        continue;
      // scan - last - 1 is the number of unchanged lines between two changes. Up to 2 * context of
      // them are covered by the context after one and before the other; one more leaves a line in
      // neither, and a new hunk begins.
      if (scan - last - 1 > 2 * context)
        break;
      last = scan;
    }
    ListingHunk hunk;
    // Unsigned subtraction would wrap when the change lies nearer the start than context lines.
    hunk.firstLine = first > context ? first - context : 0;
    const std::size_t end = std::min(size, last + 1 + context);
    hunk.lineCount = end - hunk.firstLine;
    std::size_t oldBefore = 0;
    std::size_t newBefore = 0;
    for (std::size_t i = 0; i < end; ++i) {
      const bool old = kinds[i] != '+';
      const bool added = kinds[i] != '-';
      if (i < hunk.firstLine) {
        oldBefore += old;
        newBefore += added;
      } else {
        hunk.oldCount += old;
        hunk.newCount += added;
      }
    }
    hunk.oldStart = hunk.oldCount == 0 ? oldBefore : oldBefore + 1;
    hunk.newStart = hunk.newCount == 0 ? newBefore : newBefore + 1;
    hunks.push_back(hunk);
    // scan is the change that was too far away, or size when none was left; searching from size
    // finds nothing and ends the loop.
    next = scan;
  }
  return hunks;
}

TEST(HunkListingSink, FindsTheHunksOfTheWholeListingOnRandomListings) {
  std::mt19937 random(20261226); // a fixed random start: the same listings on every run
  for (int round = 0; round < 2000; ++round) {
    std::string kinds(random() % 40, '.');
    // Mostly unchanged lines, so that the gaps between changes vary around the context.
    for (char& kind : kinds)
      kind = ".......-+~"[random() % 10];
    const std::size_t context = random() % 5;
    SCOPED_TRACE(kinds + " with context " + std::to_string(context));
    const ListingDocument document = DocumentOf(kinds);
    const std::vector<ListingHunk> expected = StraightforwardHunks(kinds, context);
    ASSERT_EQ(FindHunks(document, context), expected);
    // The bytes: each hunk's header and its lines in the text format.
    std::string bytes;
    for (const ListingHunk& hunk : expected) {
      ListingDocument lines;
      lines.lines.assign(document.lines.begin() + static_cast<std::ptrdiff_t>(hunk.firstLine),
                         document.lines.begin() +
                             static_cast<std::ptrdiff_t>(hunk.firstLine + hunk.lineCount));
      bytes += HunkHeader(hunk) + "\n" + FormatTextListing(lines);
    }
    EXPECT_EQ(FormatHunks(document, context, false), bytes);
  }
}

TEST(HunkListingSink, HandsOnWhatItWroteWhenLinesEnd) {
  // Two hunks far apart: the first is handed on while the listing goes on.
  const ListingDocument document = DocumentOf("-..........+");
  std::string output;
  std::string drained;
  HunkListingSink sink(output, 1, false);
  sink.DrainEvery(1, [&](std::string& piece) {
    drained += piece;
    piece.clear();
  });
  ReplayListing(document, sink);
  // The first hunk could go out once the gap was too long for another change to join it. The
  // second cannot yet: the listing ends on its change, and the header, which comes first, needs
  // line counts that a further line would alter.
  EXPECT_EQ(drained, "@@ -1,2 +1,1 @@\n- line 0\n  line 1\n");
  EXPECT_EQ(output, "");
  sink.Finish();
  EXPECT_EQ(drained + output, FormatHunks(document, 1, false));
}

} // namespace
} // namespace mirvo
