/*
 * Checks the two texts of a status line against tables of listing positions: which change the line
 * belongs to, and its numbers in the old and new file. The texts depend on which of a position's
 * optional numbers are set, so the cases go through those combinations.
 */
#include "view/StatusLineText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace mirvo {
namespace {

constexpr std::optional<std::size_t> none = std::nullopt;

// Narrows unit by unit without encoding, which is enough for the ASCII texts expected here.
std::string Utf8(const std::u16string& text) { return {text.begin(), text.end()}; }

TEST(StatusLineText, SaysWhichChangeOfHowMany) {
  struct Case {
    std::optional<ListingPosition> position;
    std::size_t changeCount;
    const char* text;
  };
  // A position with a change number gives that change's place among all; without one, or without a
  // position, the total is given, with its own wording for one and for none.
  const Case cases[] = {
      {ListingPosition{4, none, 3}, 26, "Change 3 of 26"},
      {ListingPosition{none, 1, 1}, 1, "Change 1 of 1"},
      {ListingPosition{4, 5, none}, 26, "26 changes"},
      {ListingPosition{4, 5, none}, 1, "1 change"},
      {std::nullopt, 26, "26 changes"}, // the timing line
      {ListingPosition{4, 5, none}, 0, "No changes"},
      {std::nullopt, 0, "No changes"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Utf8(ChangeStatusText(c.position, c.changeCount)), c.text);
}

TEST(StatusLineText, GivesBothLineNumbersOrWhichSideHasNone) {
  struct Case {
    std::optional<ListingPosition> position;
    const char* text;
  };
  const Case cases[] = {
      {ListingPosition{12, 14, none}, "Old 12, new 14"}, // unchanged
      {ListingPosition{12, 14, 2}, "Old 12, new 14"},    // changed
      {ListingPosition{none, 14, 2}, "Added, new 14"},   // only in the new file
      {ListingPosition{12, none, 2}, "Old 12, deleted"}, // only in the old file
      {ListingPosition{1234567, 1, 1}, "Old 1234567, new 1"}, {std::nullopt, ""}, // the timing line
  };
  for (const Case& c : cases)
    EXPECT_EQ(Utf8(LineStatusText(c.position)), c.text);
}

TEST(StatusLineText, AMovedLineSaysWhereItsOtherEndIs) {
  struct Case {
    std::optional<ListingPosition> position;
    std::optional<MovedLineEnd> moved;
    const char* text;
  };
  // The flag in MovedLineEnd is true when the other end is a line of the new file. Without a
  // position the text stays empty, even if a moved end is given.
  const Case cases[] = {
      {ListingPosition{none, 49, 2}, MovedLineEnd{false, 35}, "Moved from line 35, new 49"},
      {ListingPosition{35, none, 1}, MovedLineEnd{true, 49}, "Old 35, moved to line 49"},
      {ListingPosition{none, 49, 2}, std::nullopt, "Added, new 49"},
      {std::nullopt, MovedLineEnd{true, 49}, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Utf8(LineStatusText(c.position, c.moved)), c.text);
}

} // namespace
} // namespace mirvo
