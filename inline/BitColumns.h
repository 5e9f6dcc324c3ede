#pragma once
// The cost table of the edit distance between two sequences, a column at a time, 64 rows to
// a machine word: the bit-vector method of G. Myers, "A fast bit-vector algorithm for
// approximate string matching based on dynamic programming" (JACM 46(3), 1999), as H. Hyyro
// gives it for the distance between two whole sequences in blocks ("A bit-vector algorithm
// for computing Levenshtein and Damerau edit distances", 2003).
//
// The table D has D[r][0] = r and D[0][c] = c; a run over all columns leaves the vertical
// differences D[r][last] - D[r - 1][last] of the last column, from which the last column,
// and the distance D[rows][columns], follow. A run costs time in proportion to the rows plus
// the columns times the words of rows (one word up to 64 rows).

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace mirvo {

class BitColumns {
public:
  // A run over rowCount rows and columnCount columns, whose elements are read from
  // rowElements and columnElements with the given steps (-1 reads backwards). Elements are
  // code units or numbers (token ids); equal elements are equal numbers. The scratch is
  // kept between runs, so that many runs allocate nothing once it has grown.
  void Run(const char16_t* rowElements, std::ptrdiff_t rowStep, std::size_t rowCount,
           const char16_t* columnElements, std::ptrdiff_t columnStep, std::size_t columnCount);
  void Run(const std::uint32_t* rowElements, std::ptrdiff_t rowStep, std::size_t rowCount,
           const std::uint32_t* columnElements, std::ptrdiff_t columnStep, std::size_t columnCount);

  // D[rows][columns] from a run inside the band of diagonals low <= c - r <= high (low <= 0 <=
  // high), each column's blocks of rows from the first to the last that meet the band, the
  // rows above a block's run taken to grow by one from column to column: never less than the
  // true D[rows][columns], and equal to it when an alignment of least cost keeps to the band
  // (every one of cost at most columns - rows - 2 low does when high - (columns - rows) =
  // -low). Elements are read with the given steps, as by Run. It costs the columns times the
  // band's blocks. BandedLastColumn then gives its last column; Difference and the others
  // are left for Run.
  std::int64_t BandedRun(const char16_t* rowElements, std::ptrdiff_t rowStep, std::size_t rowCount,
                         const char16_t* columnElements, std::ptrdiff_t columnStep,
                         std::size_t columnCount, std::int64_t low, std::int64_t high);
  std::int64_t BandedRun(const std::uint32_t* rowElements, std::ptrdiff_t rowStep,
                         std::size_t rowCount, const std::uint32_t* columnElements,
                         std::ptrdiff_t columnStep, std::size_t columnCount, std::int64_t low,
                         std::int64_t high);
  // The last column of the banded run: out[r * step] for r from 0 to its row count, never
  // less than D[r][last column] and equal to it wherever an alignment of least cost to that
  // cell keeps to the band; far for the rows above the blocks the last column ran.
  void BandedLastColumn(std::int32_t* out, std::ptrdiff_t step, std::int32_t far) const;

  // D[row][last column] - D[row - 1][last column], for row from 1 to the run's row count.
  int Difference(std::size_t row) const {
    const std::size_t block = (row - 1) / 64;
    const std::uint64_t bit = std::uint64_t{1} << ((row - 1) % 64);
    return (positive[block] & bit) ? 1 : (negative[block] & bit) ? -1 : 0;
  }
  // The sum of the differences of rows 1 to the run's row count: D[rows][columns] - columns.
  std::int64_t DifferenceSum() const;
  // The last column itself, given D[0][last column] as top: sets out[r * step] to
  // D[r][last column] for r from 0 to the run's row count.
  void LastColumn(std::int32_t top, std::int32_t* out, std::ptrdiff_t step) const;

private:
  template <class Element>
  void RunOf(const Element* rowElements, std::ptrdiff_t rowStep, std::size_t rowCount,
             const Element* columnElements, std::ptrdiff_t columnStep, std::size_t columnCount);
  template <class Element>
  void RunOneWord(const Element* rowElements, std::ptrdiff_t rowStep, std::size_t rowCount,
                  const Element* columnElements, std::ptrdiff_t columnStep,
                  std::size_t columnCount);
  // A run over at most FewBlocks blocks of rows whose elements are all below
  // FewBlocksElements, their match bits in a table by element and block; false, doing
  // nothing, when an element is not.
  template <class Element>
  bool RunFewBlocks(const Element* rowElements, std::ptrdiff_t rowStep, std::size_t rowCount,
                    const Element* columnElements, std::ptrdiff_t columnStep,
                    std::size_t columnCount);
  template <class Element>
  std::int64_t BandedRunOf(const Element* rowElements, std::ptrdiff_t rowStep, std::size_t rowCount,
                           const Element* columnElements, std::ptrdiff_t columnStep,
                           std::size_t columnCount, std::int64_t low, std::int64_t high);
  template <class Element>
  void MakeMatchBits(const Element* rowElements, std::ptrdiff_t rowStep, std::size_t rowCount);

  struct MatchBits {
    std::size_t block;
    std::uint64_t bits;
  };

  std::size_t rows = 0;
  // One word of rows: the rows of each element, by element; zero between runs.
  std::vector<std::uint64_t> wordOf;
  // A few words of rows: the rows of each element, FewBlocks words by element; zero between
  // runs.
  static constexpr std::size_t FewBlocks = 8, FewBlocksElements = std::size_t{1} << 15;
  std::vector<std::uint64_t> wordsOf;
  // More words of rows: for every element of the rows, the bits of the rows that hold it,
  // block by block, and after them an entry of no block; only blocks with such a row are
  // stored, so there are never more entries than rows and slots, and one more, of no block,
  // for the elements of no row. Elements get their slots afresh in every run: a slot counts
  // only when its stamp is this run's.
  std::vector<std::uint32_t> slotOf, stampOf; // by element
  std::uint32_t stamp = 0;
  std::vector<std::uint32_t> rowSlots;
  std::vector<std::size_t> firstEntry, lastBlock, nextEntry; // by slot
  std::vector<std::size_t> bandEntry; // by slot: its first entry not above a banded run's blocks
  // The banded run's first block at its last column, and D[64 bandFirst][last column].
  std::size_t bandFirst = 0;
  std::int64_t bandTop = 0;
  std::vector<MatchBits> entries;
  std::vector<std::uint64_t> positive, negative; // by block
};

} // namespace mirvo
