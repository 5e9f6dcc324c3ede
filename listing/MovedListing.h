#pragma once
// The merged listing with its moved blocks shown as moves.

#include "listing/ListingWriter.h"
#include "listing/MovedBlocks.h"

namespace mirvo {

// Writes the listing of oldLines against newLines as WriteListing does, and returns its kinds,
// with its moved lines marked: the line kinds and the changed lines' runs are kept (the other
// lines' text is the files' own), the moved blocks found (FindMovedBlocks, with moveLimits),
// and the listing then given to sink through a MovedLinesSink. The lines and their kinds are
// those of WriteListing; only moved lines differ, in their mark and their runs' style.
// Nothing reaches sink before the listing is complete (a cancel leaves it empty). moves, when
// given, receives the blocks found.
ChangeKindList WriteMovedListing(const LineTable& oldLines, const LineTable& newLines,
                                 ListingSink& sink, MovedBlocks* moves = nullptr,
                                 ApproximationList* approximations = nullptr,
                                 const ComparisonLimits& limits = {},
                                 ComparisonProgress* progress = nullptr,
                                 const MoveLimits& moveLimits = {});

} // namespace mirvo
