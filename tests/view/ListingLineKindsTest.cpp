#include "view/ListingLineKinds.h"

#include "listing/ListingChanges.h"
#include "tests/support/Kinds.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <vector>

namespace mirvo {
namespace {

using test::Kinds;

constexpr std::optional<std::size_t> none = std::nullopt;

TEST(ListingLineKinds, EachLineHasItsOldAndNewNumberAndItsChange) {
  ListingLineKinds kinds;
  // Deleted lines and the added lines after them are two changes; a changed line between
  // them a third.
  kinds = Kinds({0, 2, 2, 1, 0, 3, 3, 0, 2, 3, 1, 0});
  const ListingPosition expected[] = {
      {1, 1, none}, {2, none, 1}, {3, none, 1}, {none, 2, 2}, {4, 3, none}, {5, 4, 3},
      {6, 5, 3},    {7, 6, none}, {8, none, 4}, {9, 7, 5},    {none, 8, 6}, {10, 9, none},
  };
  ASSERT_EQ(kinds.size(), std::size(expected));
  EXPECT_EQ(kinds.ChangeCount(), 6u);
  for (std::size_t line = 0; line < kinds.size(); ++line)
    EXPECT_EQ(kinds.PositionOf(line), expected[line]) << "line " << line;
  EXPECT_EQ(kinds.PositionOf(kinds.size()), std::nullopt);
}

TEST(ListingLineKinds, AnEmptyListingHasNoLineAndNoChange) {
  ListingLineKinds kinds;
  EXPECT_EQ(kinds.ChangeCount(), 0u);
  EXPECT_EQ(kinds.PositionOf(0), std::nullopt);
  kinds = Kinds({1, 1});
  EXPECT_EQ(kinds.ChangeCount(), 1u);
  kinds.clear();
  EXPECT_TRUE(kinds.empty());
  EXPECT_EQ(kinds.ChangeCount(), 0u);
  EXPECT_EQ(kinds.PositionOf(0), std::nullopt);
}

// A long listing, across many of the counts kept: every line's place against one walk over
// the changes that listing/ListingChanges.h finds.
TEST(ListingLineKinds, PlacesAgreeWithTheChangesOfTheWholeListing) {
  std::mt19937 random(20240607); // a fixed start: the same listing on every run
  ChangeKindList list;
  while (list.size() < 5000) {
    const auto kind = static_cast<ChangeKind>(random() % 4);
    list.insert(list.end(), 1 + random() % (kind == ChangeKind::Unchanged ? 40 : 6), kind);
  }
  ListingLineKinds kinds;
  kinds = list;
  ASSERT_EQ(kinds, list);
  const std::vector<ListingChange> changes = FindChanges(list);
  EXPECT_EQ(kinds.ChangeCount(), changes.size());

  std::vector<std::optional<std::size_t>> changeOf(list.size());
  for (std::size_t i = 0; i < changes.size(); ++i)
    for (std::size_t line = changes[i].firstLine;
         line < changes[i].firstLine + changes[i].lineCount; ++line)
      changeOf[line] = i + 1;
  std::size_t oldLines = 0, newLines = 0;
  for (std::size_t line = 0; line < list.size(); ++line) {
    const bool inOld = list[line] != ChangeKind::Added;
    const bool inNew = list[line] != ChangeKind::Deleted;
    oldLines += inOld ? 1 : 0;
    newLines += inNew ? 1 : 0;
    const ListingPosition expected{inOld ? std::optional(oldLines) : none,
                                   inNew ? std::optional(newLines) : none, changeOf[line]};
    ASSERT_EQ(kinds.PositionOf(line), expected) << "line " << line;
  }
}

// The way back: the listing line of each line of either file, across the counts kept, is the
// line whose place names it.
TEST(ListingLineKinds, FindsTheListingLineOfEveryLineOfEitherFile) {
  std::mt19937 random(20261226); // a fixed start: the same listing on every run
  ChangeKindList list;
  while (list.size() < 3000) {
    const auto kind = static_cast<ChangeKind>(random() % 4);
    list.insert(list.end(), 1 + random() % 300, kind);
  }
  ListingLineKinds kinds;
  kinds = list;
  std::size_t oldLines = 0, newLines = 0;
  for (std::size_t line = 0; line < kinds.size(); ++line) {
    const std::optional<ListingPosition> position = kinds.PositionOf(line);
    ASSERT_TRUE(position);
    if (position->oldLine) {
      ++oldLines;
      ASSERT_EQ(kinds.LineOfOld(*position->oldLine), line) << "old " << *position->oldLine;
    }
    if (position->newLine) {
      ++newLines;
      ASSERT_EQ(kinds.LineOfNew(*position->newLine), line) << "new " << *position->newLine;
    }
  }
  for (const std::size_t past : {std::size_t{0}, oldLines + 1})
    EXPECT_EQ(kinds.LineOfOld(past), std::nullopt) << past;
  for (const std::size_t past : {std::size_t{0}, newLines + 1})
    EXPECT_EQ(kinds.LineOfNew(past), std::nullopt) << past;
  EXPECT_EQ(ListingLineKinds().LineOfOld(1), std::nullopt);
}

} // namespace
} // namespace mirvo
