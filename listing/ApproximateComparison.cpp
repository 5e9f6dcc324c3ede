/*
 * Words the messages about block comparisons that were approximate. DescribeApproximations puts a
 * fixed introduction before one DescribeApproximation sentence per entry, and each sentence gets
 * both of its line ranges from LinesText.
 */
#include "listing/ApproximateComparison.h"

namespace mirvo {
namespace {

std::string LinesText(const char* side, std::int32_t first, std::int32_t count) {
  std::string text = side;
  if (count == 1) {
    text += " line ";
    text += std::to_string(first + 1);
    return text;
  }
  text += " lines ";
  text += std::to_string(first + 1);
  text += '-';
  text += std::to_string(first + count);
  return text;
}

} // namespace

std::string DescribeApproximation(const ApproximateComparison& approximation) {
  std::string text = LinesText("old", approximation.oldFirst, approximation.oldCount);
  text += " and ";
  text += LinesText("new", approximation.newFirst, approximation.newCount);
  text += " were compared approximately: ";
  switch (approximation.reason) {
  case ApproximateComparison::Reason::LargeBlock:
    text += "too many line pairs to pair every line";
    return text;
  case ApproximateComparison::Reason::LineSearch:
    text += "too many differences to find the fewest deleted and added lines";
    return text;
  case ApproximateComparison::Reason::LongLines: break;
  }
  text += "lines too long to compare exactly";
  return text;
}

std::string DescribeApproximations(const ApproximationList& approximations, std::size_t maxShown) {
  std::string text = "Parts of the files would take too long to compare exactly; they were "
                     "compared by a faster method, which may show more lines as deleted and "
                     "added:";
  // Appended piece by piece: GCC 12 at -O2 warns falsely (-Wrestrict) on "\n" + std::string.
  for (std::size_t i = 0; i < approximations.size() && i < maxShown; ++i) {
    text += '\n';
    text += DescribeApproximation(approximations[i]);
  }
  // Five entries with maxShown 3 give three sentences and "and 2 more". The test also keeps the
  // unsigned subtraction from wrapping. An empty list leaves the introduction alone.
  if (approximations.size() > maxShown) {
    text += "\nand ";
    text += std::to_string(approximations.size() - maxShown);
    text += " more";
  }
  return text;
}

} // namespace mirvo
