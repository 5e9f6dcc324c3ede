#include "listing/MovedBlocks.h"

#include "inline/LinesAreSimilar.h"
#include "inline/Tokenize.h"
#include "inline/TokenizedLine.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

namespace mirvo {
namespace {

constexpr std::int32_t NoLine = -1;

bool IsAlphanumeric(char16_t unit) {
  return (unit >= u'0' && unit <= u'9') || (unit >= u'A' && unit <= u'Z') ||
         (unit >= u'a' && unit <= u'z');
}

// CountAlphanumerics, no further than enough: a line of a million letters costs no more than
// one of twenty.
std::int32_t CountAlphanumericsUpTo(std::u16string_view text, std::int32_t enough) {
  std::int32_t count = 0;
  for (const char16_t unit : text)
    if (IsAlphanumeric(unit) && ++count == enough)
      break;
  return count;
}

} // namespace

std::int32_t CountAlphanumerics(std::u16string_view text) {
  return static_cast<std::int32_t>(std::count_if(text.begin(), text.end(), IsAlphanumeric));
}

bool MovedLineEdited(const LineTable& oldLines, const LineTable& newLines, const MovedBlock& block,
                     std::int32_t offset) {
  return oldLines.Ids()[block.oldFirst + offset] != newLines.Ids()[block.newFirst + offset];
}

namespace {

// The search, given the deleted old lines and the added new lines, each in order. Its tables
// are of those lines alone, so that files of few changes cost little however long they are.
MovedBlocks SearchMoves(const LineTable& oldLines, const LineTable& newLines,
                        const std::vector<std::int32_t>& deletedLines,
                        const std::vector<std::int32_t>& addedLines, const MoveLimits& limits,
                        const LineLimits& lineLimits) {
  MovedBlocks found;
  if (deletedLines.empty() || addedLines.empty())
    return found;
  const auto oldCount = static_cast<std::int32_t>(oldLines.size());
  const auto newCount = static_cast<std::int32_t>(newLines.size());
  const LineId* oldIds = oldLines.Ids();
  const LineId* newIds = newLines.Ids();
  std::vector<bool> deleted(static_cast<std::size_t>(oldCount));
  std::vector<bool> added(static_cast<std::size_t>(newCount));
  for (const std::int32_t line : deletedLines)
    deleted[static_cast<std::size_t>(line)] = true;
  for (const std::int32_t line : addedLines)
    added[static_cast<std::size_t>(line)] = true;
  // The added lines by id, each id's in the new file's order.
  std::vector<std::pair<LineId, std::int32_t>> byId;
  byId.reserve(addedLines.size());
  for (const std::int32_t line : addedLines)
    byId.emplace_back(newIds[line], line);
  std::sort(byId.begin(), byId.end());
  std::vector<bool> newTaken(static_cast<std::size_t>(newCount));
  auto isDeleted = [&](std::int32_t line) {
    return line >= 0 && line < oldCount && deleted[static_cast<std::size_t>(line)];
  };
  auto isFreeAdded = [&](std::int32_t line) {
    return line >= 0 && line < newCount && added[static_cast<std::size_t>(line)] &&
           !newTaken[static_cast<std::size_t>(line)];
  };

  // Whether an old and a new line may be in one block: the same up to spacing, or similar
  // while the similarity tests have work left.
  std::vector<Token> oldTokens, newTokens;
  SimilarityScratch scratch;
  std::unordered_map<std::int64_t, bool> verdicts; // by old line and new line
  std::int32_t searchedFrom = 0;                   // the old line whose block is grown
  auto samePair = [&](std::int32_t oldLine, std::int32_t newLine) {
    return oldIds[oldLine] == newIds[newLine];
  };
  auto similarPair = [&](std::int32_t oldLine, std::int32_t newLine) {
    if (samePair(oldLine, newLine))
      return true;
    if (found.similarityStopped)
      return false;
    // A block too small leaves its lines free, and the next start may grow through the same
    // pairs: each is tested once.
    const std::int64_t key = (std::int64_t{oldLine} << 32) | static_cast<std::uint32_t>(newLine);
    if (const auto known = verdicts.find(key); known != verdicts.end())
      return known->second;
    const Line oldText = oldLines[static_cast<std::size_t>(oldLine)];
    const Line newText = newLines[static_cast<std::size_t>(newLine)];
    // Tokenizing reads each code unit once or so.
    found.similarityWork += static_cast<std::int64_t>(oldText.text.size() + newText.text.size());
    oldTokens.clear();
    newTokens.clear();
    Tokenize(oldText.text, oldTokens);
    Tokenize(newText.text, newTokens);
    const bool similar = LinesAreSimilar(TokenizedLine{oldText, oldTokens},
                                         TokenizedLine{newText, newTokens}, lineLimits,
                                         found.similarityWork, scratch);
    if (found.similarityWork > limits.similarityWork) {
      found.similarityStopped = true;
      found.similarityStoppedAtOldLine = searchedFrom;
      return false; // the test that passed the limit does not count
    }
    verdicts.emplace(key, similar);
    return similar;
  };

  std::int32_t oldFree = 0; // the first old line after the last block kept
  for (const std::int32_t start : deletedLines) {
    if (start < oldFree)
      continue;
    const auto candidates =
        std::equal_range(byId.begin(), byId.end(), std::pair{oldIds[start], NoLine},
                         [](const auto& x, const auto& y) { return x.first < y.first; });
    if (candidates.first == candidates.second ||
        CountAlphanumericsUpTo(oldLines[static_cast<std::size_t>(start)].text, 1) == 0)
      continue;
    // The longest block from start, the first in the new file of that length.
    std::int32_t bestNew = NoLine, bestLength = 0;
    for (auto next = candidates.first; next != candidates.second; ++next) {
      const std::int32_t candidate = next->second;
      ++found.work;
      if (newTaken[static_cast<std::size_t>(candidate)])
        continue;
      std::int32_t length = 1;
      while (isDeleted(start + length) && isFreeAdded(candidate + length) &&
             oldIds[start + length] == newIds[candidate + length]) {
        ++length;
        ++found.work;
      }
      if (length > bestLength) {
        bestLength = length;
        bestNew = candidate;
      }
      if (found.work > limits.work)
        break;
    }
    if (found.work > limits.work) {
      found.searchStopped = true;
      found.stoppedAtOldLine = start;
      break;
    }
    if (bestNew == NoLine)
      continue;
    // Lines before start that no block holds join the block when they match too.
    auto growBack = [&](std::int32_t back, auto matches) {
      while (start - back - 1 >= oldFree && isDeleted(start - back - 1) &&
             isFreeAdded(bestNew - back - 1) && matches(start - back - 1, bestNew - back - 1)) {
        ++back;
        ++found.work;
      }
      return back;
    };
    const std::int32_t back = growBack(0, samePair);
    MovedBlock block{start - back, bestNew - back, back + bestLength};
    // Then on through similar lines, forward and backward.
    searchedFrom = start;
    std::int32_t forward = bestLength;
    while (isDeleted(start + forward) && isFreeAdded(bestNew + forward) &&
           similarPair(start + forward, bestNew + forward)) {
      ++forward;
      ++found.work;
    }
    const std::int32_t backward = growBack(back, similarPair);
    // The lines it grew by are edited ones and those after them: a block with them needs
    // minimumEditedLines, one too short stays the lines found the same.
    const MovedBlock grown{start - backward, bestNew - backward, backward + forward};
    if (grown.length > block.length && grown.length >= limits.minimumEditedLines)
      block = grown;
    std::int32_t letters = 0;
    for (std::int32_t line = block.oldFirst;
         line < block.oldFirst + block.length && letters < limits.minimumAlphanumerics; ++line)
      letters += CountAlphanumericsUpTo(oldLines[static_cast<std::size_t>(line)].text,
                                        limits.minimumAlphanumerics - letters);
    if (letters < limits.minimumAlphanumerics)
      continue;
    found.blocks.push_back(block);
    for (std::int32_t line = block.newFirst; line < block.newFirst + block.length; ++line)
      newTaken[static_cast<std::size_t>(line)] = true;
    oldFree = block.oldFirst + block.length; // the search goes on after the block
  }
  return found;
}

} // namespace

MovedBlocks FindMovedBlocks(const LineTable& oldLines, const LineTable& newLines,
                            const ChangeKindList& kinds, const MoveLimits& limits,
                            const LineLimits& lineLimits) {
  const auto changes = [&kinds](ChangeKind kind) {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
  };
  if (!changes(ChangeKind::Deleted) || !changes(ChangeKind::Added))
    return {};
  // Which lines the listing shows as deleted and as added.
  std::vector<std::int32_t> deleted, added;
  std::int32_t oldIndex = 0, newIndex = 0;
  for (const ChangeKind kind : kinds) {
    switch (kind) {
    case ChangeKind::Deleted: deleted.push_back(oldIndex++); break;
    case ChangeKind::Added: added.push_back(newIndex++); break;
    case ChangeKind::Unchanged:
    case ChangeKind::Changed:
      ++oldIndex;
      ++newIndex;
      break;
    }
  }
  return SearchMoves(oldLines, newLines, deleted, added, limits, lineLimits);
}

MovedBlocks FindMovedBlocksOnScript(const LineTable& oldLines, const LineTable& newLines,
                                    std::span<const EditRun> script, const MoveLimits& limits,
                                    const LineLimits& lineLimits) {
  std::vector<std::int32_t> deleted, added;
  std::int32_t oldIndex = 0, newIndex = 0;
  for (const EditRun& run : script) {
    for (std::int32_t t = 0; t < run.length; ++t) {
      if (run.kind == RunKind::Deleted)
        deleted.push_back(oldIndex + t);
      if (run.kind == RunKind::Inserted)
        added.push_back(newIndex + t);
    }
    oldIndex += run.kind != RunKind::Inserted ? run.length : 0;
    newIndex += run.kind != RunKind::Deleted ? run.length : 0;
  }
  return SearchMoves(oldLines, newLines, deleted, added, limits, lineLimits);
}

std::string DescribeMoveSearchStop(const MovedBlocks& moves) {
  std::string note;
  if (moves.searchStopped)
    note = moves.stoppedAtOldLine == 0
               ? "moved lines were not searched for: too many candidate lines to compare"
               : "moved lines were searched for in old lines 1-" +
                     std::to_string(moves.stoppedAtOldLine) +
                     " only: too many candidate lines to compare";
  if (moves.similarityStopped)
    note += (note.empty() ? "" : "; ") +
            (moves.similarityStoppedAtOldLine == 0
                 ? std::string("moved and edited lines were not searched for: too many similar "
                               "lines to compare")
                 : "moved and edited lines were searched for in old lines 1-" +
                       std::to_string(moves.similarityStoppedAtOldLine) +
                       " only: too many similar lines to compare");
  return note;
}

} // namespace mirvo
