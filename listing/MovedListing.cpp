#include "listing/MovedListing.h"

#include "listing/MovedLinesSink.h"

#include <optional>
#include <string_view>

namespace mirvo {
namespace {

// Hands the listing on to a MovedLinesSink made at its first line: the listing's lines are
// written only once the moves are found, so the sink marks them as they come.
class MarkingOnceFound : public ListingSink {
public:
  MarkingOnceFound(const MovedBlocks& moves, const LineTable& oldLines, const LineTable& newLines,
                   ListingSink& downstream, const LineLimits& limits)
      : found(moves), oldTable(oldLines), newTable(newLines), sink(downstream), lineLimits(limits) {
  }

  void BeginLine(ChangeKind kind) override {
    if (!marked)
      marked.emplace(found, oldTable, newTable, sink, lineLimits);
    marked->BeginLine(kind);
  }
  void Append(std::u16string_view text, RunStyle style) override { marked->Append(text, style); }
  void EndLine() override { marked->EndLine(); }

private:
  const MovedBlocks& found;
  const LineTable& oldTable;
  const LineTable& newTable;
  ListingSink& sink;
  const LineLimits lineLimits;
  std::optional<MovedLinesSink> marked;
};

} // namespace

ChangeKindList WriteMovedListing(const LineTable& oldLines, const LineTable& newLines,
                                 ListingSink& sink, MovedBlocks* moves,
                                 ApproximationList* approximations, const ComparisonLimits& limits,
                                 ComparisonProgress* progress, const MoveLimits& moveLimits) {
  MovedBlocks found;
  MarkingOnceFound marked(found, oldLines, newLines, sink, limits);
  ChangeKindList kinds = WriteListingWithMoves(oldLines, newLines, marked, found, moveLimits,
                                               approximations, limits, progress);
  if (moves != nullptr)
    *moves = std::move(found);
  return kinds;
}

} // namespace mirvo
