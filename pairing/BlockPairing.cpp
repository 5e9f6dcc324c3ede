#include "pairing/BlockPairing.h"

#include "diff/DiffSequences.h"
#include "diff/WorkLimit.h"
#include "inline/LinesAreSimilar.h"
#include "inline/LongLinePair.h"

#include <numeric>

namespace mirvo {

BlockPairing::BlockPairing(const LineTable& oldLines, const LineTable& newLines,
                           const PairingLimits& limitsToUse)
    : limits(limitsToUse), oldTokens(oldLines), newTokens(newLines), verdicts(oldLines, newLines) {}

TokenizedLine BlockPairing::OldLine(std::int32_t position) {
  return oldTokens.Of(static_cast<std::size_t>(position));
}

TokenizedLine BlockPairing::NewLine(std::int32_t position) {
  return newTokens.Of(static_cast<std::size_t>(position));
}

const BlockPairs& BlockPairing::Pair(const ChangeBlock& block) {
  oldFirst = block.oldFirst;
  newFirst = block.newFirst;
  const auto oldCount = static_cast<std::size_t>(block.oldCount);
  const auto newCount = static_cast<std::size_t>(block.newCount);
  oldTokens.Cover(static_cast<std::size_t>(oldFirst), oldCount);
  newTokens.Cover(static_cast<std::size_t>(newFirst), newCount);
  oldPositions.resize(oldCount);
  newPositions.resize(newCount);
  std::iota(oldPositions.begin(), oldPositions.end(), oldFirst);
  std::iota(newPositions.begin(), newPositions.end(), newFirst);
  // The search may test every old line against every new one; the profiles let most
  // unrelated pairs be turned down without building their edit scripts.
  oldProfiles.clear();
  newProfiles.clear();
  for (std::int32_t position : oldPositions)
    oldProfiles.push_back(ProfileOf(OldLine(position)));
  for (std::int32_t position : newPositions)
    newProfiles.push_back(ProfileOf(NewLine(position)));
  verdicts.Reserve(oldCount * newCount);

  result.runs.clear();
  result.largeBlock = false;
  result.longLines = false;
  if (!PairLines(0, block.oldCount, 0, block.newCount))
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
  std::int64_t budget = limits.blockPairingCalls;
  // The profiles' test here, in the search's loop; the rest where few pairs get to.
  auto similar = [this](std::int32_t oldPosition, std::int32_t newPosition) {
    const TokenizedLine oldLine = OldLine(oldPosition);
    const TokenizedLine newLine = NewLine(newPosition);
    return !CannotBeSimilar(oldLine, oldProfiles[static_cast<std::size_t>(oldPosition - oldFirst)],
                            newLine,
                            newProfiles[static_cast<std::size_t>(newPosition - newFirst)]) &&
           Similar(oldPosition, newPosition, oldLine, newLine);
  };
  auto report = [this](RunKind kind, std::int32_t length) {
    result.runs.push_back({kind, length});
  };
  try {
    DiffSequences(oldPositions.data() + oldStart, oldCount, newPositions.data() + newStart,
                  newCount, LimitedSame(similar, budget), report, [this] { Checkpoint(); });
  } catch (const WorkLimitReached&) {
    result.runs.resize(runsBefore);
    return false;
  }
  return true;
}

bool BlockPairing::Similar(std::int32_t oldPosition, std::int32_t newPosition,
                           const TokenizedLine& oldLine, const TokenizedLine& newLine) {
  PairVerdict verdict;
  if (const PairVerdict* known = verdicts.Find(oldPosition, newPosition)) {
    verdict = *known;
  } else {
    verdict.longPair = IsLongLinePair(oldLine, newLine, limits);
    verdict.similar = LinesAreSimilar(oldLine, newLine, limits);
    verdicts.Remember(oldPosition, newPosition, verdict);
    tokensSinceCheckpoint +=
        static_cast<std::int64_t>(oldLine.tokens.size() + newLine.tokens.size());
    if (tokensSinceCheckpoint >= limits::PairingCheckpointTokens) {
      tokensSinceCheckpoint = 0;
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
