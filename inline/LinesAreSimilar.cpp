#include "inline/LinesAreSimilar.h"

#include "inline/DiffCounts.h"
#include "inline/LongLinePair.h"
#include "inline/SimilarityRules.h"
#include "inline/SimilarityWork.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

namespace mirvo {
namespace {

using namespace similarity;

// A ratio test "edits < operations / ratio" over the edit script from an old sequence of n
// elements to a new one of m. The edits (I + D + C) are the edit distance d, the same for
// every script of minimal distance; the operations (n + I) are not, but since I - D = m - n
// and I + D <= d they lie between max(n, m) and n + (d + m - n) / 2. So the distance alone
// decides unless it falls between the two bounds.
enum class RatioTest { Passes, Fails, NeedsScript };

// What one level (tokens or characters) of the test knows: the edit distance and the ratio
// test's outcome.
struct Level {
  std::int64_t distance = 0;
  RatioTest ratio = RatioTest::NeedsScript;
};

Level FromDistance(std::int64_t distance, std::int64_t n, std::int64_t m, std::int64_t ratio) {
  if (distance < std::max(n, m) / ratio)
    return {distance, RatioTest::Passes};
  if (distance >= (n + (distance + m - n) / 2) / ratio)
    return {distance, RatioTest::Fails};
  return {distance, RatioTest::NeedsScript};
}

Level FromScript(const DiffCounts& counts, std::int64_t ratio) {
  const std::int64_t edits =
      std::int64_t{counts.changedCount} + counts.deletedCount + counts.insertedCount;
  return {edits,
          edits < (edits + counts.equalCount) / ratio ? RatioTest::Passes : RatioTest::Fails};
}

// A distance between n old and m new elements above which a level can only fail: from
// (n + m) / (2 ratio - 1) on, the edits reach the ratio test's upper bound of the operations
// (n + (d + m - n) / 2) / ratio, and from max(n, m) / ratio on the lower bound; the steps that
// look for only insertions, only deletions or one changed element want |m - n| or 1. The
// distance is only needed up to it.
std::int64_t DistanceThatMatters(std::int64_t n, std::int64_t m, std::int64_t ratio) {
  return std::max({n > m ? n - m : m - n, std::int64_t{1},
                   (n + m + 2 * ratio - 2) / (2 * ratio - 1),
                   (std::max(n, m) + ratio - 1) / ratio});
}

// The token steps below on the approximate script of a long pair; no character steps.
bool LongLinesAreSimilar(const TokenizedLine& oldLine, const TokenizedLine& newLine,
                         const LineLimits& limits, std::int64_t& work) {
  std::int64_t comparisons = 0;
  const DiffCounts counts = ApproximateTokenEdits(oldLine, newLine, limits, comparisons);
  work += work::StepSetUp + work::ApproximateStep * comparisons;
  const auto oldLength = static_cast<std::int64_t>(oldLine.line.text.size());
  const auto newLength = static_cast<std::int64_t>(newLine.line.text.size());
  const bool onlyInserted = counts.insertedCount > 0 && counts.deletedCount == 0 &&
                            counts.changedCount == 0;
  const bool onlyDeleted = counts.deletedCount > 0 && counts.insertedCount == 0 &&
                           counts.changedCount == 0;
  if (onlyInserted && oldLength + newLength > PureEditLength)
    return true;
  if (onlyDeleted && oldLength > ShortLine && newLength > ShortLine &&
      oldLength + newLength > PureEditLength)
    return true;
  if (counts.insertedCount == 0 && counts.deletedCount == 0 && counts.changedCount == 1 &&
      counts.equalCount > EqualTokensAroundOneChange)
    return true;
  return FromScript(counts, TokenRatio).ratio == RatioTest::Passes;
}

// Empties counts for another comparison, keeping the room of its script.
DiffCounts& Emptied(DiffCounts& counts) {
  counts.equalCount = counts.insertedCount = counts.deletedCount = counts.changedCount = 0;
  counts.opCount = 0;
  counts.ops.clear();
  return counts;
}

} // namespace

// The steps look at the counts E, I, D and C of the token script, then of the character
// script. Most of them depend on the edit distance alone, which the bit vectors give far
// faster than a script: with n old and m new elements, I - D = m - n and I + D + C = d.
// So "only insertions" (I > 0, D = C = 0) is d = m - n > 0, "only deletions" is
// d = n - m > 0, and "one changed token" (I = D = 0, C = 1) is n = m with d = 1, and
// then E = n - 1. Only a ratio test whose distance falls between its bounds (see
// FromDistance) needs the script.
bool LinesAreSimilar(const TokenizedLine& oldLine, const TokenizedLine& newLine,
                     const LineLimits& limits, std::int64_t& work, SimilarityScratch& scratch) {
  if (SameLineId(oldLine.line, newLine.line))
    return true;
  if (IsLongLinePair(oldLine, newLine, limits))
    return LongLinesAreSimilar(oldLine, newLine, limits, work);

  const auto oldLength = static_cast<std::int64_t>(oldLine.line.text.size());
  const auto newLength = static_cast<std::int64_t>(newLine.line.text.size());
  const auto n = static_cast<std::int64_t>(TokenCount(oldLine));
  const auto m = static_cast<std::int64_t>(TokenCount(newLine));
  std::span<const TokenId> oldIds = oldLine.tokenIds, newIds = newLine.tokenIds;
  if (!HasTokenIds(oldLine) || !HasTokenIds(newLine)) {
    work += work::TokenNumbering(n + m);
    NumberTokens(oldLine.tokens, newLine.tokens, scratch.oldNumbers, scratch.newNumbers);
    oldIds = scratch.oldNumbers;
    newIds = scratch.newNumbers;
  }
  EditScratch& edits = scratch.edits;
  work += work::Distance(n, m);
  Level tokens = FromDistance(
      EditDistance(oldIds, newIds, edits, DistanceThatMatters(n, m, TokenRatio)), n, m, TokenRatio);

  if (n < m && tokens.distance == m - n && oldLength + newLength > PureEditLength)
    return true;
  if (n > m && tokens.distance == n - m && oldLength > ShortLine && newLength > ShortLine &&
      oldLength + newLength > PureEditLength)
    return true;
  if (n == m && tokens.distance == 1 && n - 1 > EqualTokensAroundOneChange)
    return true;
  if (tokens.ratio == RatioTest::NeedsScript) {
    work += work::Script(n, m);
    DiffCounts& counts = Emptied(scratch.counts);
    CountNumberedEdits(oldIds, counts, newIds, edits, tokens.distance);
    tokens = FromScript(counts, TokenRatio);
  }
  if (tokens.ratio == RatioTest::Passes)
    return true;

  work += work::Distance(oldLength, newLength);
  Level chars = FromDistance(CharEditDistance(oldLine.line.text, newLine.line.text, edits,
                                              DistanceThatMatters(oldLength, newLength, CharRatio)),
                             oldLength, newLength, CharRatio);
  if (chars.ratio == RatioTest::NeedsScript) {
    work += work::Script(oldLength, newLength);
    DiffCounts& counts = Emptied(scratch.counts);
    CountCharEdits(oldLine.line.text, counts, newLine.line.text, edits, chars.distance);
    chars = FromScript(counts, CharRatio);
  }
  return chars.ratio == RatioTest::Passes;
}

bool LinesAreSimilar(const TokenizedLine& oldLine, const TokenizedLine& newLine,
                     const LineLimits& limits, std::int64_t& work) {
  SimilarityScratch scratch;
  return LinesAreSimilar(oldLine, newLine, limits, work, scratch);
}

bool LinesAreSimilar(const TokenizedLine& oldLine, const TokenizedLine& newLine,
                     const LineLimits& limits) {
  std::int64_t work = 0;
  return LinesAreSimilar(oldLine, newLine, limits, work);
}

} // namespace mirvo
