#include "pairing/BlockPairing.h"

#include "diff/DiffSequences.h"
#include "diff/WorkLimit.h"
#include "inline/LongLinePair.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace mirvo {
namespace {

// The work all pairings of one comparison may do together, its two tables holding lines lines.
std::int64_t ComparisonWork(const PairingLimits& limits, std::size_t lines) {
  const std::int64_t most = std::numeric_limits<std::int64_t>::max();
  const auto count = static_cast<std::int64_t>(lines);
  if (limits.pairingWorkPerLine > 0 &&
      count > (most - std::max<std::int64_t>(limits.comparisonPairingWork, 0)) /
                  limits.pairingWorkPerLine)
    return most;
  return limits.comparisonPairingWork + limits.pairingWorkPerLine * count;
}

} // namespace

BlockPairing::BlockPairing(const LineTable& oldLines, const LineTable& newLines,
                           const PairingLimits& limitsToUse)
    : limits(limitsToUse), oldTokens(oldLines, tokenIds), newTokens(newLines, tokenIds),
      verdicts(oldLines, newLines, limitsToUse.verdictCacheEntries),
      comparisonWorkLeft(ComparisonWork(limitsToUse, oldLines.size() + newLines.size())) {}

TokenizedLine BlockPairing::OldLine(std::int32_t position) {
  return oldTokens.Of(static_cast<std::size_t>(position));
}

TokenizedLine BlockPairing::NewLine(std::int32_t position) {
  return newTokens.Of(static_cast<std::size_t>(position));
}

const BlockPairs& BlockPairing::Pair(const ChangeBlock& block) { return Pair(block, {}, {}); }

const BlockPairs& BlockPairing::Pair(const ChangeBlock& block,
                                     std::span<const std::int32_t> oldPaired,
                                     std::span<const std::int32_t> newPaired) {
  oldFirst = block.oldFirst;
  newFirst = block.newFirst;
  const auto oldCount = static_cast<std::size_t>(block.oldCount);
  const auto newCount = static_cast<std::size_t>(block.newCount);
  if (tokenIds.Size() > limits::TokenIdsKept)
    tokenIds.Clear();
  oldTokens.Cover(static_cast<std::size_t>(oldFirst), oldCount);
  newTokens.Cover(static_cast<std::size_t>(newFirst), newCount);
  if (!oldPaired.empty() || !newPaired.empty()) {
    oldPositions.assign(oldPaired.begin(), oldPaired.end());
    newPositions.assign(newPaired.begin(), newPaired.end());
  } else {
    oldPositions.resize(oldCount);
    newPositions.resize(newCount);
    std::iota(oldPositions.begin(), oldPositions.end(), oldFirst);
    std::iota(newPositions.begin(), newPositions.end(), newFirst);
  }
  // The search may test every old line against every new one; the profiles let most
  // unrelated pairs be turned down without building their edit scripts. They are kept by
  // position in the block, also for lines left out.
  oldProfiles.Clear();
  newProfiles.Clear();
  oldProfiles.Reserve(oldCount, oldCount + newCount);
  newProfiles.Reserve(newCount, oldCount + newCount);
  for (std::int32_t position = oldFirst; position < oldFirst + block.oldCount; ++position)
    oldProfiles.Add(OldLine(position));
  for (std::int32_t position = newFirst; position < newFirst + block.newCount; ++position)
    newProfiles.Add(NewLine(position));
  verdicts.Reserve(oldPositions.size() * newPositions.size());

  result.runs.clear();
  result.largeBlock = false;
  result.longLines = false;
  result.work = 0;
  if (!PairLines(0, static_cast<std::int32_t>(oldPositions.size()), 0,
                 static_cast<std::int32_t>(newPositions.size())))
    PairApproximately(block);
  return result;
}

void BlockPairing::PairApproximately(const ChangeBlock& block) {
  result.largeBlock = true;
  result.longLines = false; // the verdicts of the failed search are not used
  // A block is its leading deleted lines, then added lines and lone common lines. The lines
  // before the first common line are paired when that fits in a budget of its own; a block
  // without common lines would only repeat the search that failed.
  std::size_t next = 0;
  std::int32_t leadingOld = 0, leadingNew = 0;
  for (; next < block.lineRuns.size() && block.lineRuns[next].kind != RunKind::Common; ++next)
    (block.lineRuns[next].kind == RunKind::Deleted ? leadingOld : leadingNew) +=
        block.lineRuns[next].length;
  const bool hasCommon = next < block.lineRuns.size();
  if (!(hasCommon && leadingOld > 0 && leadingNew > 0 && PairLines(0, leadingOld, 0, leadingNew))) {
    AppendRun(RunKind::Deleted, leadingOld);
    AppendRun(RunKind::Inserted, leadingNew);
  }
  for (; next < block.lineRuns.size(); ++next)
    AppendRun(block.lineRuns[next].kind, block.lineRuns[next].length);
}

bool BlockPairing::PairLines(std::int32_t oldStart, std::int32_t oldCount, std::int32_t newStart,
                             std::int32_t newCount) {
  const std::size_t runsBefore = result.runs.size();
  const std::int64_t budget = std::min(limits.blockPairingWork, comparisonWorkLeft);
  std::int64_t workLeft = budget;
  // The search may ask about a pair while work is left. The profiles' test here, in the
  // search's loop; the rest where few pairs get to.
  auto similar = [this, &workLeft](std::int32_t oldPosition, std::int32_t newPosition) {
    if (workLeft <= 0)
      throw WorkLimitReached{};
    workLeft -= limits::PairingStepWork;
    const TokenizedLine oldLine = OldLine(oldPosition);
    const TokenizedLine newLine = NewLine(newPosition);
    return !CannotBeSimilar(oldLine, oldProfiles, static_cast<std::size_t>(oldPosition - oldFirst),
                            newLine, newProfiles,
                            static_cast<std::size_t>(newPosition - newFirst)) &&
           Similar(oldPosition, newPosition, oldLine, newLine, workLeft);
  };
  auto report = [this](RunKind kind, std::int32_t length) {
    result.runs.push_back({kind, length});
  };
  bool paired = true;
  try {
    DiffSequences(oldPositions.data() + oldStart, oldCount, newPositions.data() + newStart,
                  newCount, similar, report, [this] { Checkpoint(); });
  } catch (const WorkLimitReached&) {
    result.runs.resize(runsBefore);
    paired = false;
  }
  result.work += budget - workLeft;
  comparisonWorkLeft -= budget - workLeft;
  return paired;
}

bool BlockPairing::Similar(std::int32_t oldPosition, std::int32_t newPosition,
                           const TokenizedLine& oldLine, const TokenizedLine& newLine,
                           std::int64_t& workLeft) {
  PairVerdict verdict;
  if (const PairVerdict* known = verdicts.Find(oldPosition, newPosition)) {
    verdict = *known;
  } else {
    std::int64_t work = 0;
    // Lines of equal ids are the same line, similar without a comparison: nothing of them
    // was compared, approximately or not.
    verdict.longPair = !SameLineId(oldLine.line, newLine.line) &&
                       IsLongLinePair(oldLine, newLine, limits);
    verdict.similar = LinesAreSimilar(oldLine, newLine, limits, work, scratch);
    verdicts.Remember(oldPosition, newPosition, verdict);
    workLeft -= work;
    workSinceCheckpoint += work;
    if (workSinceCheckpoint >= limits::PairingCheckpointWork) {
      workSinceCheckpoint = 0;
      Checkpoint();
    }
  }
  result.longLines = result.longLines || verdict.longPair;
  return verdict.similar;
}

void BlockPairing::Checkpoint() const {
  if (checkpoint)
    checkpoint();
}

void BlockPairing::AppendRun(RunKind kind, std::int32_t length) {
  if (length > 0)
    result.runs.push_back({kind, length});
}

} // namespace mirvo
