// The rows the RTF listing breaks long lines into, and the mapping between the control's rows
// and positions and the listing's lines and positions, against a plain model of the control's
// document built character by character.

#include "view/ListingRows.h"
#include "view/RtfListing.h"

#include "text/CodeUnits.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace mirvo {
namespace {

constexpr std::size_t rowLength = ListingRows::rowLength;
constexpr char16_t mark = ListingRows::continuationMark;

// The control's document for lines, as the rows are meant to be: a row ends after rowLength
// characters when the line goes on (not between the halves of a surrogate pair), and after a
// carriage return; every line ends with a paragraph mark. For each control character, its
// listing position, and for each row its listing line.
struct Model {
  std::u16string control;                    // paragraph marks as '\r'
  std::u16string listing;                    // the same without the continuation marks
  std::vector<std::size_t> listingPositions; // of each control character (a mark: the next)
  std::vector<std::size_t> controlPositions; // of each listing character
  std::vector<std::size_t> lineOfRow;
  std::vector<std::size_t> firstRow; // of each line
};

Model ModelOf(const std::vector<std::u16string>& lines) {
  Model model;
  auto put = [&model](char16_t c) {
    model.controlPositions.push_back(model.control.size());
    model.listingPositions.push_back(model.listing.size());
    model.control += c;
    model.listing += c;
  };
  for (std::size_t line = 0; line < lines.size(); ++line) {
    const std::u16string& text = lines[line];
    model.firstRow.push_back(model.lineOfRow.size());
    model.lineOfRow.push_back(line);
    std::size_t fill = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const bool pairHalf = i > 0 && IsHighSurrogate(text[i - 1]) && IsLowSurrogate(text[i]);
      if (fill >= rowLength && !pairHalf) {
        for (int k = 0; k < 2; ++k) { // the mark and its paragraph mark
          model.listingPositions.push_back(model.listing.size());
          model.control += k == 0 ? mark : u'\r';
        }
        model.lineOfRow.push_back(line);
        fill = 0;
      }
      // A carriage return alone is shown as its symbol, in its row.
      put(text[i] == u'\r' ? u'\u240D' : text[i]);
      ++fill;
    }
    put(u'\r');
  }
  return model;
}

RtfListing ListingOf(const std::vector<std::u16string>& lines) {
  RtfListing listing(u"Courier New", 22);
  for (const std::u16string& line : lines) {
    listing.BeginLine(ChangeKind::Unchanged);
    listing.Append(line, RunStyle::Unchanged);
    listing.EndLine();
  }
  return listing;
}

// Letters, with a fixed random start.
std::u16string Letters(std::size_t count, std::uint32_t start) {
  std::u16string text;
  std::uint32_t state = start;
  for (std::size_t i = 0; i < count; ++i) {
    state = state * 1664525u + 1013904223u;
    text += static_cast<char16_t>(u'a' + (state >> 24) % 26);
  }
  return text;
}

struct Case {
  const char* name;
  std::vector<std::u16string> lines;
};

std::vector<Case> Cases() {
  const std::u16string row = Letters(rowLength, 1);
  // A surrogate pair whose first half is the row's last allowed character.
  const std::u16string pairAtBreak = Letters(rowLength - 1, 2) + u"\U0001F600" + Letters(5, 3);
  return {
      {"short lines", {u"a", u"", u"bc"}},
      {"a line of exactly one row", {row, u"x"}},
      {"one character more", {row + u"y", u"x"}},
      {"three rows and a bit", {u"before", Letters(3 * rowLength + 7, 4), u"after"}},
      {"exactly two rows", {Letters(2 * rowLength, 5)}},
      {"a surrogate pair across the row's end", {pairAtBreak}},
      {"a carriage return alone stays in its row", {u"a\rb", u"c\r", u"\r"}},
      {"a carriage return after a full row", {row + u"\r" + row + u"z"}},
      {"two long lines apart",
       {Letters(rowLength + 1, 6), u"", u"mid", Letters(2 * rowLength + 2, 7)}},
      {"no lines", {}},
  };
}

TEST(ListingRows, TheListingIsWrittenInTheModelsRows) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    const Model model = ModelOf(c.lines);
    const RtfListing listing = ListingOf(c.lines);
    EXPECT_EQ(listing.ControlLength(), model.control.size());
    const ListingRows& rows = listing.Rows();
    EXPECT_EQ(rows.BreakCount() + c.lines.size(), model.lineOfRow.size());
    // Each mark is written once, as \uN with its fallback.
    std::size_t marks = 0;
    for (std::size_t at = listing.Body().find("\\u8594?"); at != std::string::npos;
         at = listing.Body().find("\\u8594?", at + 1))
      ++marks;
    EXPECT_EQ(2 * marks, model.control.size() - model.listing.size()) << "two characters a mark";
  }
}

TEST(ListingRows, RowsAndLinesMapBothWays) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    const Model model = ModelOf(c.lines);
    const RtfListing listing = ListingOf(c.lines);
    const ListingRows& rows = listing.Rows();
    for (std::size_t row = 0; row < model.lineOfRow.size(); ++row)
      ASSERT_EQ(rows.LineOfRow(row), model.lineOfRow[row]) << "row " << row;
    for (std::size_t line = 0; line < c.lines.size(); ++line)
      ASSERT_EQ(rows.FirstRow(line), model.firstRow[line]) << "line " << line;
    // The timing line after the listing: the row after the last, the line after the last.
    EXPECT_EQ(rows.LineOfRow(model.lineOfRow.size()), c.lines.size());
    EXPECT_EQ(rows.FirstRow(c.lines.size()), model.lineOfRow.size());
  }
}

TEST(ListingRows, PositionsMapBothWays) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    const Model model = ModelOf(c.lines);
    const RtfListing listing = ListingOf(c.lines);
    const ListingRows& rows = listing.Rows();
    for (std::size_t at = 0; at < model.control.size(); ++at)
      ASSERT_EQ(rows.ListingPosition(at), model.listingPositions[at]) << "control " << at;
    for (std::size_t at = 0; at < model.listing.size(); ++at)
      ASSERT_EQ(rows.ControlPosition(at), model.controlPositions[at]) << "listing " << at;
    // Past the listing (the timing line) both count on alike.
    const std::size_t extra = model.control.size() - model.listing.size();
    EXPECT_EQ(rows.ControlPosition(model.listing.size() + 3), model.control.size() + 3);
    EXPECT_EQ(rows.ListingPosition(model.control.size() + 3), model.listing.size() + 3);
    EXPECT_EQ(rows.ContinuationsBetween(0, model.listing.size() + 1).size(), extra / 2);
  }
}

TEST(ListingRows, ListingTextLeavesTheMarksOutOfAnyStretch) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    const Model model = ModelOf(c.lines);
    const RtfListing listing = ListingOf(c.lines);
    const ListingRows& rows = listing.Rows();
    const std::size_t size = model.control.size();
    // Stretches that begin and end anywhere, within a mark too.
    for (std::size_t from = 0; from < size; from += 1 + from / 3)
      for (std::size_t to = from; to <= size; to += 1 + (to - from) / 2) {
        const std::size_t listingFrom = model.listingPositions[from];
        const std::size_t listingTo = to < size ? model.listingPositions[to] : model.listing.size();
        ASSERT_EQ(rows.ListingText(std::u16string_view(model.control).substr(from, to - from),
                                   from),
                  model.listing.substr(listingFrom, listingTo - listingFrom))
            << from << " to " << to;
      }
  }
}

TEST(ListingRows, ContinuationsBetweenGivesTheBreaksInARange) {
  const RtfListing listing = ListingOf({u"x", Letters(3 * rowLength + 1, 8)});
  const ListingRows& rows = listing.Rows();
  // Line 1 begins at listing position 2; its rows at 2 + rowLength, 2 + 2 rowLength, ...
  const std::size_t first = 2 + rowLength;
  EXPECT_EQ(rows.ContinuationsBetween(0, first), std::vector<std::size_t>{});
  EXPECT_EQ(rows.ContinuationsBetween(first, first + 1), std::vector<std::size_t>{first});
  EXPECT_EQ(rows.ContinuationsBetween(first + 1, first + 2 * rowLength + 1),
            (std::vector<std::size_t>{first + rowLength, first + 2 * rowLength}));
}

TEST(ListingRows, ClearForgetsTheRows) {
  RtfListing listing = ListingOf({Letters(rowLength + 1, 9)});
  ASSERT_EQ(listing.Rows().BreakCount(), 1u);
  listing.Clear();
  EXPECT_TRUE(listing.Rows().Empty());
  listing.Write(u"short\n", {0, false, false});
  EXPECT_TRUE(listing.Rows().Empty());
  EXPECT_EQ(listing.Rows().FirstRow(1), 1u);
}

} // namespace
} // namespace mirvo
