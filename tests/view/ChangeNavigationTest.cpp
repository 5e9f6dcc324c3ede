/*
 * Checks the moves between changes in a list that holds one kind per listing line, where 0 is an
 * unchanged line and a stretch of equal non-zero kinds is one change. A move takes a line and
 * gives the index of its target, or nothing. The tests either chain moves, feeding each target
 * into the next one, or compare single results.
 */
#include "view/ChangeNavigation.h"

#include "tests/support/Kinds.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace mirvo {
namespace {

using test::Kinds;

// Follows one move repeatedly from a line, as the buttons do: each target becomes the
// next starting point; a move without a target stays.
template <class Move>
std::vector<long> Visit(const ChangeKindList& kinds, long from, int moves, Move move) {
  std::vector<long> lines;
  long line = from;
  for (int i = 0; i < moves; ++i) {
    // The line is recorded even when the move finds no target, so the result has one entry per
    // move and a repeated number at its end shows that the move stayed.
    if (std::optional<std::size_t> target = move(kinds, line))
      line = static_cast<long>(*target);
    lines.push_back(line);
  }
  return lines;
}

TEST(ChangeNavigation, NextPassesOverTheRestOfTheCurrentChange) {
  const ChangeKindList kinds = Kinds({0, 1, 1, 0, 2, 0, 3, 3});
  EXPECT_EQ(Visit(kinds, 0, 4, NextChangeLine), (std::vector<long>{1, 4, 6, 6}));
}

TEST(ChangeNavigation, PreviousLandsOnTheLastLineOfThePrecedingChange) {
  const ChangeKindList kinds = Kinds({0, 1, 1, 0, 2, 0, 3, 3});
  EXPECT_EQ(Visit(kinds, 6, 3, PreviousChangeLine), (std::vector<long>{4, 2, 2}));
}

// A new kind alone starts a new change; no unchanged line is needed between them.
TEST(ChangeNavigation, AdjacentChangesOfDifferentKindsAreSeparateTargets) {
  const ChangeKindList kinds = Kinds({0, 3, 2, 1, 0});
  EXPECT_EQ(Visit(kinds, 0, 3, NextChangeLine), (std::vector<long>{1, 2, 3}));
  EXPECT_EQ(Visit(kinds, 3, 3, PreviousChangeLine), (std::vector<long>{2, 1, 1}));
}

TEST(ChangeNavigation, FirstAndLastFindTheOuterChangedLines) {
  const ChangeKindList kinds = Kinds({0, 1, 1, 0, 2, 0, 3, 3});
  EXPECT_EQ(FirstChangeLine(kinds), 1u);
  EXPECT_EQ(LastChangeLine(kinds), 7u);
  // A target of 0 is a real line and differs from having no target.
  EXPECT_EQ(FirstChangeLine(Kinds({2})), 0u);
}

TEST(ChangeNavigation, NoTargetWithoutChangesOrOutsideTheListing) {
  const ChangeKindList none = Kinds({0, 0, 0});
  const ChangeKindList kinds = Kinds({0, 1, 0});
  struct Case {
    const char* name;
    std::optional<std::size_t> target;
  };
  const Case cases[] = {
      {"first of an empty list", FirstChangeLine({})},
      {"last of an empty list", LastChangeLine({})},
      {"first of unchanged lines", FirstChangeLine(none)},
      {"last of unchanged lines", LastChangeLine(none)},
      {"next in an empty list", NextChangeLine({}, 0)},
      {"next from unchanged lines", NextChangeLine(none, 0)},
      {"next from the timing line", NextChangeLine(kinds, 3)},
      {"next from the last change", NextChangeLine(kinds, 1)},
      {"previous from line 0", PreviousChangeLine(kinds, 0)},
      {"previous from the timing line", PreviousChangeLine(kinds, 3)},
      {"previous from a negative line", PreviousChangeLine(kinds, -1)},
      {"previous in an empty list", PreviousChangeLine({}, 0)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.target, std::nullopt) << c.name;
}

TEST(ChangeNavigation, NextFromANegativeLineStartsAtLineZero) {
  // Line 0 starts a change, so the move passes over it, as at start-up.
  EXPECT_EQ(NextChangeLine(Kinds({1, 1, 0, 2}), -1), 3u);
}

} // namespace
} // namespace mirvo
