#include "view/MovedLineEnds.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace mirvo {
namespace {

constexpr std::optional<std::size_t> none = std::nullopt;

TEST(MovedLineEnds, EachMovedLineHasItsOtherEndAndNoOtherLineHasOne) {
  // Old lines 3-5 moved to new lines 10-12, old line 20 to new line 2 (from 0 in the blocks,
  // from 1 in the places).
  const MovedLineEnds ends({{2, 9, 3}, {19, 1, 1}});
  struct Case {
    std::optional<ListingPosition> position;
    std::optional<MovedLineEnd> end;
  };
  const Case cases[] = {
      {ListingPosition{3, none, 1}, MovedLineEnd{true, 10}},
      {ListingPosition{5, none, 1}, MovedLineEnd{true, 12}},
      {ListingPosition{none, 11, 3}, MovedLineEnd{false, 4}},
      {ListingPosition{20, none, 4}, MovedLineEnd{true, 2}},
      {ListingPosition{none, 2, 1}, MovedLineEnd{false, 20}},
      // Deleted and added lines beside the blocks, lines of both files, no line.
      {ListingPosition{2, none, 1}, std::nullopt},
      {ListingPosition{6, none, 1}, std::nullopt},
      {ListingPosition{none, 9, 3}, std::nullopt},
      {ListingPosition{none, 13, 3}, std::nullopt},
      {ListingPosition{none, 1, 1}, std::nullopt},
      {ListingPosition{3, 10, 2}, std::nullopt},
      {std::nullopt, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ends.Of(c.position), c.end)
        << (c.position && c.position->oldLine ? *c.position->oldLine : 0) << " "
        << (c.position && c.position->newLine ? *c.position->newLine : 0);
  EXPECT_EQ(MovedLineEnds().Of(ListingPosition{3, none, 1}), std::nullopt);
}

} // namespace
} // namespace mirvo
