#include "inline/LinesAreSimilar.h"

#include "inline/DiffCounts.h"
#include "inline/Tokenize.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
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

// Two sequences with every element replaced by a small number, equal numbers for equal
// elements, 0 to symbolCount - 1.
struct Symbols {
  std::vector<std::uint32_t> oldSide, newSide;
  std::uint32_t symbolCount = 0;
};

Symbols TokenSymbols(const std::vector<Token>& oldTokens, const std::vector<Token>& newTokens) {
  Symbols symbols;
  symbols.symbolCount = NumberTokens(oldTokens, newTokens, symbols.oldSide, symbols.newSide);
  return symbols;
}

// ASCII code units are numbered through a table, the others by their place among the
// distinct ones of both texts.
Symbols CharSymbols(std::u16string_view oldText, std::u16string_view newText) {
  constexpr std::uint32_t None = std::numeric_limits<std::uint32_t>::max();
  std::array<std::uint32_t, 128> ascii;
  ascii.fill(None);
  std::vector<char16_t> others;
  Symbols symbols;
  for (std::u16string_view text : {oldText, newText}) {
    for (char16_t character : text) {
      if (character >= 128)
        others.push_back(character);
      else if (ascii[character] == None)
        ascii[character] = symbols.symbolCount++;
    }
  }
  std::sort(others.begin(), others.end());
  others.erase(std::unique(others.begin(), others.end()), others.end());
  auto symbolOf = [&](char16_t character) {
    if (character < 128)
      return ascii[character];
    const auto place = std::lower_bound(others.begin(), others.end(), character) - others.begin();
    return symbols.symbolCount + static_cast<std::uint32_t>(place);
  };
  symbols.oldSide.reserve(oldText.size());
  for (char16_t character : oldText)
    symbols.oldSide.push_back(symbolOf(character));
  symbols.newSide.reserve(newText.size());
  for (char16_t character : newText)
    symbols.newSide.push_back(symbolOf(character));
  symbols.symbolCount += static_cast<std::uint32_t>(others.size());
  return symbols;
}

// One column step of one block of 64 rows, given the horizontal difference (-1, 0 or +1)
// that enters it from the row above; returns the difference at the row of highBit.
int AdvanceBlock(std::uint64_t& positive, std::uint64_t& negative, std::uint64_t match,
                 int carry, std::uint64_t highBit) {
  const std::uint64_t vertical = match | negative;
  if (carry < 0)
    match |= 1;
  const std::uint64_t horizontal = (((match & positive) + positive) ^ positive) | match;
  std::uint64_t up = negative | ~(horizontal | positive);
  std::uint64_t down = positive & horizontal;
  const int out = (up & highBit) ? 1 : (down & highBit) ? -1 : 0;
  up <<= 1;
  down <<= 1;
  if (carry < 0)
    down |= 1;
  else if (carry > 0)
    up |= 1;
  positive = down | ~(vertical | up);
  negative = up & vertical;
  return out;
}

// The edit distance with unit costs between the two sequences of symbols, by the
// bit-vector method of G. Myers, "A fast bit-vector algorithm for approximate string
// matching based on dynamic programming" (JACM 46(3), 1999), in the form for the distance
// between two whole sequences in blocks of 64 rows that H. Hyyro gives ("A bit-vector
// algorithm for computing Levenshtein and Damerau edit distances", 2003). Each block holds
// the vertical differences of one column of the table (+1 in positive, -1 in negative), so a
// column costs a few word operations per 64 rows: the same distance as the full table, at
// about a sixtieth of its cost.
std::int64_t EditDistance(const Symbols& symbols) {
  const bool oldRows = symbols.oldSide.size() <= symbols.newSide.size();
  const std::vector<std::uint32_t>& rows = oldRows ? symbols.oldSide : symbols.newSide;
  const std::vector<std::uint32_t>& columns = oldRows ? symbols.newSide : symbols.oldSide;
  if (rows.empty())
    return static_cast<std::int64_t>(columns.size());

  // For every symbol, the bits of the rows that hold it, block by block. Only blocks with
  // at least one such row are stored, so the vectors take no more entries than there are
  // rows, however many distinct symbols a long line has.
  struct MatchBits {
    std::size_t block;
    std::uint64_t bits;
  };
  const std::size_t blockCount = (rows.size() + 63) / 64;
  const std::size_t noBlock = blockCount;
  std::vector<std::size_t> firstEntry(symbols.symbolCount + 1, 0);
  std::vector<std::size_t> lastBlock(symbols.symbolCount, noBlock);
  for (std::size_t row = 0; row < rows.size(); ++row) {
    if (lastBlock[rows[row]] != row / 64) {
      lastBlock[rows[row]] = row / 64;
      ++firstEntry[rows[row] + 1];
    }
  }
  for (std::size_t symbol = 0; symbol < symbols.symbolCount; ++symbol)
    firstEntry[symbol + 1] += firstEntry[symbol];
  std::vector<MatchBits> entries(firstEntry[symbols.symbolCount]);
  std::vector<std::size_t> nextEntry(firstEntry.begin(), firstEntry.end() - 1);
  std::fill(lastBlock.begin(), lastBlock.end(), noBlock);
  for (std::size_t row = 0; row < rows.size(); ++row) {
    const std::uint32_t symbol = rows[row];
    if (lastBlock[symbol] != row / 64) {
      lastBlock[symbol] = row / 64;
      entries[nextEntry[symbol]++] = {row / 64, 0};
    }
    entries[nextEntry[symbol] - 1].bits |= std::uint64_t{1} << (row % 64);
  }

  // Column 0 of the table is D[i][0] = i; rows past the last one in its block are ignored.
  std::vector<std::uint64_t> positive(blockCount, ~std::uint64_t{0}), negative(blockCount, 0);
  const std::uint64_t lastRow = std::uint64_t{1} << ((rows.size() - 1) % 64);
  const std::uint64_t highBit = std::uint64_t{1} << 63;
  std::int64_t distance = static_cast<std::int64_t>(rows.size());
  for (std::uint32_t symbol : columns) {
    const MatchBits* entry = entries.data() + firstEntry[symbol];
    const MatchBits* end = entries.data() + firstEntry[symbol + 1];
    // Row 0 of the table is D[0][j] = j: +1 enters the first block.
    int carry = 1;
    for (std::size_t block = 0; block < blockCount; ++block) {
      std::uint64_t match = 0;
      if (entry != end && entry->block == block)
        match = (entry++)->bits;
      const bool last = block + 1 == blockCount;
      carry = AdvanceBlock(positive[block], negative[block], match, carry,
                           last ? lastRow : highBit);
    }
    distance += carry;
  }
  return distance;
}

// A ratio test "edits < operations / ratio" over the edit script from an old sequence of n
// elements to a new one of m. The edits (I + D + C) are the edit distance d, the same for
// every script of minimal distance; the operations (n + I) are not, but since I - D = m - n
// and I + D <= d they lie between max(n, m) and n + (d + m - n) / 2. So the distance alone
// decides unless it falls between the two bounds.
enum class RatioTest { Passes, Fails, NeedsScript };

RatioTest TestRatio(std::int64_t distance, std::int64_t n, std::int64_t m, std::int64_t ratio) {
  if (distance < std::max(n, m) / ratio)
    return RatioTest::Passes;
  if (distance >= (n + (distance + m - n) / 2) / ratio)
    return RatioTest::Fails;
  return RatioTest::NeedsScript;
}

bool ScriptPassesRatio(const DiffCounts& counts, std::int64_t ratio) {
  const std::int64_t edits =
      std::int64_t{counts.changedCount} + counts.deletedCount + counts.insertedCount;
  return edits < (edits + counts.equalCount) / ratio;
}

void TokenizeOnNeed(Line& line) {
  if (!line.text.empty() && line.tokens.empty())
    Tokenize(line.text, line.tokens);
}

} // namespace

// The steps look at the counts E, I, D and C of the token script, then of the character
// script. Most of them depend on the edit distance alone, which the bit-vector method
// gives far faster than a script: with n old and m new elements, I - D = m - n and
// I + D + C = d. So "only insertions" (I > 0, D = C = 0) is d = m - n > 0, "only deletions"
// is d = n - m > 0, and "one changed token" (I = D = 0, C = 1) is n = m with d = 1. Only a
// ratio test whose distance falls between its bounds (see TestRatio) needs the script.
bool LinesAreSimilar(Line& oldLine, Line& newLine) {
  if (SameLineId(oldLine, newLine))
    return true;

  TokenizeOnNeed(newLine);
  TokenizeOnNeed(oldLine);

  const auto oldLength = static_cast<std::int64_t>(oldLine.text.size());
  const auto newLength = static_cast<std::int64_t>(newLine.text.size());
  const auto n = static_cast<std::int64_t>(oldLine.tokens.size());
  const auto m = static_cast<std::int64_t>(newLine.tokens.size());
  const std::int64_t tokenDistance = EditDistance(TokenSymbols(oldLine.tokens, newLine.tokens));

  if (n < m && tokenDistance == m - n && oldLength + newLength > PureEditLength)
    return true;
  if (n > m && tokenDistance == n - m && oldLength > ShortLine && newLength > ShortLine &&
      oldLength + newLength > PureEditLength)
    return true;
  if (n == m && tokenDistance == 1 && n - 1 > EqualTokensAroundOneChange)
    return true;
  switch (TestRatio(tokenDistance, n, m, TokenRatio)) {
  case RatioTest::Passes: return true;
  case RatioTest::Fails: break;
  case RatioTest::NeedsScript: {
    DiffCounts counts;
    CountTokenEdits(oldLine.tokens, counts, newLine.tokens);
    if (ScriptPassesRatio(counts, TokenRatio))
      return true;
    break;
  }
  }

  const std::int64_t charDistance = EditDistance(CharSymbols(oldLine.text, newLine.text));
  switch (TestRatio(charDistance, oldLength, newLength, CharRatio)) {
  case RatioTest::Passes: return true;
  case RatioTest::Fails: return false;
  case RatioTest::NeedsScript: break;
  }
  DiffCounts counts;
  CountCharEdits(oldLine.text, counts, newLine.text);
  return ScriptPassesRatio(counts, CharRatio);
}

} // namespace mirvo
