#pragma once
// The limits that keep a comparison from running away on a hostile or unlucky input, in one
// place. Below them every comparison is exact; where one applies, that part of the listing
// is compared by a faster, approximate method (the listing writer says where), and every
// line and every character of both files still appears in the listing exactly once.
//
// None of the real file pairs the program is measured on comes near them: the largest need
// a tenth of each limit or less.

#include <cstdint>

namespace mirvo::limits {

// The pairing of one change block may call the similarity test this many times (about half
// a second). A larger block is shown by its line comparison's own runs: the lines before its
// first lone common line paired if that fits in the same number of calls again, the common
// lines unchanged, the rest deleted or added.
inline constexpr std::int64_t BlockPairingCalls = std::int64_t{1} << 22;

// A line pair is compared exactly while its token table (old tokens x new tokens) and its
// character table have at most this many cells (two lines of about 130 000 tokens, or of
// about 185 000 characters: a second or two). A longer pair gets the token script of the
// shortest insert and delete search instead, with adjacent deleted and inserted tokens taken
// as changed tokens, and its similarity is decided on that script's token counts alone.
inline constexpr std::int64_t LineTokenCells = std::int64_t{1} << 34;
inline constexpr std::int64_t LineCharCells = std::int64_t{1} << 35;

// That search, and the character comparison inside a changed token, may compare this many
// elements (a fraction of a second); beyond it the tokens between the common start and end
// of the lines are deleted and inserted, and a changed token is shown deleted and added.
inline constexpr std::int64_t ApproximateSearchSteps = std::int64_t{1} << 26;

} // namespace mirvo::limits

namespace mirvo {

// The limits one comparison works with: the constants above, unless a test makes them
// small enough to reach with a small input.
struct ComparisonLimits {
  std::int64_t blockPairingCalls = limits::BlockPairingCalls;
  std::int64_t lineTokenCells = limits::LineTokenCells;
  std::int64_t lineCharCells = limits::LineCharCells;
  std::int64_t approximateSearchSteps = limits::ApproximateSearchSteps;
  // The line comparison runs on at most this many threads; 0: as many as the machine runs
  // at once. The listing is the same for every number.
  unsigned threads = 0;
};

} // namespace mirvo
