#pragma once
// The pairing of a change block: which of its old lines and new lines are the same line,
// changed.
//
// A change block is a stretch of deleted and added lines of the line comparison, with the
// lone common lines between them. Its old lines are compared with its new lines once more
// by DiffSequences, with LinesAreSimilar as equality: a common run of that comparison pairs
// its old lines with its new lines one by one, the other lines are deleted or added. The
// search asks about some pairs more than once, and the same two texts come back in other
// blocks: each verdict is found once and kept (VerdictCache), and the lines' bucket profiles
// (SimilarityBound.h) turn down most unrelated pairs before any edit script is built. The
// tokens, profiles, positions and runs of a block are kept from block to block, so that the
// search itself allocates nothing.
//
// The work of the search is counted (pairing/PairingLimits.h): every pair it asks about a
// step, and every similarity test the units of work of its steps. A block whose pairing would
// do more than blockPairingWork is paired approximately (limits::BlockPairingWork): its lines
// before its first lone common line are paired when that fits in as much work again,
// otherwise they are deleted and added; the rest of the block keeps the line comparison's
// runs. So is every block once the pairings of the comparison have done the work allowed for
// all of them (limits::ComparisonPairingWork and limits::PairingWorkPerLine).

#include "diff/EditRun.h"
#include "inline/LineProfiles.h"
#include "inline/LinesAreSimilar.h"
#include "inline/SimilarityBound.h"
#include "inline/TokenIdMap.h"
#include "inline/TokenizedLine.h"
#include "pairing/LineTokens.h"
#include "pairing/PairingLimits.h"
#include "pairing/VerdictCache.h"
#include "text/Line.h"

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace mirvo {

// A change block of the line comparison of two line tables.
struct ChangeBlock {
  // Its old lines oldFirst .. oldFirst + oldCount - 1 and its new lines newFirst ..
  // newFirst + newCount - 1; both counts at least 1.
  std::int32_t oldFirst = 0, oldCount = 0;
  std::int32_t newFirst = 0, newCount = 0;
  // The line comparison's runs over exactly these lines, in order: Deleted runs, then
  // Inserted runs and Common runs of one line.
  std::span<const EditRun> lineRuns;
};

// What the pairing of a block found.
struct BlockPairs {
  // The runs of the block's old lines against its new lines, from the block's first lines:
  // a Common run pairs its old and new lines one by one (lines of equal ids, or similar
  // lines), Deleted and Inserted runs are the lines left unpaired.
  std::vector<EditRun> runs;
  // The block passed blockPairingWork, or the comparison's work was spent: runs are the
  // approximate pairing.
  bool largeBlock = false;
  // A verdict that the runs rest on came from a line pair too long to compare exactly
  // (IsLongLinePair).
  bool longLines = false;
  // The units of work the pairing of the block did, also on a search that passed the limit.
  std::int64_t work = 0;
};

class BlockPairing {
public:
  BlockPairing(const LineTable& oldLines, const LineTable& newLines, const PairingLimits& limits);

  // Pairs the lines of block. The result, and the lines OldLine and NewLine give, stay valid
  // until the next call.
  const BlockPairs& Pair(const ChangeBlock& block);
  // The same for the lines oldPaired and newPaired of block alone (in order, at least one
  // each), the others left out (lines the caller shows otherwise): block.lineRuns and the
  // result's runs are then over these lines.
  const BlockPairs& Pair(const ChangeBlock& block, std::span<const std::int32_t> oldPaired,
                         std::span<const std::int32_t> newPaired);
  // Called every few dozen steps of the search and after every PairingCheckpointWork units
  // of work of the similarity tests; it may throw to end the pairing of the block (the
  // result is then incomplete; the next Pair starts afresh). Empty: never called.
  std::function<void()> checkpoint;
  // A line of the block paired last, with its tokens.
  TokenizedLine OldLine(std::int32_t position);
  TokenizedLine NewLine(std::int32_t position);

private:
  // Appends the runs of the block's old lines oldStart .. oldStart + oldCount - 1 against
  // its new lines (positions from the block's first lines) to the result, from
  // blockPairingWork units of work at most, and no more than the comparison has left; false,
  // appending nothing, when they do not suffice.
  bool PairLines(std::int32_t oldStart, std::int32_t oldCount, std::int32_t newStart,
                 std::int32_t newCount);
  // The block's approximate pairing, after PairLines of the whole block failed.
  void PairApproximately(const ChangeBlock& block);
  // LinesAreSimilar of two lines of the block that their profiles did not tell apart, by
  // their positions in the tables; takes the work of a test from workLeft.
  bool Similar(std::int32_t oldPosition, std::int32_t newPosition, const TokenizedLine& oldLine,
               const TokenizedLine& newLine, std::int64_t& workLeft);
  void AppendRun(RunKind kind, std::int32_t length);
  // Calls the checkpoint when set.
  void Checkpoint() const;

  const PairingLimits limits;
  // The ids of the tokens of the block's lines; emptied before a block once it holds more
  // than limits::TokenIdsKept, since only the lines of one block are compared with each other.
  TokenIdMap tokenIds;
  LineTokens oldTokens, newTokens; // the block's lines, each tokenized once
  std::int32_t oldFirst = 0, newFirst = 0;
  // The positions of the block's lines, the elements of the search.
  std::vector<std::int32_t> oldPositions, newPositions;
  // The bucket counts of the block's lines, by position in the block.
  LineProfiles oldProfiles, newProfiles;
  SimilarityScratch scratch;       // of the similarity tests
  VerdictCache verdicts;           // for the whole comparison: the tables' texts stay
  std::int64_t comparisonWorkLeft; // of the work of all blocks of the comparison
  std::int64_t workSinceCheckpoint = 0;
  BlockPairs result;
};

} // namespace mirvo
