#include "listing/ApproximateComparison.h"

namespace mirvo {
namespace {

std::string LinesText(const char* side, std::int32_t first, std::int32_t count) {
  std::string text = side;
  if (count == 1)
    return text + " line " + std::to_string(first + 1);
  return text + " lines " + std::to_string(first + 1) + "-" + std::to_string(first + count);
}

} // namespace

std::string DescribeApproximation(const ApproximateComparison& approximation) {
  std::string text = LinesText("old", approximation.oldFirst, approximation.oldCount) + " and " +
                     LinesText("new", approximation.newFirst, approximation.newCount) +
                     " were compared approximately: ";
  switch (approximation.reason) {
  case ApproximateComparison::Reason::LargeBlock:
    return text + "too many line pairs to pair every line";
  case ApproximateComparison::Reason::LongLines:
    break;
  }
  return text + "lines too long to compare exactly";
}

std::string DescribeApproximations(const ApproximationList& approximations,
                                   std::size_t maxShown) {
  std::string text = "Parts of the files would take too long to compare exactly; they were "
                     "compared by a faster method, which may show more lines as deleted and "
                     "added:";
  for (std::size_t i = 0; i < approximations.size() && i < maxShown; ++i)
    text += "\n" + DescribeApproximation(approximations[i]);
  if (approximations.size() > maxShown)
    text += "\nand " + std::to_string(approximations.size() - maxShown) + " more";
  return text;
}

} // namespace mirvo
