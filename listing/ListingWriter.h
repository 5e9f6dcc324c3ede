#pragma once
// The merged listing of two line tables.
//
// The old lines are compared with the new lines by DiffSequences on their ids. Runs of two or
// more common lines are written at once as unchanged lines. Deleted and added lines, and a
// lone common line between them, are held as a change block; a block is closed by a common
// run of two or more lines, by a Deleted run that follows a run of another kind, and at the
// end. A closed block with lines of both files is compared once more, line against line, with
// LinesAreSimilar as equality: a matched pair is written as one changed line, inline
// (ForEachInlineRun), the other lines as deleted or added lines, deleted runs held until the next
// run of another kind. A block of one file only is written as deleted, then added lines.
//
// Every line of both files is written exactly once. An old and a new line of equal ids are
// one unchanged line with the new line's text (so also when they differ in spacing).

#include "listing/ApproximateComparison.h"
#include "listing/ChangeKind.h"
#include "listing/ComparisonLimits.h"
#include "listing/ComparisonProgress.h"
#include "listing/ListingSink.h"
#include "listing/MovedBlocks.h"
#include "text/Line.h"

namespace mirvo {

// Writes the listing of oldLines against newLines into sink (for each line BeginLine, its
// runs, EndLine; an unchanged, added or deleted line is one run in its style, a changed line
// the runs of ForEachInlineRun) and returns the kind of every listing line, in document order.
//
// Where the line search, a block or a line pair would pass a limit of
// listing/ComparisonLimits.h, that part is compared approximately and, when approximations is
// given, noted there in document order; every line of both files is still written exactly
// once. The limits given stand for the constants.
//
// progress, when given, hears how many lines of both files the line comparison has passed
// (of all of them) and is asked whether to stop, also during the line search; a stop ends
// the listing with ComparisonCancelled, after a part of it was written.
ChangeKindList WriteListing(const LineTable& oldLines, const LineTable& newLines, ListingSink& sink,
                            ApproximationList* approximations = nullptr,
                            const ComparisonLimits& limits = {},
                            ComparisonProgress* progress = nullptr);

// The same listing for a reader that shows moves: the moved blocks are found on the line
// comparison's script, its deleted and added lines before any block is paired
// (FindMovedBlocks with moveLimits, into moves), and the pairing of each block leaves the
// lines of a move out, so that a moved line is always a deleted or an added line of the
// listing. Without moves found the listing is WriteListing's.
ChangeKindList WriteListingWithMoves(const LineTable& oldLines, const LineTable& newLines,
                                     ListingSink& sink, MovedBlocks& moves,
                                     const MoveLimits& moveLimits = {},
                                     ApproximationList* approximations = nullptr,
                                     const ComparisonLimits& limits = {},
                                     ComparisonProgress* progress = nullptr);

} // namespace mirvo
