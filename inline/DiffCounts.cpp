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

// A cost that no alignment reaches: the cells outside a band hold it.
constexpr std::int32_t Far = std::numeric_limits<std::int32_t>::max() / 4;

// The diagonals k = (j - j0) - (i - i0) of the table of old range [i0, i1) against new range
// [j0, j1) that every alignment of at most bound edits keeps to. An alignment goes from
// diagonal 0 to diagonal delta = (j1 - j0) - (i1 - i0), an insertion or a deletion moving it by
// one, so one that strays spare diagonals beyond those two has at least |delta| + 2 * spare
// insertions and deletions.
struct Band {
  std::int32_t low, high;
  std::int32_t Width() const { return high - low + 1; }
};

Band BandOf(std::int32_t i0, std::int32_t i1, std::int32_t j0, std::int32_t j1,
            std::int32_t bound) {
  const std::int32_t delta = (j1 - j0) - (i1 - i0);
  const std::int32_t spare = (bound - (delta < 0 ? -delta : delta)) / 2;
  return {std::min(0, delta) - spare, std::max(0, delta) + spare};
}

// The columns of row i inside the band, from first to last; never empty for i0 <= i <= i1.
struct BandRow {
  std::int32_t first, last;
};
BandRow BandRowOf(const Band& band, std::int32_t i, std::int32_t i0, std::int32_t j0,
                  std::int32_t j1) {
  return {std::max(j0, j0 + (i - i0) + band.low), std::min(j1, j0 + (i - i0) + band.high)};
}

// The passes of ForwardCostRows and ReverseCostRows inside a band, by rows of the plain table:
// a cell of the band is the cost of the best alignment to it that keeps to the band, so it is
// the cell's own cost wherever an alignment of at most the band's bound passes, and never
// less elsewhere. Each row leaves Far in the cells just outside its band, where the next row
// reads.
template <class Element>
void BandedForwardRows(const Sequences<Element>& sequences, CostRows& rows, const Band& band,
                       std::int32_t i0, std::int32_t mid, std::int32_t j0, std::int32_t j1) {
  const BandRow top = BandRowOf(band, i0, i0, j0, j1);
  std::int32_t* first = rows.Forward(i0);
  for (std::int32_t j = j0; j <= top.last; ++j)
    first[j] = j - j0;
  if (top.last < j1)
    first[top.last + 1] = Far;
  for (std::int32_t i = i0 + 1; i <= mid; ++i) {
    const BandRow cells = BandRowOf(band, i, i0, j0, j1);
    const std::int32_t* above = rows.Forward(i - 1);
    std::int32_t* row = rows.Forward(i);
    std::int32_t j = cells.first;
    std::int32_t left = Far;
    if (j == j0) {
      row[j0] = i - i0;
      left = row[j0];
      ++j;
    } else {
      row[j - 1] = Far;
    }
    for (; j <= cells.last; ++j) {
      const std::int32_t diagonal = above[j - 1] + (sequences.Same(i - 1, j - 1) ? 0 : 1);
      const std::int32_t fromAboveOrDiagonal = std::min(above[j] + 1, diagonal);
      left = std::min(fromAboveOrDiagonal, left + 1);
      row[j] = left;
    }
    if (cells.last < j1)
      row[cells.last + 1] = Far;
  }
}

template <class Element>
void BandedReverseRows(const Sequences<Element>& sequences, CostRows& rows, const Band& band,
                       std::int32_t i0, std::int32_t mid, std::int32_t i1, std::int32_t j0,
                       std::int32_t j1) {
  const BandRow bottom = BandRowOf(band, i1, i0, j0, j1);
  std::int32_t* last = rows.Reverse(i1);
  for (std::int32_t j = j1; j >= bottom.first; --j)
    last[j] = j1 - j;
  if (bottom.first > j0)
    last[bottom.first - 1] = Far;
  for (std::int32_t i = i1 - 1; i >= mid; --i) {
    const BandRow cells = BandRowOf(band, i, i0, j0, j1);
    const std::int32_t* below = rows.Reverse(i + 1);
    std::int32_t* row = rows.Reverse(i);
    std::int32_t j = cells.last;
    std::int32_t right = Far;
    if (j == j1) {
      row[j1] = i1 - i;
      right = row[j1];
      --j;
    } else {
      row[j + 1] = Far;
    }
    for (; j >= cells.first; --j) {
      const std::int32_t diagonal = below[j + 1] + (sequences.Same(i, j) ? 0 : 1);
      const std::int32_t fromBelowOrDiagonal = std::min(below[j] + 1, diagonal);
      right = std::min(fromBelowOrDiagonal, right + 1);
      row[j] = right;
    }
    if (cells.first > j0)
      row[cells.first - 1] = Far;
  }
}

// Whether a level whose alignments of least cost keep to band is cheaper filled inside it than
// over its full rows: a banded cell costs about half a bit-vector step of 64 rows.
bool BandPays(const Band& band, std::int32_t oldCount, std::int32_t newCount, Banding banding) {
  switch (banding) {
  case Banding::Always: return true;
  case Banding::Never:
  case Banding::BitVectors: return false;
  case Banding::WhenCheaper: break;
  }
  const std::int64_t fullRow =
      BitPass(oldCount, newCount) ? 2 * ((std::int64_t{newCount} + 63) / 64) : newCount;
  return band.Width() < fullRow;
}

// Whether a level too wide for BandPays is cheaper filled by bit vectors inside the band's
// blocks of new elements than over all of them: from a third fewer blocks on.
bool BitBandPays(const Band& band, std::int32_t oldCount, std::int32_t newCount, Banding banding) {
  if (!BitPass(oldCount, newCount) || banding == Banding::Never)
    return false;
  if (banding != Banding::WhenCheaper)
    return true;
  const std::int64_t blocks = (std::int64_t{newCount} + 63) / 64;
  return 3 * (band.Width() / 64 + 2) <= 2 * blocks;
}

// The passes of ForwardCostRows and ReverseCostRows by bit vectors inside the band's blocks
// (BitColumns::BandedRun): the new elements its rows, the old ones its columns, so its
// diagonals are those of the band turned over. Row mid holds a true cost wherever an
// alignment of least cost keeps to the band, never less elsewhere, and Far above the blocks
// of its last column.
template <class Element>
void BitBandedForwardRows(const Sequences<Element>& sequences, CostRows& rows, const Band& band,
                          std::int32_t i0, std::int32_t mid, std::int32_t j0, std::int32_t j1) {
  sequences.bits->BandedRun(sequences.newSide + j0, 1, static_cast<std::size_t>(j1 - j0),
                            sequences.oldSide + i0, 1, static_cast<std::size_t>(mid - i0),
                            -band.high, -band.low);
  sequences.bits->BandedLastColumn(rows.Forward(mid) + j0, 1, Far);
}

// The same from the ends of both ranges: the band is symmetric, so its diagonals counted from
// there are the same.
template <class Element>
void BitBandedReverseRows(const Sequences<Element>& sequences, CostRows& rows, const Band& band,
                          std::int32_t mid, std::int32_t i1, std::int32_t j0, std::int32_t j1) {
  sequences.bits->BandedRun(sequences.newSide + j1 - 1, -1, static_cast<std::size_t>(j1 - j0),
                            sequences.oldSide + i1 - 1, -1, static_cast<std::size_t>(i1 - mid),
                            -band.high, -band.low);
  sequences.bits->BandedLastColumn(rows.Reverse(mid) + j1, -1, Far);
}

// Appends the script of old range [i0, i1) against new range [j0, j1), whose edit distance is
// bound when that is known (not negative). Only the first half of a split recurses; the loop
// takes the second, so the depth grows with log(i1 - i0).
//
// The split is the first column of row mid where the forward and the reverse cost add up to
// the distance. Once the distance is known, every such column lies in the band of the
// alignments of that many edits (BandOf), and there the banded rows hold the true costs, while
// every other column of the band adds up to more: the band gives the same split as the full
// rows, at a cost that grows with the band's width instead of the new range's.
template <class Element>
void AlignRange(const Sequences<Element>& sequences, CostRows& rows, DiffCounts& counts,
                std::int32_t i0, std::int32_t i1, std::int32_t j0, std::int32_t j1,
                std::int32_t bound, Banding banding) {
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
    std::int32_t from = j0, to = j1;
    const Band band = BandOf(i0, i1, j0, j1, bound);
    if (bound >= 0 && BandPays(band, mid - i0, j1 - j0, banding)) {
      BandedForwardRows(sequences, rows, band, i0, mid, j0, j1);
      BandedReverseRows(sequences, rows, band, i0, mid, i1, j0, j1);
      const BandRow cells = BandRowOf(band, mid, i0, j0, j1);
      from = cells.first;
      to = cells.last;
    } else if (bound >= 0 && BitBandPays(band, std::min(mid - i0, i1 - mid), j1 - j0, banding)) {
      BitBandedForwardRows(sequences, rows, band, i0, mid, j0, j1);
      BitBandedReverseRows(sequences, rows, band, mid, i1, j0, j1);
      const BandRow cells = BandRowOf(band, mid, i0, j0, j1);
      from = cells.first;
      to = cells.last;
    } else {
      ForwardCostRows(sequences, rows, i0, mid, j0, j1);
      ReverseCostRows(sequences, rows, mid, i1, j0, j1);
    }
    const std::int32_t* forward = rows.Forward(mid);
    const std::int32_t* reverse = rows.Reverse(mid);
    std::int32_t split = from;
    for (std::int32_t j = from + 1; j <= to; ++j) {
      if (forward[j] + reverse[j] < forward[split] + reverse[split])
        split = j;
    }
    // The rows are the recursion's from here on.
    const std::int32_t secondBound = reverse[split];
    AlignRange(sequences, rows, counts, i0, mid, j0, split, forward[split], banding);
    bound = secondBound;
    i0 = mid;
    j0 = split;
  }
  AppendOp(counts, EditOp::Inserted, j1 - j0);
}

// The edit distance of the whole sequences from bands of twice the spare diagonals in turn, as
// long as a band is at most widest columns wide; -1 when no band so narrow holds it.
template <class Element>
std::int64_t BandedDistance(const Sequences<Element>& sequences, CostRows& rows,
                            std::int32_t oldLength, std::int32_t newLength, std::int64_t widest) {
  const std::int32_t delta = newLength > oldLength ? newLength - oldLength : oldLength - newLength;
  for (std::int64_t spare = 4;; spare *= 2) {
    const std::int64_t bound = std::min<std::int64_t>(delta + 2 * spare, oldLength + newLength);
    const Band band = BandOf(0, oldLength, 0, newLength, static_cast<std::int32_t>(bound));
    if (band.Width() > widest)
      return -1;
    BandedForwardRows(sequences, rows, band, 0, oldLength, 0, newLength);
    const std::int32_t distance = rows.Forward(oldLength)[newLength];
    if (distance <= bound || (band.low <= -oldLength && band.high >= newLength))
      return distance; // within the bound, or the band is the whole table
  }
}

// The widest band worth trying for the distance of a script's sequences before its levels
// align them: the bands tried cost a fraction of one level over the full rows.
std::int64_t WidestScriptBand(std::int32_t oldLength, std::int32_t newLength, Banding banding) {
  switch (banding) {
  case Banding::Always: return std::numeric_limits<std::int64_t>::max();
  case Banding::Never: return 0;
  case Banding::BitVectors:
  case Banding::WhenCheaper: break;
  }
  return BitPass(oldLength, newLength) ? (std::int64_t{newLength} + 63) / 64 / 2 : newLength - 1;
}

template <class Element>
std::int64_t DistanceOf(const Element* oldSide, std::size_t oldLength, const Element* newSide,
                        std::size_t newLength, EditScratch& scratch, std::int64_t most);

template <class Element>
void CountEdits(const Element* oldSide, std::int32_t oldLength, DiffCounts& counts,
                const Element* newSide, std::int32_t newLength, EditScratch& scratch,
                std::int64_t knownDistance) {
  CostRows rows(scratch.costRows, newLength);
  counts.ops.reserve(counts.ops.size() + static_cast<std::size_t>(std::max(oldLength, newLength)));
  const Sequences<Element> sequences{oldSide, newSide, &scratch.bits};
  // An unknown distance is looked for in bands: by bit vectors for long sequences, then
  // aligned in their bands where those pay (BitBandPays), cell by cell for the others.
  std::int64_t distance = knownDistance;
  const bool bitBands = scratch.banding != Banding::Never && BitPass(oldLength, newLength) &&
                        newLength >= 8 * 64;
  if (distance < 0 && bitBands)
    distance = DistanceOf(oldSide, static_cast<std::size_t>(oldLength), newSide,
                          static_cast<std::size_t>(newLength), scratch, -1);
  else if (distance < 0 && oldLength > 1 && newLength > 0)
    distance = BandedDistance(sequences, rows, oldLength, newLength,
                              WidestScriptBand(oldLength, newLength, scratch.banding));
  AlignRange(sequences, rows, counts, 0, oldLength, 0, newLength,
             static_cast<std::int32_t>(distance), scratch.banding);
}

// The edit distance with unit costs between two sequences: the shorter gives the rows, fewer
// blocks. D[rows][columns] is D[0][columns] plus the differences down the last column.
//
// Long sequences try bands of diagonals first (BitColumns::BandedRun), while a band's blocks
// are at most half the rows' (always, or never, as scratch.banding says): a band of 32 spare
// diagonals on either side, which holds a nearly equal pair, then four times as many in turn
// up to the widest that pays, or at once the band of most edits when most is given, past
// which only most + 1 is asked for. A band's result that is within its bound is the distance.
template <class Element>
std::int64_t DistanceOf(const Element* oldSide, std::size_t oldLength, const Element* newSide,
                        std::size_t newLength, EditScratch& scratch, std::int64_t most) {
  const bool oldRows = oldLength <= newLength;
  const Element* rows = oldRows ? oldSide : newSide;
  const Element* columns = oldRows ? newSide : oldSide;
  const std::size_t rowCount = oldRows ? oldLength : newLength;
  const std::size_t columnCount = oldRows ? newLength : oldLength;
  const auto upToMost = [most](std::int64_t distance) {
    return most >= 0 && distance > most ? most + 1 : distance;
  };
  const auto delta = static_cast<std::int64_t>(columnCount - rowCount);
  if (rowCount == 0 || (most >= 0 && most < delta))
    return upToMost(static_cast<std::int64_t>(columnCount));
  const auto blocks = static_cast<std::int64_t>((rowCount + 63) / 64);
  const auto whole = static_cast<std::int64_t>(rowCount + columnCount);
  const bool everyBand = scratch.banding == Banding::Always ||
                         scratch.banding == Banding::BitVectors;
  if (everyBand || (scratch.banding == Banding::WhenCheaper && blocks >= 8)) {
    // The widest spare whose band's blocks are at most half the rows' (none for everyBand).
    const std::int64_t widestSpare = everyBand ? whole : (64 * (blocks / 2 - 2) - delta) / 2;
    for (std::int64_t spare = everyBand ? 1 : 32, tried = -1; spare > tried;
         tried = spare, spare = std::min(4 * spare, widestSpare)) {
      std::int64_t bound = delta + 2 * spare;
      const bool lastBand = (most >= 0 && bound >= most) || spare >= whole;
      if (most >= 0 && bound >= most) {
        spare = (most - delta) / 2;
        bound = most;
      }
      if (!everyBand && spare > widestSpare)
        break;
      const std::int64_t distance =
          scratch.bits.BandedRun(rows, 1, rowCount, columns, 1, columnCount, -spare, delta + spare);
      if (distance <= bound || spare >= whole)
        return upToMost(distance);
      if (lastBand)
        return most + 1;
    }
  }
  scratch.bits.Run(rows, 1, rowCount, columns, 1, columnCount);
  return upToMost(static_cast<std::int64_t>(columnCount) + scratch.bits.DifferenceSum());
}

} // namespace

std::uint32_t NumberTokens(std::span<const Token> oldTokens, std::span<const Token> newTokens,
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
  EditScratch scratch;
  return DistanceOf(oldNumbers.data(), oldNumbers.size(), newNumbers.data(), newNumbers.size(),
                    scratch, -1);
}

std::int64_t EditDistance(std::span<const std::uint32_t> oldNumbers,
                          std::span<const std::uint32_t> newNumbers, EditScratch& scratch,
                          std::int64_t most) {
  return DistanceOf(oldNumbers.data(), oldNumbers.size(), newNumbers.data(), newNumbers.size(),
                    scratch, most);
}

std::int64_t CharEditDistance(std::u16string_view oldText, std::u16string_view newText,
                              EditScratch& scratch, std::int64_t most) {
  return DistanceOf(oldText.data(), oldText.size(), newText.data(), newText.size(), scratch, most);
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

void CountTokenEdits(std::span<const Token> oldTokens, DiffCounts& counts,
                     std::span<const Token> newTokens) {
  EditScratch scratch;
  NumberTokens(oldTokens, newTokens, scratch.oldNumbers, scratch.newNumbers);
  CountNumberedEdits(scratch.oldNumbers, counts, scratch.newNumbers, scratch);
}

void CountNumberedEdits(std::span<const std::uint32_t> oldNumbers, DiffCounts& counts,
                        std::span<const std::uint32_t> newNumbers, EditScratch& scratch,
                        std::int64_t distance) {
  CountEdits(oldNumbers.data(), static_cast<std::int32_t>(oldNumbers.size()), counts,
             newNumbers.data(), static_cast<std::int32_t>(newNumbers.size()), scratch, distance);
}

void CountCharEdits(std::u16string_view oldText, DiffCounts& counts, std::u16string_view newText) {
  EditScratch scratch;
  CountCharEdits(oldText, counts, newText, scratch);
}

void CountCharEdits(std::u16string_view oldText, DiffCounts& counts, std::u16string_view newText,
                    EditScratch& scratch, std::int64_t distance) {
  CountEdits(oldText.data(), static_cast<std::int32_t>(oldText.size()), counts, newText.data(),
             static_cast<std::int32_t>(newText.size()), scratch, distance);
}

} // namespace mirvo
