#include "inline/DiffCounts.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace mirvo {
namespace {

// The two sides of one comparison, with the equality of their elements.
struct TokenSequences {
  const Token* oldSide;
  const Token* newSide;
  // The kind first: tokens of different kinds never need their texts compared.
  bool Same(std::int32_t i, std::int32_t j) const {
    return oldSide[i].kind == newSide[j].kind && oldSide[i].text == newSide[j].text;
  }
};

// Characters, or tokens by their numbers.
template <class Element>
struct PlainSequences {
  const Element* oldSide;
  const Element* newSide;
  bool Same(std::int32_t i, std::int32_t j) const { return oldSide[i] == newSide[j]; }
};

// From this many cells of the full table on, tokens are numbered first, so that the passes
// compare numbers instead of kinds and texts; below it the numbering costs more than it
// saves.
constexpr std::int64_t NumberedTokenCells = 1024;

// The four cost rows of one comparison, shared by every level of the recursion. Row i of a
// pass sits in slot i % 2 of its pair; each row holds the columns 0 to m of the new side.
struct CostRows {
  std::vector<std::int32_t> storage;
  std::size_t width = 0;

  explicit CostRows(std::int32_t newLength)
      : storage(4 * (static_cast<std::size_t>(newLength) + 1)),
        width(static_cast<std::size_t>(newLength) + 1) {}
  std::int32_t* Forward(std::int32_t i) { return storage.data() + (i % 2) * width; }
  std::int32_t* Reverse(std::int32_t i) { return storage.data() + (2 + i % 2) * width; }
};

void Append(DiffCounts& counts, EditOp op, std::int32_t times = 1) {
  switch (op) {
  case EditOp::Equal: counts.equalCount += times; break;
  case EditOp::Inserted: counts.insertedCount += times; break;
  case EditOp::Deleted: counts.deletedCount += times; break;
  case EditOp::Changed: counts.changedCount += times; break;
  }
  counts.opCount += times;
  counts.ops.insert(counts.ops.end(), static_cast<std::size_t>(times), op);
}

// F[i][j], the edit distance between old elements i0 .. i-1 and new elements j0 .. j-1, for
// i from i0 to mid; row mid is left in rows.Forward(mid).
template <class Sequences>
void ForwardCostRows(const Sequences& sequences, CostRows& rows, std::int32_t i0,
                     std::int32_t mid, std::int32_t j0, std::int32_t j1) {
  std::int32_t* first = rows.Forward(i0);
  for (std::int32_t j = j0; j <= j1; ++j)
    first[j] = j - j0;
  for (std::int32_t i = i0 + 1; i <= mid; ++i) {
    const std::int32_t* above = rows.Forward(i - 1);
    std::int32_t* row = rows.Forward(i);
    row[j0] = above[j0] + 1;
    // The left neighbour is the only dependency from one cell to the next; it is taken
    // last, so that the rest of each cell does not wait for it.
    std::int32_t left = row[j0];
    for (std::int32_t j = j0 + 1; j <= j1; ++j) {
      const std::int32_t diagonal = above[j - 1] + (sequences.Same(i - 1, j - 1) ? 0 : 1);
      const std::int32_t fromAboveOrDiagonal = std::min(above[j] + 1, diagonal);
      left = std::min(fromAboveOrDiagonal, left + 1);
      row[j] = left;
    }
  }
}

// R[i][j], the edit distance between old elements i .. i1-1 and new elements j .. j1-1, for
// i from i1 down to mid; row mid is left in rows.Reverse(mid).
template <class Sequences>
void ReverseCostRows(const Sequences& sequences, CostRows& rows, std::int32_t mid,
                     std::int32_t i1, std::int32_t j0, std::int32_t j1) {
  std::int32_t* last = rows.Reverse(i1);
  for (std::int32_t j = j1; j >= j0; --j)
    last[j] = j1 - j;
  for (std::int32_t i = i1 - 1; i >= mid; --i) {
    const std::int32_t* below = rows.Reverse(i + 1);
    std::int32_t* row = rows.Reverse(i);
    row[j1] = below[j1] + 1;
    std::int32_t right = row[j1];
    for (std::int32_t j = j1 - 1; j >= j0; --j) {
      const std::int32_t diagonal = below[j + 1] + (sequences.Same(i, j) ? 0 : 1);
      const std::int32_t fromBelowOrDiagonal = std::min(below[j] + 1, diagonal);
      right = std::min(fromBelowOrDiagonal, right + 1);
      row[j] = right;
    }
  }
}

// Appends the script of old range [i0, i1) against new range [j0, j1). Only the first half
// of a split recurses; the loop takes the second, so the depth grows with log(i1 - i0).
template <class Sequences>
void AlignRange(const Sequences& sequences, CostRows& rows, DiffCounts& counts, std::int32_t i0,
                std::int32_t i1, std::int32_t j0, std::int32_t j1) {
  while (i0 < i1) {
    if (j1 <= j0) {
      Append(counts, EditOp::Deleted, i1 - i0);
      return;
    }
    if (i1 == i0 + 1) {
      // The one old element meets the last equal new element, or else the first one.
      std::int32_t match = j0;
      for (std::int32_t j = j1 - 1; j > j0; --j) {
        if (sequences.Same(i0, j)) {
          match = j;
          break;
        }
      }
      Append(counts, EditOp::Inserted, match - j0);
      Append(counts, sequences.Same(i0, match) ? EditOp::Equal : EditOp::Changed);
      Append(counts, EditOp::Inserted, j1 - 1 - match);
      return;
    }
    const std::int32_t mid = i0 + (i1 - i0) / 2;
    ForwardCostRows(sequences, rows, i0, mid, j0, j1);
    ReverseCostRows(sequences, rows, mid, i1, j0, j1);
    const std::int32_t* forward = rows.Forward(mid);
    const std::int32_t* reverse = rows.Reverse(mid);
    std::int32_t split = j0;
    for (std::int32_t j = j0 + 1; j <= j1; ++j) {
      if (forward[j] + reverse[j] < forward[split] + reverse[split])
        split = j;
    }
    AlignRange(sequences, rows, counts, i0, mid, j0, split);
    i0 = mid;
    j0 = split;
  }
  Append(counts, EditOp::Inserted, j1 - j0);
}

template <class Sequences>
void CountEdits(const Sequences& sequences, std::int32_t oldLength, DiffCounts& counts,
                std::int32_t newLength) {
  CostRows rows(newLength);
  counts.ops.reserve(counts.ops.size() + static_cast<std::size_t>(std::max(oldLength, newLength)));
  AlignRange(sequences, rows, counts, 0, oldLength, 0, newLength);
}

} // namespace

std::uint32_t NumberTokens(const std::vector<Token>& oldTokens,
                           const std::vector<Token>& newTokens,
                           std::vector<std::uint32_t>& oldNumbers,
                           std::vector<std::uint32_t>& newNumbers) {
  // Sorted by kind and text, equal tokens stand next to each other. Places 0 to n - 1 are
  // the old tokens, n on the new ones.
  const std::size_t oldCount = oldTokens.size();
  auto tokenAt = [&](std::size_t place) -> const Token& {
    return place < oldCount ? oldTokens[place] : newTokens[place - oldCount];
  };
  std::vector<std::size_t> sorted(oldCount + newTokens.size());
  for (std::size_t place = 0; place < sorted.size(); ++place)
    sorted[place] = place;
  std::sort(sorted.begin(), sorted.end(), [&](std::size_t a, std::size_t b) {
    const Token& first = tokenAt(a);
    const Token& second = tokenAt(b);
    return first.kind != second.kind ? first.kind < second.kind : first.text < second.text;
  });

  oldNumbers.resize(oldCount);
  newNumbers.resize(newTokens.size());
  std::uint32_t number = 0;
  for (std::size_t rank = 0; rank < sorted.size(); ++rank) {
    const std::size_t place = sorted[rank];
    if (rank > 0 && !(tokenAt(place) == tokenAt(sorted[rank - 1])))
      ++number;
    if (place < oldCount)
      oldNumbers[place] = number;
    else
      newNumbers[place - oldCount] = number;
  }
  return sorted.empty() ? 0 : number + 1;
}

void CountTokenEdits(const std::vector<Token>& oldTokens, DiffCounts& counts,
                     const std::vector<Token>& newTokens) {
  const auto n = static_cast<std::int32_t>(oldTokens.size());
  const auto m = static_cast<std::int32_t>(newTokens.size());
  if (std::int64_t{n} * m < NumberedTokenCells) {
    CountEdits(TokenSequences{oldTokens.data(), newTokens.data()}, n, counts, m);
    return;
  }
  std::vector<std::uint32_t> oldNumbers, newNumbers;
  NumberTokens(oldTokens, newTokens, oldNumbers, newNumbers);
  CountEdits(PlainSequences<std::uint32_t>{oldNumbers.data(), newNumbers.data()}, n, counts, m);
}

void CountCharEdits(std::u16string_view oldText, DiffCounts& counts, std::u16string_view newText) {
  CountEdits(PlainSequences<char16_t>{oldText.data(), newText.data()},
             static_cast<std::int32_t>(oldText.size()), counts,
             static_cast<std::int32_t>(newText.size()));
}

} // namespace mirvo
