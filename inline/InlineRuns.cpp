/*
 * Turns a pair of tokenized lines into a stream of styled text runs. ForEachInlineRun first picks
 * a way to get a token edit script, then walks it with one index per line and hands each run to
 * the callback at once. Changed tokens go through AddChangedToken, which compares their characters
 * and emits either single characters or the two whole tokens. One approximation flag is shared by
 * both stages and reaches the caller only after the last run.
 */
#include "inline/InlineRuns.h"

#include "diff/DiffSequences.h"
#include "diff/EditRun.h"
#include "diff/WorkLimit.h"
#include "inline/DiffCounts.h"
#include "inline/LineLimits.h"
#include "inline/LongLinePair.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

namespace mirvo {
namespace {

// One run per character along the character runs of the old token against the new one.
void AddTokenChars(std::u16string_view oldText, std::u16string_view newText,
                   const EditRunList& runs, const InlineRunOut& out) {
  // Both positions count characters already consumed, so the runs must be in order from the start
  // of both texts. Common text is cut from the old side but advances both.
  std::size_t oldPos = 0, newPos = 0;
  for (const EditRun& run : runs.runs) {
    const auto length = static_cast<std::size_t>(run.length);
    switch (run.kind) {
    case RunKind::Common:
      for (std::size_t k = 0; k < length; ++k)
        out({oldText.substr(oldPos + k, 1), RunStyle::Unchanged});
      oldPos += length;
      newPos += length;
      break;
    case RunKind::Inserted:
      for (std::size_t k = 0; k < length; ++k)
        out({newText.substr(newPos + k, 1), RunStyle::Added});
      newPos += length;
      break;
    case RunKind::Deleted:
      for (std::size_t k = 0; k < length; ++k)
        out({oldText.substr(oldPos + k, 1), RunStyle::Deleted});
      oldPos += length;
      break;
    }
  }
}

// The character script is completed before anything is emitted, so reaching the limit leaves no
// half-shown token behind. Each call starts with the full number of steps, whatever earlier tokens
// used.
void AddChangedToken(std::u16string_view oldText, std::u16string_view newText,
                     const InlineRunOut& out, bool& approximated, std::int64_t steps) {
  EditRunList runs;
  try {
    std::int64_t budget = steps;
    DiffSequences(oldText, newText,
                  LimitedSame([](char16_t a, char16_t b) { return a == b; }, budget), runs);
  } catch (const WorkLimitReached&) {
    // Set but never cleared here, since an earlier token or the line pair itself may already have
    // set it.
    approximated = true;
    out({oldText, RunStyle::Deleted});
    out({newText, RunStyle::Added});
    return;
  }
  const std::int32_t common = runs.common, inserted = runs.inserted, deleted = runs.deleted;
  const bool onlyRemoved = inserted == 0 && deleted > 0;
  const bool onlyAdded = inserted > 0 && deleted == 0;
  // Both divisions truncate, which matters for short tokens. «abcde» to «abxde» has 4 common, 1
  // inserted and 1 deleted: 1 < 2, shown by character. «abcd» to «abxd» has 3 common: 1 < 1 fails,
  // so whole tokens are shown.
  const bool mostlyKept = (inserted + deleted) / 2 < (common + inserted + deleted) / 3;
  if (onlyRemoved || onlyAdded || mostlyKept) {
    AddTokenChars(oldText, newText, runs, out);
  } else {
    out({oldText, RunStyle::Deleted});
    out({newText, RunStyle::Added});
  }
}

// The ids of both lines as numbers from 0 up, equal where the ids are: the tables of a fresh
// scratch are as large as the largest number, and the ids of a long comparison are large.
// Worth it from ids this large on.
constexpr TokenId RenumberedIds = 1024;

// Gives 0 for two empty lists, which stays below the renumbering threshold.
TokenId LargestOf(std::span<const TokenId> oldIds, std::span<const TokenId> newIds) {
  TokenId largest = 0;
  for (TokenId id : oldIds)
    largest = std::max(largest, id);
  for (TokenId id : newIds)
    largest = std::max(largest, id);
  return largest;
}

// A number is the id's index among the sorted distinct ids of both lines. Old 5000, 2000 and new
// 2000, 9000 become 1, 0 and 0, 2.
void Renumbered(std::span<const TokenId> oldIds, std::span<const TokenId> newIds,
                std::vector<std::uint32_t>& oldNumbers, std::vector<std::uint32_t>& newNumbers) {
  std::vector<TokenId> distinct(oldIds.begin(), oldIds.end());
  distinct.insert(distinct.end(), newIds.begin(), newIds.end());
  std::sort(distinct.begin(), distinct.end());
  distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
  // The search always lands on the id itself, because the table was built from both lists.
  auto numberOf = [&](TokenId id) {
    return static_cast<std::uint32_t>(std::lower_bound(distinct.begin(), distinct.end(), id) -
                                      distinct.begin());
  };
  oldNumbers.resize(oldIds.size());
  std::transform(oldIds.begin(), oldIds.end(), oldNumbers.begin(), numberOf);
  newNumbers.resize(newIds.size());
  std::transform(newIds.begin(), newIds.end(), newNumbers.begin(), numberOf);
}

} // namespace

void ForEachInlineRun(const TokenizedLine& oldLine, const TokenizedLine& newLine,
                      const InlineRunOut& out, bool* approximated, const LineLimits& limits) {
  bool approximate = IsLongLinePair(oldLine, newLine, limits);
  DiffCounts counts;
  if (approximate) {
    counts = ApproximateTokenEdits(oldLine, newLine, limits);
  } else if (HasTokenIds(oldLine) && HasTokenIds(newLine)) {
    EditScratch scratch;
    std::span<const std::uint32_t> oldIds = oldLine.tokenIds, newIds = newLine.tokenIds;
    if (LargestOf(oldIds, newIds) >= RenumberedIds) {
      Renumbered(oldIds, newIds, scratch.oldNumbers, scratch.newNumbers);
      // The spans now view the scratch's own vectors, which must not be resized while the spans
      // are read.
      oldIds = scratch.oldNumbers;
      newIds = scratch.newNumbers;
    }
    CountNumberedEdits(oldIds, counts, newIds, scratch);
  } else {
    CountTokenEdits(oldLine.tokens, counts, newLine.tokens);
  }
  // Each index is the next unshown token of its line; an operation must advance exactly the sides
  // it consumes, or later texts come from the wrong tokens.
  std::size_t oldIndex = 0, newIndex = 0;
  for (EditOp op : counts.ops) {
    switch (op) {
    case EditOp::Equal:
      out({TokenText(oldLine, oldIndex), RunStyle::Unchanged});
      ++oldIndex;
      ++newIndex;
      break;
    case EditOp::Inserted:
      out({TokenText(newLine, newIndex), RunStyle::Added});
      ++newIndex;
      break;
    case EditOp::Deleted:
      out({TokenText(oldLine, oldIndex), RunStyle::Deleted});
      ++oldIndex;
      break;
    case EditOp::Changed:
      AddChangedToken(TokenText(oldLine, oldIndex), TokenText(newLine, newIndex), out, approximate,
                      limits.approximateSearchSteps);
      ++oldIndex;
      ++newIndex;
      break;
    }
  }
  if (approximated != nullptr)
    *approximated = approximate;
}

std::vector<InlineRun> InlineRunsOf(const TokenizedLine& oldLine, const TokenizedLine& newLine,
                                    bool* approximated, const LineLimits& limits) {
  std::vector<InlineRun> runs;
  ForEachInlineRun(
      oldLine, newLine, [&runs](const InlineRun& run) { runs.push_back(run); }, approximated,
      limits);
  return runs;
}

} // namespace mirvo
