#pragma once
// Whether an old line and a new line are the same line, changed.

#include "inline/LineLimits.h"
#include "inline/TokenizedLine.h"

#include <cstdint>

namespace mirvo {

// The equality of the change-block comparison: true when the two lines are to be shown as
// one changed line. It looks at the token edit script first and, only when that leaves the
// question open, at the character edit script. Not symmetric: the old line comes first.
//
// Lines of equal ids are similar. A pair too long to compare exactly (IsLongLinePair) is
// decided on the token counts of its approximate script alone. Changes nothing.
bool LinesAreSimilar(const TokenizedLine& oldLine, const TokenizedLine& newLine,
                     const LineLimits& limits = {});
// The same, adding to work the units of work of the steps it took (inline/SimilarityWork.h).
bool LinesAreSimilar(const TokenizedLine& oldLine, const TokenizedLine& newLine,
                     const LineLimits& limits, std::int64_t& work);

} // namespace mirvo
