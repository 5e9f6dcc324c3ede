#include "inline/DiffCounts.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <limits>
#include <string>
#include <type_traits>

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

// Characters compared directly.
struct CharSequences {
  const char16_t* oldSide;
  const char16_t* newSide;
  bool Same(std::int32_t i, std::int32_t j) const { return oldSide[i] == newSide[j]; }
};

// One column step of one block of 64 rows of the table, in the bit-vector method of
// G. Myers, "A fast bit-vector algorithm for approximate string matching based on dynamic
// programming" (JACM 46(3), 1999), as H. Hyyro gives it for the distance between two whole
// sequences in blocks ("A bit-vector algorithm for computing Levenshtein and Damerau edit
// distances", 2003). Bit k stands for the block's row k. positive and negative hold the
// rows whose vertical difference D[r][c] - D[r - 1][c] is +1 and -1, match the rows whose
// element equals the column's; carry is the horizontal difference D[r][c] - D[r][c - 1]
// (-1, 0 or +1) of the row just before the block. Returns that difference at the block's
// last row (bit 63), the carry of the next block. The names inside are the paper's: ph and
// mh the rows with horizontal difference +1 and -1, xv and xh the rows where the diagonal
// difference can be 0.
int AdvanceBlock(std::uint64_t& positive, std::uint64_t& negative, std::uint64_t match, int carry) {
  const std::uint64_t xv = match | negative;
  if (carry < 0)
    match |= 1;
  const std::uint64_t xh = (((match & positive) + positive) ^ positive) | match;
  std::uint64_t ph = negative | ~(xh | positive);
  std::uint64_t mh = positive & xh;
  constexpr std::uint64_t LastRow = std::uint64_t{1} << 63;
  const int out = (ph & LastRow) ? 1 : (mh & LastRow) ? -1 : 0;
  ph <<= 1;
  mh <<= 1;
  if (carry < 0)
    mh |= 1;
  else if (carry > 0)
    ph |= 1;
  positive = mh | ~(xv | ph);
  negative = ph & xv;
  return out;
}

// The vertical differences of the last column of the table D between a sequence of rows
// and one of columns (D[r][0] = r, D[0][c] = c), found 64 rows at a time. The scratch is
// kept between runs, so that the levels of one alignment allocate nothing once it has
// grown; a run costs time in proportion to its rows plus rows times columns / 64.
class BitColumns {
public:
  explicit BitColumns(std::uint32_t numberCount) : slotOf(numberCount), stampOf(numberCount, 0) {}

  // Rows and columns are numbers below numberCount, read from first with the given step
  // (-1 reads backwards).
  void Run(const std::uint32_t* rowNumbers, std::ptrdiff_t rowStep, std::size_t rowCount,
           const std::uint32_t* columnNumbers, std::ptrdiff_t columnStep, std::size_t columnCount) {
    MakeMatchBits(rowNumbers, rowStep, rowCount);
    const std::size_t blockCount = (rowCount + 63) / 64;
    positive.assign(blockCount, ~std::uint64_t{0});
    negative.assign(blockCount, 0);
    for (std::size_t column = 0; column < columnCount; ++column) {
      const std::uint32_t number = columnNumbers[static_cast<std::ptrdiff_t>(column) * columnStep];
      const MatchBits* entry = entries.data();
      const MatchBits* end = entry;
      if (stampOf[number] == stamp) {
        entry += firstEntry[slotOf[number]];
        end = entries.data() + firstEntry[slotOf[number] + 1];
      }
      // Row 0 is D[0][c] = c: +1 enters the first block.
      int carry = 1;
      for (std::size_t block = 0; block < blockCount; ++block) {
        std::uint64_t match = 0;
        if (entry != end && entry->block == block)
          match = (entry++)->bits;
        carry = AdvanceBlock(positive[block], negative[block], match, carry);
      }
    }
  }

  // D[row][last column] - D[row - 1][last column], for row from 1 to the row count.
  int Difference(std::size_t row) const {
    const std::size_t block = (row - 1) / 64;
    const std::uint64_t bit = std::uint64_t{1} << ((row - 1) % 64);
    return (positive[block] & bit) ? 1 : (negative[block] & bit) ? -1 : 0;
  }

  // The sum of the differences of rows 1 to rowCount.
  std::int64_t DifferenceSum(std::size_t rowCount) const {
    std::int64_t sum = 0;
    for (std::size_t block = 0; block < positive.size(); ++block) {
      std::uint64_t rows = ~std::uint64_t{0};
      if (block + 1 == positive.size() && rowCount % 64 != 0)
        rows = (std::uint64_t{1} << (rowCount % 64)) - 1;
      sum += std::popcount(positive[block] & rows) - std::popcount(negative[block] & rows);
    }
    return sum;
  }

private:
  struct MatchBits {
    std::size_t block;
    std::uint64_t bits;
  };

  // For every number of the rows, the bits of the rows that hold it, block by block; only
  // blocks with such a row are stored, so there are never more entries than rows. Numbers
  // get their slots afresh in every run: a slot counts only when its stamp is this run's.
  void MakeMatchBits(const std::uint32_t* rowNumbers, std::ptrdiff_t rowStep,
                     std::size_t rowCount) {
    if (++stamp == 0) {
      std::fill(stampOf.begin(), stampOf.end(), 0);
      stamp = 1;
    }
    rowSlots.resize(rowCount);
    std::uint32_t slotCount = 0;
    for (std::size_t row = 0; row < rowCount; ++row) {
      const std::uint32_t number = rowNumbers[static_cast<std::ptrdiff_t>(row) * rowStep];
      if (stampOf[number] != stamp) {
        stampOf[number] = stamp;
        slotOf[number] = slotCount++;
      }
      rowSlots[row] = slotOf[number];
    }
    const std::size_t noBlock = rowCount;
    firstEntry.assign(slotCount + 1, 0);
    lastBlock.assign(slotCount, noBlock);
    for (std::size_t row = 0; row < rowCount; ++row) {
      if (lastBlock[rowSlots[row]] != row / 64) {
        lastBlock[rowSlots[row]] = row / 64;
        ++firstEntry[rowSlots[row] + 1];
      }
    }
    for (std::uint32_t slot = 0; slot < slotCount; ++slot)
      firstEntry[slot + 1] += firstEntry[slot];
    entries.resize(firstEntry[slotCount]);
    nextEntry.assign(firstEntry.begin(), firstEntry.end() - 1);
    std::fill(lastBlock.begin(), lastBlock.end(), noBlock);
    for (std::size_t row = 0; row < rowCount; ++row) {
      const std::uint32_t slot = rowSlots[row];
      if (lastBlock[slot] != row / 64) {
        lastBlock[slot] = row / 64;
        entries[nextEntry[slot]++] = {row / 64, 0};
      }
      entries[nextEntry[slot] - 1].bits |= std::uint64_t{1} << (row % 64);
    }
  }

  std::vector<std::uint32_t> slotOf, stampOf; // by number
  std::uint32_t stamp = 0;
  std::vector<std::uint32_t> rowSlots;
  std::vector<std::size_t> firstEntry, lastBlock, nextEntry; // by slot
  std::vector<MatchBits> entries;
  std::vector<std::uint64_t> positive, negative;
};

// Tokens or characters by their numbers; long ranges fill their cost rows by bit vectors.
struct NumberedSequences {
  const std::uint32_t* oldSide;
  const std::uint32_t* newSide;
  BitColumns* bits;
  bool Same(std::int32_t i, std::int32_t j) const { return oldSide[i] == newSide[j]; }
};

// A pass uses bit vectors over at least this many new elements and this many old ones.
constexpr std::int32_t BitPassNewElements = 64;
constexpr std::int32_t BitPassOldElements = 8;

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

// F[i][j], the edit distance between old elements i0 .. i-1 and new elements j0 .. j-1, for
// i from i0 to mid; row mid is left in rows.Forward(mid).
template <class Sequences>
void ForwardCostRows(const Sequences& sequences, CostRows& rows, std::int32_t i0, std::int32_t mid,
                     std::int32_t j0, std::int32_t j1) {
  if constexpr (std::is_same_v<Sequences, NumberedSequences>) {
    if (j1 - j0 >= BitPassNewElements && mid - i0 >= BitPassOldElements) {
      // The table turned over: the new elements are its rows, the old ones its columns;
      // row mid of F is then its last column.
      sequences.bits->Run(sequences.newSide + j0, 1, static_cast<std::size_t>(j1 - j0),
                          sequences.oldSide + i0, 1, static_cast<std::size_t>(mid - i0));
      std::int32_t* row = rows.Forward(mid);
      row[j0] = mid - i0;
      for (std::int32_t j = j0 + 1; j <= j1; ++j)
        row[j] = row[j - 1] + sequences.bits->Difference(static_cast<std::size_t>(j - j0));
      return;
    }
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
template <class Sequences>
void ReverseCostRows(const Sequences& sequences, CostRows& rows, std::int32_t mid, std::int32_t i1,
                     std::int32_t j0, std::int32_t j1) {
  if constexpr (std::is_same_v<Sequences, NumberedSequences>) {
    if (j1 - j0 >= BitPassNewElements && i1 - mid >= BitPassOldElements) {
      // The same over both ranges read backwards.
      sequences.bits->Run(sequences.newSide + j1 - 1, -1, static_cast<std::size_t>(j1 - j0),
                          sequences.oldSide + i1 - 1, -1, static_cast<std::size_t>(i1 - mid));
      std::int32_t* row = rows.Reverse(mid);
      row[j1] = i1 - mid;
      for (std::int32_t j = j1 - 1; j >= j0; --j)
        row[j] = row[j + 1] + sequences.bits->Difference(static_cast<std::size_t>(j1 - j));
      return;
    }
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
template <class Sequences>
void AlignRange(const Sequences& sequences, CostRows& rows, DiffCounts& counts, std::int32_t i0,
                std::int32_t i1, std::int32_t j0, std::int32_t j1) {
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

template <class Sequences>
void CountEdits(const Sequences& sequences, std::int32_t oldLength, DiffCounts& counts,
                std::int32_t newLength) {
  CostRows rows(newLength);
  counts.ops.reserve(counts.ops.size() + static_cast<std::size_t>(std::max(oldLength, newLength)));
  AlignRange(sequences, rows, counts, 0, oldLength, 0, newLength);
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
                          const std::vector<std::uint32_t>& newNumbers, std::uint32_t numberCount) {
  // The shorter sequence gives the rows: fewer blocks. D[rows][columns] is D[0][columns]
  // plus the differences down the last column.
  const bool oldRows = oldNumbers.size() <= newNumbers.size();
  const std::vector<std::uint32_t>& rows = oldRows ? oldNumbers : newNumbers;
  const std::vector<std::uint32_t>& columns = oldRows ? newNumbers : oldNumbers;
  if (rows.empty())
    return static_cast<std::int64_t>(columns.size());
  BitColumns bits(numberCount);
  bits.Run(rows.data(), 1, rows.size(), columns.data(), 1, columns.size());
  return static_cast<std::int64_t>(columns.size()) + bits.DifferenceSum(rows.size());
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
  const auto n = static_cast<std::int32_t>(oldTokens.size());
  const auto m = static_cast<std::int32_t>(newTokens.size());
  if (std::int64_t{n} * m < NumberedTokenCells) {
    CountEdits(TokenSequences{oldTokens.data(), newTokens.data()}, n, counts, m);
    return;
  }
  std::vector<std::uint32_t> oldNumbers, newNumbers;
  BitColumns bits(NumberTokens(oldTokens, newTokens, oldNumbers, newNumbers));
  CountEdits(NumberedSequences{oldNumbers.data(), newNumbers.data(), &bits}, n, counts, m);
}

void CountCharEdits(std::u16string_view oldText, DiffCounts& counts, std::u16string_view newText) {
  const auto n = static_cast<std::int32_t>(oldText.size());
  const auto m = static_cast<std::int32_t>(newText.size());
  if (std::int64_t{n} * m < NumberedCharCells) {
    CountEdits(CharSequences{oldText.data(), newText.data()}, n, counts, m);
    return;
  }
  std::vector<std::uint32_t> oldNumbers, newNumbers;
  BitColumns bits(NumberChars(oldText, newText, oldNumbers, newNumbers));
  CountEdits(NumberedSequences{oldNumbers.data(), newNumbers.data(), &bits}, n, counts, m);
}

} // namespace mirvo
