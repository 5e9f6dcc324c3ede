#pragma once
// What two files differ in when their texts compare the same, line for line.

#include "text/Line.h"

#include <string>
#include <vector>

namespace mirvo {

// For two loaded files whose lines are pairwise equal up to spacing (a listing without a
// change): what their bytes still differ in, as phrases: "spacing", "line ends", "the final
// line feed", "the signature", "the encoding", "the end-of-file mark". Empty when the files
// hold the same bytes.
std::vector<std::string> FormDifferences(const LineTable& oldLines, const LineTable& newLines);

// "the files differ only in line ends and spacing", or "" when there is no difference.
std::string DescribeFormDifferences(const std::vector<std::string>& differences);

} // namespace mirvo
