#pragma once
// A part of the listing that was compared by a faster, approximate method because its exact
// comparison would have passed one of the limits of listing/ComparisonLimits.h.

#include <cstdint>
#include <string>
#include <vector>

namespace mirvo {

struct ApproximateComparison {
  enum class Reason {
    LargeBlock, // the change block had too many line pairs to pair every line
    LongLines,  // a line pair of the block was too long to compare exactly
    LineSearch, // the lines differed too much to find the fewest deleted and added lines
  };
  Reason reason = Reason::LargeBlock;
  // The block's lines, from 0; a count is at least 1.
  std::int32_t oldFirst = 0, oldCount = 0;
  std::int32_t newFirst = 0, newCount = 0;

  friend bool operator==(const ApproximateComparison&, const ApproximateComparison&) = default;
};

using ApproximationList = std::vector<ApproximateComparison>;

// One sentence for the user, lines counted from 1: "old lines 21-4020 and new lines 21-4020
// were compared approximately: too many line pairs to pair every line".
std::string DescribeApproximation(const ApproximateComparison& approximation);

// The window's message: a first line, then one line per approximation, at most maxShown of
// them, and how many more there are.
std::string DescribeApproximations(const ApproximationList& approximations, std::size_t maxShown);

} // namespace mirvo
