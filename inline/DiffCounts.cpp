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

struct CharSequences {
  const char16_t* oldSide;
  const char16_t* newSide;
  bool Same(std::int32_t i, std::int32_t j) const { return oldSide[i] == newSide[j]; }
};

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
    for (std::int32_t j = j0 + 1; j <= j1; ++j) {
      const std::int32_t diagonal = above[j - 1] + (sequences.Same(i - 1, j - 1) ? 0 : 1);
      row[j] = std::min({row[j - 1] + 1, above[j] + 1, diagonal});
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
    for (std::int32_t j = j1 - 1; j >= j0; --j) {
      const std::int32_t diagonal = below[j + 1] + (sequences.Same(i, j) ? 0 : 1);
      row[j] = std::min({row[j + 1] + 1, below[j] + 1, diagonal});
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

void CountTokenEdits(const std::vector<Token>& oldTokens, DiffCounts& counts,
                     const std::vector<Token>& newTokens) {
  CountEdits(TokenSequences{oldTokens.data(), newTokens.data()},
             static_cast<std::int32_t>(oldTokens.size()), counts,
             static_cast<std::int32_t>(newTokens.size()));
}

void CountCharEdits(std::u16string_view oldText, DiffCounts& counts, std::u16string_view newText) {
  CountEdits(CharSequences{oldText.data(), newText.data()},
             static_cast<std::int32_t>(oldText.size()), counts,
             static_cast<std::int32_t>(newText.size()));
}

} // namespace mirvo
