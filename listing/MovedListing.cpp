#include "listing/MovedListing.h"

#include "listing/ListingDocument.h"
#include "listing/MovedLinesSink.h"

namespace mirvo {

ChangeKindList WriteMovedListing(const LineTable& oldLines, const LineTable& newLines,
                                 ListingSink& sink, MovedBlocks* moves,
                                 ApproximationList* approximations, const ComparisonLimits& limits,
                                 ComparisonProgress* progress, const MoveLimits& moveLimits) {
  ListingCollector collector;
  ChangeKindList kinds =
      WriteListing(oldLines, newLines, collector, approximations, limits, progress);
  const ListingDocument document = collector.TakeDocument();
  MovedBlocks found = FindMovedBlocks(oldLines, newLines, kinds, moveLimits);
  MovedLinesSink marked(found, sink);
  ReplayListing(document, marked);
  if (moves != nullptr)
    *moves = std::move(found);
  return kinds;
}

} // namespace mirvo
