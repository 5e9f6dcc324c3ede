#pragma once
// Blocks of lines that moved: a run of deleted lines and a run of added lines elsewhere in the
// listing whose texts are the same, line by line, up to spacing, or, in a block of at least
// MoveLimits::minimumEditedLines lines, similar (LinesAreSimilar, the listing's own test of a
// changed line): lines moved and edited on the way. Found from line kinds (those of the line
// comparison's script, or of a listing), without changing them: a moved block's lines are
// deleted lines where they were and added lines where they are.
//
// The search, in the old file's order:
//  - a deleted line with at least one letter or digit starts a block with an added line of
//    the same id (the class of its text up to spacing, the line table's hash of it) that no
//    block holds yet; the block grows forward while the next old line is deleted, the next new
//    line added, neither in a block, and their ids are equal, then backward the same way;
//  - of the added lines a deleted line could start a block with, the longest block wins, and
//    of blocks of one length the one first in the new file: a block copied to two places has
//    moved to the first of them, the other is added;
//  - the block then grows on, forward and then backward, through line pairs that are similar
//    (lines edited on the way) or the same, while the work of the similarity tests is within
//    MoveLimits::similarityWork;
//  - a block with an edited line is kept when it has at least minimumEditedLines lines; one
//    with fewer is cut back to the lines found the same, its start;
//  - a block is kept when it holds at least MoveLimits::minimumAlphanumerics letters and
//    digits (ASCII); its lines are then in no other block, and the search goes on after it.
//    A block too small leaves its lines free, and the search goes on at the next old line.
//
// The cost is a pass over the line kinds, a sorted table of the added lines by id, tables of
// the deleted and added lines alone, and one step of work per candidate looked at and per line
// compared; MoveLimits::work bounds the steps,
// after which the search stops where it is (MovedBlocks::searchStopped), the blocks found so
// far kept. The similarity tests happen only at the two ends of a block found, at most one
// test that fails at each; their units of work (inline/SimilarityWork.h, with the lines'
// tokenizing) are bounded apart by MoveLimits::similarityWork, after which blocks grow
// through equal lines alone (MovedBlocks::similarityStopped).

#include "diff/EditRun.h"
#include "inline/LineLimits.h"
#include "listing/ChangeKind.h"
#include "text/Line.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mirvo {

// One moved block: old lines oldFirst to oldFirst + length - 1, deleted, are new lines
// newFirst to newFirst + length - 1, added, line by line the same up to spacing or, where
// their ids differ, similar: moved and edited. Lines from 0.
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
  // The fewest lines of a block with a line edited on the way: 3, so that one equal line and
  // a similar neighbour, such as "i = 0;" and "i = 1;", are not a move. On the hand-checked
  // sample (bench/moved-lines-sample.tsv, tools/measure-moved-recall) 2 reports 8 lines that
  // did not move, 3 none and 97.3 % of the moved lines, 4 94.1 %, 6 87.5 %.
  std::int32_t minimumEditedLines = 3;
  // The units of work the similarity tests of the block ends may take together (about a
  // nanosecond each): 2^25, some 30 ms, 70 times what the corpus's biggest pair takes
  // (json v3.9.1 -> v3.11.3, 490 000 for 7 400 deleted lines).
  std::int64_t similarityWork = std::int64_t{1} << 25;
};

struct MovedBlocks {
  std::vector<MovedBlock> blocks; // in the old file's order
  // The work limit was reached: old lines from this one on were not searched.
  bool searchStopped = false;
  std::int32_t stoppedAtOldLine = 0;
  std::int64_t work = 0; // the steps taken
  // The similarity work limit was reached: blocks that start from this old line on grow
  // through equal lines alone.
  bool similarityStopped = false;
  std::int32_t similarityStoppedAtOldLine = 0;
  std::int64_t similarityWork = 0; // the units of work of the similarity tests
};

// The letters and digits of text that count towards a block's size: ASCII A-Z, a-z, 0-9.
std::int32_t CountAlphanumerics(std::u16string_view text);

// The moved blocks of the listing of oldLines against newLines whose lines have kinds (as
// WriteListing returns them).
MovedBlocks FindMovedBlocks(const LineTable& oldLines, const LineTable& newLines,
                            const ChangeKindList& kinds, const MoveLimits& limits = {},
                            const LineLimits& lineLimits = {});

// The same from the line comparison's script (its runs, in order): the moves among its
// deleted and added lines, before any block is paired.
MovedBlocks FindMovedBlocksOnScript(const LineTable& oldLines, const LineTable& newLines,
                                    std::span<const EditRun> script, const MoveLimits& limits = {},
                                    const LineLimits& lineLimits = {});

// Whether line at offset of block was edited on the way: its old and new lines differ in id.
bool MovedLineEdited(const LineTable& oldLines, const LineTable& newLines, const MovedBlock& block,
                     std::int32_t offset);

// "moved lines were searched for in old lines 1-N only: too many candidate lines to compare"
// (lines from 1); when the similarity tests met their limit, "moved and edited lines were
// searched for in old lines 1-N only: too many similar lines to compare"; both, joined by
// "; ", or empty when neither search was stopped.
std::string DescribeMoveSearchStop(const MovedBlocks& moves);

} // namespace mirvo
