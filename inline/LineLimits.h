#pragma once
// The limits that keep the comparison of one line pair from running away on very long lines.
// Below them a pair is compared exactly; where one applies, the pair is compared by a faster,
// approximate method, and every character of both lines is still shown exactly once.

#include <cstdint>

namespace mirvo::limits {

// A line pair is compared exactly while its token table (old tokens x new tokens) and its
// character table have at most this many cells (two lines of about 130 000 tokens, or of
// about 185 000 characters). Nearly equal lines are compared inside the band of diagonals
// their few edits keep to, in time growing with their length times their distance (a 100 KB
// line with 4 tokens changed: 20 ms); two unrelated lines of 177 000 characters, just under
// both limits, take about a second, most of it the token script that the ratio test needs
// there, in bands of a third of the table (tools/bench-compare's line-under-limits). A
// longer pair gets the token script of the shortest insert and delete search instead, with
// adjacent deleted and inserted tokens taken as changed tokens, and its similarity is decided
// on that script's token counts alone.
inline constexpr std::int64_t LineTokenCells = std::int64_t{1} << 34;
inline constexpr std::int64_t LineCharCells = std::int64_t{1} << 35;

// That search, and the character comparison inside a changed token, may compare this many
// elements (a fraction of a second); beyond it the tokens between the common start and end
// of the lines are deleted and inserted, and a changed token is shown deleted and added.
inline constexpr std::int64_t ApproximateSearchSteps = std::int64_t{1} << 26;

} // namespace mirvo::limits

namespace mirvo {

// The line-pair limits one comparison works with: the constants above, unless a test makes
// them small enough to reach with a small input.
struct LineLimits {
  std::int64_t lineTokenCells = limits::LineTokenCells;
  std::int64_t lineCharCells = limits::LineCharCells;
  std::int64_t approximateSearchSteps = limits::ApproximateSearchSteps;
};

} // namespace mirvo
