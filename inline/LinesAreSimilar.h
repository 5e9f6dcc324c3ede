#pragma once
// Whether an old line and a new line are the same line, changed.

#include "inline/DiffCounts.h"
#include "inline/LineLimits.h"
#include "inline/TokenizedLine.h"

#include <cstdint>
#include <vector>

namespace mirvo {

// What the test keeps from one call to the next, so that many calls allocate nothing once it
// has grown (the block pairing keeps one for all its tests).
struct SimilarityScratch {
  EditScratch edits;
  DiffCounts counts;
  // The tokens' numbers of lines given without ids.
  std::vector<std::uint32_t> oldNumbers, newNumbers;
};

// The equality of the change-block comparison: true when the two lines are to be shown as
// one changed line. It looks at the token edit script first and, only when that leaves the
// question open, at the character edit script. Not symmetric: the old line comes first.
//
// Lines of equal ids are similar. A pair too long to compare exactly (IsLongLinePair) is
// decided on the token counts of its approximate script alone. Changes nothing. Lines given
// with their token ids (TokenizedLine::tokenIds) are compared by them; others have their
// tokens numbered first.
bool LinesAreSimilar(const TokenizedLine& oldLine, const TokenizedLine& newLine,
                     const LineLimits& limits = {});
// The same, adding to work the units of work of the steps it took (inline/SimilarityWork.h).
bool LinesAreSimilar(const TokenizedLine& oldLine, const TokenizedLine& newLine,
                     const LineLimits& limits, std::int64_t& work);
// The same with scratch kept between calls.
bool LinesAreSimilar(const TokenizedLine& oldLine, const TokenizedLine& newLine,
                     const LineLimits& limits, std::int64_t& work, SimilarityScratch& scratch);

} // namespace mirvo
