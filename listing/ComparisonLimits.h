#pragma once
// The limits that keep a comparison from running away on a hostile or unlucky input: those of
// the block pairing and of its line pairs (pairing/PairingLimits.h, inline/LineLimits.h), and
// the threads of the line comparison. Below the limits every comparison is exact; where one
// applies, that part of the listing is compared by a faster, approximate method (the listing
// writer says where), and every line and every character of both files still appears in the
// listing exactly once.
//
// None of the real file pairs the program is measured on comes near them: the largest need
// a tenth of each limit or less.

#include "diff/SearchLimit.h"
#include "pairing/PairingLimits.h"

#include <cstddef>
#include <cstdint>
#include <limits>

namespace mirvo::limits {

// The line search may do this much work, and LineSearchWorkPerLine more for each line of
// the two files, to find the fewest deleted and added lines (units of diff/SearchLimit.h,
// about a nanosecond of one thread each here: a second, and 16 microseconds a line). Past it,
// each level of the search that has not met splits where its forward or backward search came
// furthest, as GNU diff does without --minimal, and the lines of the outermost such levels
// are noted as compared approximately. Its search grows with the lines times the lines that
// differ, and so does GNU diff's with --minimal: the allowance for each line keeps big real
// pairs exact. Files whose lines all differ, or the same lines in another order, reach it
// from some 25 000 lines each (at 100 000 lines each in 4-5 s of one thread, where diff
// --minimal takes 26-50 s); the json pair of the benchmarks (30 000 lines, a third of them
// changed) needs 14 % of it, the same pair four times over (200 000 lines) four fifths, the
// other corpus pairs a thousandth or less (bench_line_search).
inline constexpr std::int64_t LineSearchWork = std::int64_t{1} << 30;
inline constexpr std::int64_t LineSearchWorkPerLine = std::int64_t{1} << 14;

// Every level of the line search may do this much (about a millisecond), also past the limit
// above: a level that splits by the heuristic has searched this far, so that its halves are
// far enough from its ends, and it costs no more.
inline constexpr std::int64_t LineSearchLevelWork = std::int64_t{1} << 20;

} // namespace mirvo::limits

namespace mirvo {

// The limits one comparison works with: the constants, unless a test makes them small enough
// to reach with a small input.
struct ComparisonLimits : PairingLimits {
  // The line comparison runs on at most this many threads; 0: as many as the machine runs
  // at once. The listing is the same for every number.
  unsigned threads = 0;
  // The line search's limit: lineSearch.work and lineSearchWorkPerLine for each line of the
  // two files (LineSearchLimitFor).
  SearchLimit lineSearch{limits::LineSearchWork, limits::LineSearchLevelWork};
  std::int64_t lineSearchWorkPerLine = limits::LineSearchWorkPerLine;
};

// The line search's limit for a comparison of files of lines lines together.
inline SearchLimit LineSearchLimitFor(const ComparisonLimits& limits, std::size_t lines) {
  SearchLimit limit = limits.lineSearch;
  const std::int64_t most = std::numeric_limits<std::int64_t>::max();
  const auto count = static_cast<std::int64_t>(lines);
  if (limits.lineSearchWorkPerLine > 0 && limit.work > 0 &&
      count > (most - limit.work) / limits.lineSearchWorkPerLine)
    limit.work = most;
  else
    limit.work += limits.lineSearchWorkPerLine * count;
  return limit;
}

} // namespace mirvo
