#include "inline/LinesAreSimilar.h"

#include "inline/DiffCounts.h"
#include "inline/Tokenize.h"

#include <cstdint>

namespace mirvo {
namespace {

// Lines that differ by inserted or deleted tokens only are alike once they are this long
// together; a deletion also needs both lines longer than ShortLine.
constexpr std::int64_t PureEditLength = 20;
constexpr std::int64_t ShortLine = 5;
// One changed token and nothing else is a change of the line when more than this many
// tokens stay equal.
constexpr std::int64_t EqualTokensAroundOneChange = 2;
// Alike when the edits are fewer than a third of the token operations, or fewer than a
// quarter of the character operations.
constexpr std::int64_t TokenRatio = 3;
constexpr std::int64_t CharRatio = 4;

void TokenizeOnNeed(Line& line) {
  if (!line.text.empty() && line.tokens.empty())
    Tokenize(line.text, line.tokens);
}

} // namespace

bool LinesAreSimilar(Line& oldLine, Line& newLine) {
  if (SameLineId(oldLine, newLine))
    return true;

  TokenizeOnNeed(newLine);
  TokenizeOnNeed(oldLine);

  const std::int64_t oldLength = static_cast<std::int64_t>(oldLine.text.size());
  const std::int64_t newLength = static_cast<std::int64_t>(newLine.text.size());

  std::int64_t equal = 0, inserted = 0, deleted = 0, changed = 0;
  {
    DiffCounts counts;
    CountTokenEdits(oldLine.tokens, counts, newLine.tokens);
    equal = counts.equalCount;
    inserted = counts.insertedCount;
    deleted = counts.deletedCount;
    changed = counts.changedCount;
  }

  if (inserted > 0 && deleted == 0 && changed == 0 && oldLength + newLength > PureEditLength)
    return true;
  if (inserted == 0 && deleted > 0 && changed == 0 && oldLength > ShortLine &&
      newLength > ShortLine && oldLength + newLength > PureEditLength)
    return true;
  if (inserted == 0 && deleted == 0 && changed == 1 && equal > EqualTokensAroundOneChange)
    return true;
  if (changed + deleted + inserted < (equal + changed + deleted + inserted) / TokenRatio)
    return true;

  DiffCounts counts;
  CountCharEdits(oldLine.text, counts, newLine.text);
  const std::int64_t edits =
      std::int64_t{counts.changedCount} + counts.deletedCount + counts.insertedCount;
  return edits < (edits + counts.equalCount) / CharRatio;
}

} // namespace mirvo
