#pragma once
// Line pairs too long to compare exactly, and their approximate token script.

#include "inline/DiffCounts.h"
#include "inline/LineLimits.h"
#include "inline/TokenizedLine.h"

#include <cstdint>

namespace mirvo {

// True when the exact comparison of the two lines would pass limits::LineTokenCells or
// limits::LineCharCells.
bool IsLongLinePair(const TokenizedLine& oldLine, const TokenizedLine& newLine,
                    const LineLimits& limits = {});

// A token script of a long pair in the form of CountTokenEdits, at a cost that grows with
// the lines' length times the number of differences: the shortest insert and delete script
// (DiffSequences), in which every stretch of deleted and inserted tokens between two equal
// ones pairs its first deleted tokens with its first inserted ones as changed tokens. When
// the search would pass limits::ApproximateSearchSteps, the tokens between the lines'
// common start and common end are all deleted, then all inserted. The limits given here
// stand for the constants of inline/LineLimits.h.
DiffCounts ApproximateTokenEdits(const TokenizedLine& oldLine, const TokenizedLine& newLine,
                                 const LineLimits& limits = {});
// The same, adding to comparisons the token comparisons it made.
DiffCounts ApproximateTokenEdits(const TokenizedLine& oldLine, const TokenizedLine& newLine,
                                 const LineLimits& limits, std::int64_t& comparisons);

} // namespace mirvo
