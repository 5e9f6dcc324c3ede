#include "inline/LinesAreSimilar.h"

#include "inline/DiffCounts.h"
#include "inline/Tokenize.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

namespace mirvo {
namespace {

// Lines that differ by inserted or deleted tokens only are alike once they are this long
// together; a deletion also needs both lines longer than ShortLine.
constexpr std::int64_t PureEditLength = 20;
constexpr std::int64_t ShortLine = 5;
// One changed token and nothing else is a change of the line when more than this many
// tokens stay equal.
constexpr std::int64_t EqualTokensAroundOneChange = 2;
// Alike when the edits are fewer than a third of the token operations, or fewer than a
// quarter of the character operations.
constexpr std::int64_t TokenRatio = 3;
constexpr std::int64_t CharRatio = 4;

// The edit distance with unit costs between two texts, by the bit-vector method of
// G. Myers, "A fast bit-vector algorithm for approximate string matching based on dynamic
// programming" (JACM 46(3), 1999), in the form for the distance between two whole strings
// with blocks of 64 rows as H. Hyyro gives it ("A bit-vector algorithm for computing
// Levenshtein and Damerau edit distances", 2003). Each block keeps the vertical differences
// of one column of the table as two bit vectors; a column costs a few word operations per
// block, so the distance of two 2 000-character lines takes 32 words per character.
class EditDistance {
public:
  std::int64_t operator()(std::u16string_view first, std::u16string_view second) {
    // The shorter text gives the rows: fewer blocks.
    const std::u16string_view rows = first.size() <= second.size() ? first : second;
    const std::u16string_view columns = first.size() <= second.size() ? second : first;
    if (rows.empty())
      return static_cast<std::int64_t>(columns.size());
    MakeMatchVectors(rows);

    const std::size_t blockCount = (rows.size() + 63) / 64;
    positive.assign(blockCount, ~std::uint64_t{0}); // column 0: D[i][0] = i
    negative.assign(blockCount, 0);
    const std::uint64_t lastRow = std::uint64_t{1} << ((rows.size() - 1) % 64);
    std::int64_t distance = static_cast<std::int64_t>(rows.size());
    for (char16_t character : columns) {
      const std::uint64_t* match = matchVectors.data() + MatchIndex(character) * blockCount;
      // Row 0 of the table is D[0][j] = j: a difference of +1 enters the first block.
      int carry = 1;
      for (std::size_t block = 0; block < blockCount; ++block) {
        const bool last = block + 1 == blockCount;
        carry = AdvanceBlock(positive[block], negative[block], match[block], carry,
                             last ? lastRow : std::uint64_t{1} << 63);
      }
      distance += carry;
    }
    return distance;
  }

private:
  // One column step of one block given the horizontal difference carry (-1, 0 or +1) that
  // enters it from above; returns the difference leaving it at the row of highBit.
  static int AdvanceBlock(std::uint64_t& pv, std::uint64_t& mv, std::uint64_t eq, int carry,
                          std::uint64_t highBit) {
    const std::uint64_t xv = eq | mv;
    if (carry < 0)
      eq |= 1;
    const std::uint64_t xh = (((eq & pv) + pv) ^ pv) | eq;
    std::uint64_t ph = mv | ~(xh | pv);
    std::uint64_t mh = pv & xh;
    const int out = (ph & highBit) ? 1 : (mh & highBit) ? -1 : 0;
    ph <<= 1;
    mh <<= 1;
    if (carry < 0)
      mh |= 1;
    else if (carry > 0)
      ph |= 1;
    pv = mh | ~(xv | ph);
    mv = ph & xv;
    return out;
  }

  // For every distinct character of rows, the bits of the rows that hold it; index 0 is the
  // all-zero vector of the characters that rows lacks.
  void MakeMatchVectors(std::u16string_view rows) {
    asciiIndex.assign(128, 0);
    otherCharacters.clear();
    std::uint32_t distinct = 1;
    for (char16_t character : rows) {
      if (character >= 128)
        otherCharacters.push_back(character);
      else if (asciiIndex[character] == 0)
        asciiIndex[character] = distinct++;
    }
    std::sort(otherCharacters.begin(), otherCharacters.end());
    otherCharacters.erase(std::unique(otherCharacters.begin(), otherCharacters.end()),
                          otherCharacters.end());
    firstOtherIndex = distinct;
    distinct += static_cast<std::uint32_t>(otherCharacters.size());

    const std::size_t blockCount = (rows.size() + 63) / 64;
    matchVectors.assign(distinct * blockCount, 0);
    for (std::size_t row = 0; row < rows.size(); ++row)
      matchVectors[MatchIndex(rows[row]) * blockCount + row / 64] |= std::uint64_t{1} << (row % 64);
  }

  std::size_t MatchIndex(char16_t character) const {
    if (character < 128)
      return asciiIndex[character];
    auto found = std::lower_bound(otherCharacters.begin(), otherCharacters.end(), character);
    if (found == otherCharacters.end() || *found != character)
      return 0;
    return firstOtherIndex + static_cast<std::size_t>(found - otherCharacters.begin());
  }

  std::vector<std::uint32_t> asciiIndex;
  std::vector<char16_t> otherCharacters; // sorted, distinct
  std::uint32_t firstOtherIndex = 0;
  std::vector<std::uint64_t> matchVectors, positive, negative;
};

void TokenizeOnNeed(Line& line) {
  if (!line.text.empty() && line.tokens.empty())
    Tokenize(line.text, line.tokens);
}

} // namespace

bool LinesAreSimilar(Line& oldLine, Line& newLine) {
  if (SameLineId(oldLine, newLine))
    return true;

  TokenizeOnNeed(newLine);
  TokenizeOnNeed(oldLine);

  const std::int64_t oldLength = static_cast<std::int64_t>(oldLine.text.size());
  const std::int64_t newLength = static_cast<std::int64_t>(newLine.text.size());

  std::int64_t equal = 0, inserted = 0, deleted = 0, changed = 0;
  {
    DiffCounts counts;
    CountTokenEdits(oldLine.tokens, counts, newLine.tokens);
    equal = counts.equalCount;
    inserted = counts.insertedCount;
    deleted = counts.deletedCount;
    changed = counts.changedCount;
  }

  if (inserted > 0 && deleted == 0 && changed == 0 && oldLength + newLength > PureEditLength)
    return true;
  if (inserted == 0 && deleted > 0 && changed == 0 && oldLength > ShortLine &&
      newLength > ShortLine && oldLength + newLength > PureEditLength)
    return true;
  if (inserted == 0 && deleted == 0 && changed == 1 && equal > EqualTokensAroundOneChange)
    return true;
  if (changed + deleted + inserted < (equal + changed + deleted + inserted) / TokenRatio)
    return true;

  // The character ratio: edits < operations / 4, where edits (C + D + I) is the edit
  // distance d, the same for every minimal script, and operations (n + I) is not: it lies
  // between max(n, m) and n + (d + m - n) / 2, since I - D = m - n and I + D <= d. Most
  // pairs are decided by d alone, at a small part of the cost of the script; only the
  // others need the script itself.
  const std::int64_t distance = EditDistance()(oldLine.text, newLine.text);
  const std::int64_t fewestOperations = std::max(oldLength, newLength);
  const std::int64_t mostOperations = oldLength + (distance + newLength - oldLength) / 2;
  if (distance < fewestOperations / CharRatio)
    return true;
  if (distance >= mostOperations / CharRatio)
    return false;

  DiffCounts counts;
  CountCharEdits(oldLine.text, counts, newLine.text);
  const std::int64_t edits =
      std::int64_t{counts.changedCount} + counts.deletedCount + counts.insertedCount;
  return edits < (edits + counts.equalCount) / CharRatio;
}

} // namespace mirvo
