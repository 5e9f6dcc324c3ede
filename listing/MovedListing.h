#pragma once
// The merged listing with its moved blocks shown as moves.

#include "listing/ListingWriter.h"
#include "listing/MovedBlocks.h"

namespace mirvo {

// Writes the listing of oldLines against newLines as WriteListingWithMoves does, and returns
// its kinds, with its moved lines marked: the moves are found on the line comparison's script
// before any line is written, and the lines then go to sink through a MovedLinesSink as they
// are written. The lines and their kinds are those of WriteListing but where a moved line was
// paired there: it is then a deleted or an added line, and the lines around it may be paired
// otherwise; a moved line differs in its mark and its runs' style. moves, when given,
// receives the blocks found.
ChangeKindList WriteMovedListing(const LineTable& oldLines, const LineTable& newLines,
                                 ListingSink& sink, MovedBlocks* moves = nullptr,
                                 ApproximationList* approximations = nullptr,
                                 const ComparisonLimits& limits = {},
                                 ComparisonProgress* progress = nullptr,
                                 const MoveLimits& moveLimits = {});

} // namespace mirvo
