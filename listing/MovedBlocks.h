#pragma once
// Blocks of lines that moved: a run of deleted lines and a run of added lines elsewhere in the
// listing whose texts are the same, line by line, up to spacing. Found after the listing's
// line script is known, from its line kinds, without changing it: a moved block's lines are
// still deleted lines where they were and added lines where they are.
//
// The search, in the old file's order:
//  - a deleted line with at least one letter or digit starts a block with an added line of
//    the same id (the class of its text up to spacing, the line table's hash of it) that no
//    block holds yet; the block grows forward while the next old line is deleted, the next new
//    line added, neither in a block, and their ids are equal, then backward the same way;
//  - of the added lines a deleted line could start a block with, the longest block wins, and
//    of blocks of one length the one first in the new file: a block copied to two places has
//    moved to the first of them, the other is added;
//  - a block is kept when it holds at least MoveLimits::minimumAlphanumerics letters and
//    digits (ASCII); its lines are then in no other block, and the search goes on after it.
//    A block too small leaves its lines free, and the search goes on at the next old line.
//
// The cost is a pass over the line kinds, a table of the added lines by id and one step of
// work per candidate looked at and per line compared; MoveLimits::work bounds the steps,
// after which the search stops where it is (MovedBlocks::searchStopped), the blocks found so
// far kept.

#include "listing/ChangeKind.h"
#include "text/Line.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mirvo {

// One moved block: old lines oldFirst to oldFirst + length - 1, deleted, are new lines
// newFirst to newFirst + length - 1, added, line by line the same up to spacing. Lines from 0.
struct MovedBlock {
  std::int32_t oldFirst = 0;
  std::int32_t newFirst = 0;
  std::int32_t length = 0;

  friend bool operator==(const MovedBlock&, const MovedBlock&) = default;
};

struct MoveLimits {
  // The fewest letters and digits a moved block holds: 20, as git's moved-line colouring
  // counts them, so that "#define MAXTAGLOOP 2000" moved alone is a move and "return 0;" or
  // a few closing braces are not.
  std::int32_t minimumAlphanumerics = 20;
  // The steps the search may take: a candidate line looked at, a line pair compared. About a
  // nanosecond each; real file pairs take fewer than two a changed line.
  std::int64_t work = std::int64_t{1} << 26;
};

struct MovedBlocks {
  std::vector<MovedBlock> blocks; // in the old file's order
  // The work limit was reached: old lines from this one on were not searched.
  bool searchStopped = false;
  std::int32_t stoppedAtOldLine = 0;
  std::int64_t work = 0; // the steps taken
};

// The letters and digits of text that count towards a block's size: ASCII A-Z, a-z, 0-9.
std::int32_t CountAlphanumerics(std::u16string_view text);

// The moved blocks of the listing of oldLines against newLines whose lines have kinds (as
// WriteListing returns them).
MovedBlocks FindMovedBlocks(const LineTable& oldLines, const LineTable& newLines,
                            const ChangeKindList& kinds, const MoveLimits& limits = {});

// "moved lines were searched for in old lines 1-N only: too many candidates to compare"
// (lines from 1), or empty when the search was not stopped.
std::string DescribeMoveSearchStop(const MovedBlocks& moves);

} // namespace mirvo
