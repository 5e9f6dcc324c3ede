#include "inline/DiffCounts.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <string>

namespace mirvo {
namespace {

// Code units or token ids, compared as numbers; the passes over ranges that are not too small
// fill their cost rows by bit vectors.
template <class Element>
struct Sequences {
  const Element* oldSide;
  const Element* newSide;
  BitColumns* bits;
  bool Same(std::int32_t i, std::int32_t j) const { return oldSide[i] == newSide[j]; }
};

// Whether a pass over this many old and new elements fills its row by bit vectors (the new
// elements the rows of the bit vectors' table): up to 64 new elements take one word, more
// take blocks, whose set-up costs more.
bool BitPass(std::int32_t oldCount, std::int32_t newCount) {
  return newCount > 64 ? oldCount >= 8 : oldCount >= 4 && newCount >= 8;
}

// The four cost rows of one comparison, shared by every level of the recursion. Row i of a
// pass sits in slot i % 2 of its pair; each row holds the columns 0 to m of the new side.
struct CostRows {
  std::int32_t* storage;
  std::size_t width;

  CostRows(std::vector<std::int32_t>& room, std::int32_t newLength)
      : width(static_cast<std::size_t>(newLength) + 1) {
    if (room.size() < 4 * width)
      room.resize(4 * width);
    storage = room.data();
  }
  std::int32_t* Forward(std::int32_t i) { return storage + (i % 2) * width; }
  std::int32_t* Reverse(std::int32_t i) { return storage + (2 + i % 2) * width; }
};

// F[i][j], the edit distance between old elements i0 .. i-1 and new elements j0 .. j-1, for
// i from i0 to mid; row mid is left in rows.Forward(mid).
template <class Element>
void ForwardCostRows(const Sequences<Element>& sequences, CostRows& rows, std::int32_t i0,
                     std::int32_t mid, std::int32_t j0, std::int32_t j1) {
  if (BitPass(mid - i0, j1 - j0)) {
    // The table turned over: the new elements are its rows, the old ones its columns; row
    // mid of F is then its last column.
    sequences.bits->Run(sequences.newSide + j0, 1, static_cast<std::size_t>(j1 - j0),
                        sequences.oldSide + i0, 1, static_cast<std::size_t>(mid - i0));
    sequences.bits->LastColumn(mid - i0, rows.Forward(mid) + j0, 1);
    return;
  }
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
template <class Element>
void ReverseCostRows(const Sequences<Element>& sequences, CostRows& rows, std::int32_t mid,
                     std::int32_t i1, std::int32_t j0, std::int32_t j1) {
  if (BitPass(i1 - mid, j1 - j0)) {
    // The same over both ranges read backwards.
    sequences.bits->Run(sequences.newSide + j1 - 1, -1, static_cast<std::size_t>(j1 - j0),
                        sequences.oldSide + i1 - 1, -1, static_cast<std::size_t>(i1 - mid));
    sequences.bits->LastColumn(i1 - mid, rows.Reverse(mid) + j1, -1);
    return;
  }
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
template <class Element>
void AlignRange(const Sequences<Element>& sequences, CostRows& rows, DiffCounts& counts,
                std::int32_t i0, std::int32_t i1, std::int32_t j0, std::int32_t j1) {
  while (i0 < i1) {
    if (j1 <= j0) {
      AppendOp(counts, EditOp::Deleted, i1 - i0);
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
      AppendOp(counts, EditOp::Inserted, match - j0);
      AppendOp(counts, sequences.Same(i0, match) ? EditOp::Equal : EditOp::Changed);
      AppendOp(counts, EditOp::Inserted, j1 - 1 - match);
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
  AppendOp(counts, EditOp::Inserted, j1 - j0);
}

template <class Element>
void CountEdits(const Element* oldSide, std::int32_t oldLength, DiffCounts& counts,
                const Element* newSide, std::int32_t newLength, EditScratch& scratch) {
  CostRows rows(scratch.costRows, newLength);
  counts.ops.reserve(counts.ops.size() + static_cast<std::size_t>(std::max(oldLength, newLength)));
  AlignRange(Sequences<Element>{oldSide, newSide, &scratch.bits}, rows, counts, 0, oldLength, 0,
             newLength);
}

// The edit distance with unit costs between two sequences: the shorter gives the rows, fewer
// blocks. D[rows][columns] is D[0][columns] plus the differences down the last column.
template <class Element>
std::int64_t DistanceOf(const Element* oldSide, std::size_t oldLength, const Element* newSide,
                        std::size_t newLength, BitColumns& bits) {
  const bool oldRows = oldLength <= newLength;
  const Element* rows = oldRows ? oldSide : newSide;
  const Element* columns = oldRows ? newSide : oldSide;
  const std::size_t rowCount = oldRows ? oldLength : newLength;
  const std::size_t columnCount = oldRows ? newLength : oldLength;
  if (rowCount == 0)
    return static_cast<std::int64_t>(columnCount);
  bits.Run(rows, 1, rowCount, columns, 1, columnCount);
  return static_cast<std::int64_t>(columnCount) + bits.DifferenceSum();
}

} // namespace

std::uint32_t NumberTokens(const std::vector<Token>& oldTokens, const std::vector<Token>& newTokens,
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

std::uint32_t NumberChars(std::u16string_view oldText, std::u16string_view newText,
                          std::vector<std::uint32_t>& oldNumbers,
                          std::vector<std::uint32_t>& newNumbers) {
  // ASCII code units are numbered through a table, the others by their place among the
  // distinct ones of both texts, after the ASCII ones.
  constexpr std::uint32_t None = std::numeric_limits<std::uint32_t>::max();
  std::array<std::uint32_t, 128> ascii;
  ascii.fill(None);
  std::vector<char16_t> others;
  std::uint32_t asciiCount = 0;
  for (std::u16string_view text : {oldText, newText}) {
    for (char16_t character : text) {
      if (character >= 128)
        others.push_back(character);
      else if (ascii[character] == None)
        ascii[character] = asciiCount++;
    }
  }
  std::sort(others.begin(), others.end());
  others.erase(std::unique(others.begin(), others.end()), others.end());
  auto numberOf = [&](char16_t character) {
    if (character < 128)
      return ascii[character];
    const auto place = std::lower_bound(others.begin(), others.end(), character) - others.begin();
    return asciiCount + static_cast<std::uint32_t>(place);
  };
  oldNumbers.resize(oldText.size());
  std::transform(oldText.begin(), oldText.end(), oldNumbers.begin(), numberOf);
  newNumbers.resize(newText.size());
  std::transform(newText.begin(), newText.end(), newNumbers.begin(), numberOf);
  return asciiCount + static_cast<std::uint32_t>(others.size());
}

std::int64_t EditDistance(const std::vector<std::uint32_t>& oldNumbers,
                          const std::vector<std::uint32_t>& newNumbers, std::uint32_t) {
  BitColumns bits;
  return DistanceOf(oldNumbers.data(), oldNumbers.size(), newNumbers.data(), newNumbers.size(),
                    bits);
}

std::int64_t EditDistance(std::span<const std::uint32_t> oldNumbers,
                          std::span<const std::uint32_t> newNumbers, EditScratch& scratch) {
  return DistanceOf(oldNumbers.data(), oldNumbers.size(), newNumbers.data(), newNumbers.size(),
                    scratch.bits);
}

std::int64_t CharEditDistance(std::u16string_view oldText, std::u16string_view newText,
                              EditScratch& scratch) {
  return DistanceOf(oldText.data(), oldText.size(), newText.data(), newText.size(), scratch.bits);
}

void AppendOp(DiffCounts& counts, EditOp op, std::int32_t times) {
  switch (op) {
  case EditOp::Equal: counts.equalCount += times; break;
  case EditOp::Inserted: counts.insertedCount += times; break;
  case EditOp::Deleted: counts.deletedCount += times; break;
  case EditOp::Changed: counts.changedCount += times; break;
  }
  counts.opCount += times;
  counts.ops.insert(counts.ops.end(), static_cast<std::size_t>(times), op);
}

void CountTokenEdits(const std::vector<Token>& oldTokens, DiffCounts& counts,
                     const std::vector<Token>& newTokens) {
  EditScratch scratch;
  NumberTokens(oldTokens, newTokens, scratch.oldNumbers, scratch.newNumbers);
  CountNumberedEdits(scratch.oldNumbers, counts, scratch.newNumbers, scratch);
}

void CountNumberedEdits(std::span<const std::uint32_t> oldNumbers, DiffCounts& counts,
                        std::span<const std::uint32_t> newNumbers, EditScratch& scratch) {
  CountEdits(oldNumbers.data(), static_cast<std::int32_t>(oldNumbers.size()), counts,
             newNumbers.data(), static_cast<std::int32_t>(newNumbers.size()), scratch);
}

void CountCharEdits(std::u16string_view oldText, DiffCounts& counts, std::u16string_view newText) {
  EditScratch scratch;
  CountCharEdits(oldText, counts, newText, scratch);
}

void CountCharEdits(std::u16string_view oldText, DiffCounts& counts, std::u16string_view newText,
                    EditScratch& scratch) {
  CountEdits(oldText.data(), static_cast<std::int32_t>(oldText.size()), counts, newText.data(),
             static_cast<std::int32_t>(newText.size()), scratch);
}

} // namespace mirvo
