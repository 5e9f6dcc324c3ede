/*
 * Decides whether a pair of lines is too long for exact comparison, and builds an approximate
 * token script for such a pair. ApproximateTokenEdits picks ids or token texts as the elements,
 * and ApproximateEdits searches them under a budget of comparisons. If the budget runs out, a
 * plain script of common start, deleted and inserted middle, and common end takes its place.
 * Either way the resulting runs are folded into DiffCounts, pairing deletions with insertions as
 * changes.
 */
#include "inline/LongLinePair.h"

#include "diff/DiffSequences.h"
#include "diff/WorkLimit.h"
#include "inline/LineLimits.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace mirvo {
namespace {

// Adds the stretch of deleted and inserted tokens between two equal ones.
void AppendStretch(DiffCounts& counts, std::int32_t deleted, std::int32_t inserted) {
  // With 3 deleted and 5 inserted, 3 are changed and 2 inserted; at most one of the last two steps
  // applies.
  const std::int32_t changed = std::min(deleted, inserted);
  if (changed > 0)
    AppendOp(counts, EditOp::Changed, changed);
  if (deleted > changed)
    AppendOp(counts, EditOp::Deleted, deleted - changed);
  if (inserted > changed)
    AppendOp(counts, EditOp::Inserted, inserted - changed);
}

bool SameToken(const Token& oldToken, const Token& newToken) {
  return oldToken.kind == newToken.kind && oldToken.text == newToken.text;
}

// ApproximateTokenEdits over two sequences of tokens, or of their ids, equal as same says.
template <class Element, class Same>
DiffCounts ApproximateEdits(std::span<const Element> oldTokens, std::span<const Element> newTokens,
                            Same same, const LineLimits& limits, std::int64_t& comparisons) {
  std::vector<EditRun> runs;
  std::int64_t budget = limits.approximateSearchSteps;
  try {
    // The runs are taken over only after the search returns, so a search cut short leaves nothing
    // of its partial result.
    EditRunList found;
    DiffSequences(oldTokens, newTokens, LimitedSame(same, budget), found);
    runs = std::move(found.runs);
    // The budget now holds what the search left over: of 1000 steps with 400 left, 600 are added.
    comparisons += limits.approximateSearchSteps - budget;
  } catch (const WorkLimitReached&) {
    const auto n = static_cast<std::int32_t>(oldTokens.size());
    const auto m = static_cast<std::int32_t>(newTokens.size());
    // The search's comparisons, and at most n + m more for the common start and end.
    comparisons += limits.approximateSearchSteps + n + m;
    std::int32_t start = 0;
    // Calls same directly and not through LimitedSame, so this fallback cannot run into the limit
    // again.
    while (start < n && start < m && same(oldTokens[start], newTokens[start]))
      ++start;
    std::int32_t end = 0;
    // Bounding end by what start left keeps the two from overlapping: for a a against a a a, start
    // is 2, end is 0 and one token is inserted.
    while (end < n - start && end < m - start &&
           same(oldTokens[n - 1 - end], newTokens[m - 1 - end]))
      ++end;
    runs.clear();
    if (start > 0)
      runs.push_back({RunKind::Common, start});
    // No common run separates the deleted and inserted runs, so the loop below treats them as one
    // stretch: 4 deleted and 6 inserted become 4 changed and 2 inserted.
    if (n - start - end > 0)
      runs.push_back({RunKind::Deleted, n - start - end});
    if (m - start - end > 0)
      runs.push_back({RunKind::Inserted, m - start - end});
    if (end > 0)
      runs.push_back({RunKind::Common, end});
  }

  DiffCounts counts;
  std::int32_t deleted = 0, inserted = 0;
  for (const EditRun& run : runs) {
    switch (run.kind) {
    case RunKind::Deleted: deleted += run.length; break;
    case RunKind::Inserted: inserted += run.length; break;
    case RunKind::Common:
      AppendStretch(counts, deleted, inserted);
      deleted = inserted = 0;
      AppendOp(counts, EditOp::Equal, run.length);
      break;
    }
  }
  // A stretch that reaches the end of the line has no common run after it to close it.
  AppendStretch(counts, deleted, inserted);
  return counts;
}

} // namespace

bool IsLongLinePair(const TokenizedLine& oldLine, const TokenizedLine& newLine,
                    const LineLimits& limits) {
  const auto tokenCells = static_cast<std::int64_t>(TokenCount(oldLine)) *
                          static_cast<std::int64_t>(TokenCount(newLine));
  const auto charCells = static_cast<std::int64_t>(oldLine.line.text.size()) *
                         static_cast<std::int64_t>(newLine.line.text.size());
  // Either product alone is enough, and a pair exactly at a limit is still compared exactly.
  return tokenCells > limits.lineTokenCells || charCells > limits.lineCharCells;
}

DiffCounts ApproximateTokenEdits(const TokenizedLine& oldLine, const TokenizedLine& newLine,
                                 const LineLimits& limits) {
  std::int64_t comparisons = 0;
  return ApproximateTokenEdits(oldLine, newLine, limits, comparisons);
}

DiffCounts ApproximateTokenEdits(const TokenizedLine& oldLine, const TokenizedLine& newLine,
                                 const LineLimits& limits, std::int64_t& comparisons) {
  // Equal ids are equal tokens: the same script, the same comparisons.
  if (HasTokenIds(oldLine) && HasTokenIds(newLine))
    return ApproximateEdits(oldLine.tokenIds, newLine.tokenIds, std::equal_to<TokenId>(), limits,
                            comparisons);
  // Also taken when just one line has ids, since ids can only be compared with ids.
  return ApproximateEdits(oldLine.tokens, newLine.tokens, SameToken, limits, comparisons);
}

} // namespace mirvo
