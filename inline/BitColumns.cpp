#include "inline/BitColumns.h"

#include "inline/BitCount.h"

#include <algorithm>
#include <array>

namespace mirvo {
namespace {

// One column step of one block of 64 rows, of the runs below: bit k stands for the block's
// row k. up and down hold the rows whose vertical difference D[r][c] - D[r - 1][c] is +1 and
// -1, match the rows whose element equals the column's; the carry is the horizontal difference
// D[r][c] - D[r][c - 1] (-1, 0 or +1) of the row just before the block, as two bits, and the
// difference at the block's last row (bit 63) is the carry of the next block. The names inside
// are the paper's: ph and mh the rows with horizontal difference +1 and -1, xv and xh the rows
// where the diagonal difference can be 0.
inline void StepBlock(std::uint64_t& up, std::uint64_t& down, std::uint64_t match,
                      std::uint64_t& carryUp, std::uint64_t& carryDown) {
  const std::uint64_t vp = up, vn = down;
  const std::uint64_t xv = match | vn;
  match |= carryDown;
  const std::uint64_t xh = (((match & vp) + vp) ^ vp) | match;
  std::uint64_t ph = vn | ~(xh | vp);
  std::uint64_t mh = vp & xh;
  const std::uint64_t outUp = ph >> 63, outDown = mh >> 63;
  ph = (ph << 1) | carryUp;
  mh = (mh << 1) | carryDown;
  up = mh | ~(xv | ph);
  down = ph & xv;
  carryUp = outUp;
  carryDown = outDown;
}

} // namespace

void BitColumns::Run(const char16_t* rowElements, std::ptrdiff_t rowStep, std::size_t rowCount,
                     const char16_t* columnElements, std::ptrdiff_t columnStep,
                     std::size_t columnCount) {
  RunOf(rowElements, rowStep, rowCount, columnElements, columnStep, columnCount);
}

void BitColumns::Run(const std::uint32_t* rowElements, std::ptrdiff_t rowStep, std::size_t rowCount,
                     const std::uint32_t* columnElements, std::ptrdiff_t columnStep,
                     std::size_t columnCount) {
  RunOf(rowElements, rowStep, rowCount, columnElements, columnStep, columnCount);
}

std::int64_t BitColumns::DifferenceSum() const {
  std::int64_t sum = 0;
  for (std::size_t block = 0; block < positive.size(); ++block) {
    std::uint64_t inRows = ~std::uint64_t{0};
    if (block + 1 == positive.size() && rows % 64 != 0)
      inRows = (std::uint64_t{1} << (rows % 64)) - 1;
    sum += CountBits(positive[block] & inRows) - CountBits(negative[block] & inRows);
  }
  return sum;
}

void BitColumns::LastColumn(std::int32_t top, std::int32_t* out, std::ptrdiff_t step) const {
  std::int32_t value = top;
  *out = value;
  for (std::size_t row = 0; row < rows; ++row) {
    const std::uint64_t up = positive[row / 64] >> (row % 64),
                        down = negative[row / 64] >> (row % 64);
    value += static_cast<std::int32_t>(up & 1) - static_cast<std::int32_t>(down & 1);
    out += step;
    *out = value;
  }
}

template <class Element>
void BitColumns::RunOf(const Element* rowElements, std::ptrdiff_t rowStep, std::size_t rowCount,
                       const Element* columnElements, std::ptrdiff_t columnStep,
                       std::size_t columnCount) {
  rows = rowCount;
  if (rowCount <= 64) {
    RunOneWord(rowElements, rowStep, rowCount, columnElements, columnStep, columnCount);
    return;
  }
  if (rowCount <= 64 * FewBlocks &&
      RunFewBlocks(rowElements, rowStep, rowCount, columnElements, columnStep, columnCount))
    return;
  MakeMatchBits(rowElements, rowStep, rowCount);
  const std::size_t blockCount = (rowCount + 63) / 64;
  positive.assign(blockCount, ~std::uint64_t{0});
  negative.assign(blockCount, 0);
  std::uint64_t* up = positive.data();
  std::uint64_t* down = negative.data();
  // An element of no row reads the entry after every slot's: no block.
  const MatchBits* none = entries.data() + entries.size() - 1;
  for (std::size_t column = 0; column < columnCount; ++column) {
    const std::size_t element = columnElements[static_cast<std::ptrdiff_t>(column) * columnStep];
    const MatchBits* entry = none;
    if (element < stampOf.size() && stampOf[element] == stamp)
      entry = entries.data() + firstEntry[slotOf[element]];
    // Row 0 is D[0][c] = c: +1 enters the first block. A slot's entries end with one of no
    // block, so the walk along them needs no test of their end, and the step no branch.
    std::uint64_t carryUp = 1, carryDown = 0;
    for (std::size_t block = 0; block < blockCount; ++block) {
      const bool here = entry->block == block;
      const std::uint64_t match = here ? entry->bits : 0;
      entry += here ? 1 : 0;
      StepBlock(up[block], down[block], match, carryUp, carryDown);
    }
  }
}

std::int64_t BitColumns::BandedRun(const char16_t* rowElements, std::ptrdiff_t rowStep,
                                   std::size_t rowCount, const char16_t* columnElements,
                                   std::ptrdiff_t columnStep, std::size_t columnCount,
                                   std::int64_t low, std::int64_t high) {
  return BandedRunOf(rowElements, rowStep, rowCount, columnElements, columnStep, columnCount, low,
                     high);
}

std::int64_t BitColumns::BandedRun(const std::uint32_t* rowElements, std::ptrdiff_t rowStep,
                                   std::size_t rowCount, const std::uint32_t* columnElements,
                                   std::ptrdiff_t columnStep, std::size_t columnCount,
                                   std::int64_t low, std::int64_t high) {
  return BandedRunOf(rowElements, rowStep, rowCount, columnElements, columnStep, columnCount, low,
                     high);
}

void BitColumns::BandedLastColumn(std::int32_t* out, std::ptrdiff_t step, std::int32_t far) const {
  const std::size_t firstRow = 64 * bandFirst;
  for (std::size_t row = 0; row < firstRow && row <= rows; ++row)
    out[static_cast<std::ptrdiff_t>(row) * step] = far;
  if (firstRow > rows)
    return;
  auto value = static_cast<std::int32_t>(bandTop);
  out[static_cast<std::ptrdiff_t>(firstRow) * step] = value;
  for (std::size_t row = firstRow; row < rows; ++row) {
    const std::uint64_t upBit = positive[row / 64] >> (row % 64),
                        downBit = negative[row / 64] >> (row % 64);
    value += static_cast<std::int32_t>(upBit & 1) - static_cast<std::int32_t>(downBit & 1);
    out[static_cast<std::ptrdiff_t>(row + 1) * step] = value;
  }
}

// Rows from 1, columns from 1: cell (r, c) lies on diagonal c - r. Column c's run covers the
// blocks of rows max(1, c - high) to min(rows, c - low). top is D[64 first][c], the row just
// above the first block run; a block that leaves the band passes its column's differences on
// to it. A block that enters the band starts from vertical differences of +1, and the row
// above the first block is taken to grow by one: both are never below the true costs, so no
// cell is, and a cell that an alignment inside the band reaches at its least cost is exact.
template <class Element>
std::int64_t BitColumns::BandedRunOf(const Element* rowElements, std::ptrdiff_t rowStep,
                                     std::size_t rowCount, const Element* columnElements,
                                     std::ptrdiff_t columnStep, std::size_t columnCount,
                                     std::int64_t low, std::int64_t high) {
  rows = rowCount;
  bandFirst = 0;
  bandTop = static_cast<std::int64_t>(columnCount);
  if (rowCount == 0)
    return static_cast<std::int64_t>(columnCount);
  MakeMatchBits(rowElements, rowStep, rowCount);
  const std::size_t blockCount = (rowCount + 63) / 64;
  positive.assign(blockCount, ~std::uint64_t{0});
  negative.assign(blockCount, 0);
  bandEntry.assign(firstEntry.begin(), firstEntry.end() - 1);
  std::uint64_t* up = positive.data();
  std::uint64_t* down = negative.data();
  const MatchBits* none = entries.data() + entries.size() - 1;
  const auto rowsCount = static_cast<std::int64_t>(rowCount);
  std::size_t first = 0;
  std::int64_t top = 0;
  for (std::size_t column = 0; column < columnCount; ++column) {
    const auto c = static_cast<std::int64_t>(column) + 1;
    const std::int64_t firstRow = std::max<std::int64_t>(1, c - high);
    const std::int64_t lastRow = std::min(rowsCount, c - low);
    const auto newFirst = static_cast<std::size_t>((firstRow - 1) / 64);
    const auto last = static_cast<std::size_t>((lastRow - 1) / 64);
    for (; first < newFirst; ++first)
      top += CountBits(up[first]) - CountBits(down[first]);
    ++top;
    const std::size_t element = columnElements[static_cast<std::ptrdiff_t>(column) * columnStep];
    const MatchBits* entry = none;
    if (element < stampOf.size() && stampOf[element] == stamp) {
      std::size_t& next = bandEntry[slotOf[element]];
      while (entries[next].block < first)
        ++next;
      entry = entries.data() + next;
    }
    std::uint64_t carryUp = 1, carryDown = 0;
    for (std::size_t block = first; block <= last; ++block) {
      const bool here = entry->block == block;
      const std::uint64_t match = here ? entry->bits : 0;
      entry += here ? 1 : 0;
      StepBlock(up[block], down[block], match, carryUp, carryDown);
    }
  }
  bandFirst = first;
  bandTop = top;
  std::int64_t value = top;
  for (std::size_t block = first; block < blockCount; ++block) {
    std::uint64_t inRows = ~std::uint64_t{0};
    if (block + 1 == blockCount && rowCount % 64 != 0)
      inRows = (std::uint64_t{1} << (rowCount % 64)) - 1;
    value += CountBits(up[block] & inRows) - CountBits(down[block] & inRows);
  }
  return value;
}

template <class Element>
void BitColumns::RunOneWord(const Element* rowElements, std::ptrdiff_t rowStep,
                            std::size_t rowCount, const Element* columnElements,
                            std::ptrdiff_t columnStep, std::size_t columnCount) {
  for (std::size_t row = 0; row < rowCount; ++row) {
    const std::size_t element = rowElements[static_cast<std::ptrdiff_t>(row) * rowStep];
    if (element >= wordOf.size())
      wordOf.resize(element + 1, 0);
    wordOf[element] |= std::uint64_t{1} << row;
  }
  // The step of one block with +1 entering from row 0, in registers.
  std::uint64_t vp = ~std::uint64_t{0}, vn = 0;
  const std::uint64_t* words = wordOf.data();
  const std::size_t wordCount = wordOf.size();
  for (std::size_t column = 0; column < columnCount; ++column) {
    const std::size_t element = columnElements[static_cast<std::ptrdiff_t>(column) * columnStep];
    const std::uint64_t match = element < wordCount ? words[element] : 0;
    const std::uint64_t xv = match | vn;
    const std::uint64_t xh = (((match & vp) + vp) ^ vp) | match;
    const std::uint64_t ph = ((vn | ~(xh | vp)) << 1) | 1;
    const std::uint64_t mh = (vp & xh) << 1;
    vp = mh | ~(xv | ph);
    vn = ph & xv;
  }
  for (std::size_t row = 0; row < rowCount; ++row)
    wordOf[rowElements[static_cast<std::ptrdiff_t>(row) * rowStep]] = 0;
  positive.resize(1);
  negative.resize(1);
  positive[0] = vp;
  negative[0] = vn;
}

template <class Element>
bool BitColumns::RunFewBlocks(const Element* rowElements, std::ptrdiff_t rowStep,
                              std::size_t rowCount, const Element* columnElements,
                              std::ptrdiff_t columnStep, std::size_t columnCount) {
  std::size_t most = 0;
  for (std::size_t row = 0; row < rowCount; ++row)
    most = std::max<std::size_t>(most, rowElements[static_cast<std::ptrdiff_t>(row) * rowStep]);
  if (most >= FewBlocksElements)
    return false;
  const std::size_t blockCount = (rowCount + 63) / 64;
  if (wordsOf.size() < (most + 1) * FewBlocks)
    wordsOf.resize((most + 1) * FewBlocks, 0);
  for (std::size_t row = 0; row < rowCount; ++row) {
    const std::size_t element = rowElements[static_cast<std::ptrdiff_t>(row) * rowStep];
    wordsOf[element * FewBlocks + row / 64] |= std::uint64_t{1} << (row % 64);
  }
  std::array<std::uint64_t, FewBlocks> up, down;
  up.fill(~std::uint64_t{0});
  down.fill(0);
  const std::uint64_t* words = wordsOf.data();
  const std::array<std::uint64_t, FewBlocks> noMatch{};
  for (std::size_t column = 0; column < columnCount; ++column) {
    const std::size_t element = columnElements[static_cast<std::ptrdiff_t>(column) * columnStep];
    const std::uint64_t* matches = element <= most ? words + element * FewBlocks : noMatch.data();
    std::uint64_t carryUp = 1, carryDown = 0;
    for (std::size_t block = 0; block < blockCount; ++block)
      StepBlock(up[block], down[block], matches[block], carryUp, carryDown);
  }
  for (std::size_t row = 0; row < rowCount; ++row)
    wordsOf[rowElements[static_cast<std::ptrdiff_t>(row) * rowStep] * FewBlocks + row / 64] = 0;
  positive.assign(up.begin(), up.begin() + static_cast<std::ptrdiff_t>(blockCount));
  negative.assign(down.begin(), down.begin() + static_cast<std::ptrdiff_t>(blockCount));
  return true;
}

template <class Element>
void BitColumns::MakeMatchBits(const Element* rowElements, std::ptrdiff_t rowStep,
                               std::size_t rowCount) {
  std::size_t most = 0;
  for (std::size_t row = 0; row < rowCount; ++row)
    most = std::max<std::size_t>(most, rowElements[static_cast<std::ptrdiff_t>(row) * rowStep]);
  if (stampOf.size() <= most) {
    stampOf.resize(most + 1, 0);
    slotOf.resize(most + 1, 0);
  }
  if (++stamp == 0) {
    std::fill(stampOf.begin(), stampOf.end(), 0);
    stamp = 1;
  }
  rowSlots.resize(rowCount);
  std::uint32_t slotCount = 0;
  for (std::size_t row = 0; row < rowCount; ++row) {
    const std::size_t element = rowElements[static_cast<std::ptrdiff_t>(row) * rowStep];
    if (stampOf[element] != stamp) {
      stampOf[element] = stamp;
      slotOf[element] = slotCount++;
    }
    rowSlots[row] = slotOf[element];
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
  // Each slot's entries and one of no block after them; one more after all, for the elements
  // of no row.
  for (std::uint32_t slot = 0; slot < slotCount; ++slot)
    firstEntry[slot + 1] += firstEntry[slot] + 1;
  entries.assign(firstEntry[slotCount] + 1, {noBlock, 0});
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

} // namespace mirvo
