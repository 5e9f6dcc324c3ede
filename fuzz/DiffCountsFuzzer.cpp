// Token and character edit scripts (inline/DiffCounts.h), the similarity test
// (inline/LinesAreSimilar.h) and the inline runs of a changed line, on two lines made from
// the input: its first byte chooses how the bytes become characters (one per byte, three
// letters for many ties, pieces of C for many tokens, or UTF-16 units) and small limits for
// the approximate paths; the rest is cut in two at its first 0xFF.
//
// Properties:
// - CountCharEdits and CountTokenEdits give sound scripts: their counters agree with their
//   operations, the operations replay the old sequence into the new one (Equal on equal
//   elements, Changed on different ones), and on small inputs the script is the one the
//   plain alignment of the unit tests gives (tie-breaks included), so its distance is the
//   one of the full dynamic-programming table;
// - EditDistance over NumberChars and NumberTokens is that distance too; the numbers are
//   equal exactly for equal elements; the character script is the same with its rows filled
//   in bands or in full and with its distance given, and the distance asked for up to a most
//   is the distance or most + 1;
// - LinesAreSimilar decides as the plain sequence of steps over both full scripts does, is
//   true for lines of equal ids, never true where CannotBeSimilar is, and gives the same
//   answer both ways round where the rules are symmetric: lines of equal length and equal
//   token count whose edit distances alone decide every step;
// - under small limits the pair is long: ApproximateTokenEdits gives a script that replays,
//   and LinesAreSimilar decides on its token counts alone as its rules say;
// - the inline runs, under either limits, give back the old line (unchanged and deleted
//   text) and the new line (unchanged and added text), with no empty run.

#include "fuzz/FuzzSupport.h"
#include "tests/support/PlainAlignment.h"
#include "tests/support/SimilaritySteps.h"

#include "inline/DiffCounts.h"
#include "inline/InlineRuns.h"
#include "inline/LineLimits.h"
#include "inline/LinesAreSimilar.h"
#include "inline/LongLinePair.h"
#include "inline/SimilarityBound.h"
#include "inline/Tokenize.h"
#include "inline/TokenizedLine.h"
#include "text/LineIdMap.h"

#include <algorithm>
#include <string>
#include <vector>

namespace mirvo::fuzz {
namespace {

// Beyond this many cells of the full table the plain references are left out.
constexpr std::int64_t ReferenceCells = 200000;

std::u16string CharactersOf(Bytes bytes, int alphabet) {
  static constexpr std::u16string_view Pieces[] = {u"x",     u"count", u" ",  u"  ",     u"=",
                                                   u"+",     u"1",     u"42", u"(",      u")",
                                                   u";",     u"int",   u"\t", u"\u00E9", u"\u8000",
                                                   u"\"s\"", u"#if",   u"}",  u"\r",     u"\0"};
  std::u16string text;
  switch (alphabet) {
  case 0:
    for (std::uint8_t byte : bytes)
      text += static_cast<char16_t>(byte);
    break;
  case 1:
    for (std::uint8_t byte : bytes)
      text += static_cast<char16_t>(u'a' + byte % 3);
    break;
  case 2:
    for (std::uint8_t byte : bytes)
      text += byte % std::size(Pieces) == 19 ? std::u16string(1, u'\0')
                                             : std::u16string(Pieces[byte % std::size(Pieces)]);
    break;
  default:
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
      text += static_cast<char16_t>(bytes[i] | bytes[i + 1] << 8);
    break;
  }
  return text;
}

std::u16string Joined(const std::vector<Token>& tokens) {
  std::u16string text;
  for (const Token& token : tokens)
    text += token.text;
  return text;
}

// The edit distance with unit costs, from the full table, row by row.
template <class Sequence>
std::int32_t FullTableDistance(const Sequence& oldSide, const Sequence& newSide) {
  std::vector<std::int32_t> row(newSide.size() + 1), next(newSide.size() + 1);
  for (std::size_t j = 0; j <= newSide.size(); ++j)
    row[j] = static_cast<std::int32_t>(j);
  for (std::size_t i = 1; i <= oldSide.size(); ++i) {
    next[0] = static_cast<std::int32_t>(i);
    for (std::size_t j = 1; j <= newSide.size(); ++j)
      next[j] = std::min(
          {next[j - 1] + 1, row[j] + 1, row[j - 1] + (oldSide[i - 1] == newSide[j - 1] ? 0 : 1)});
    std::swap(row, next);
  }
  return row[newSide.size()];
}

// The counters against the operations, and the operations against both sequences.
template <class Sequence>
void CheckScript(const char* what, const Sequence& oldSide, const DiffCounts& counts,
                 const Sequence& newSide, bool exact) {
  const auto n = static_cast<std::int32_t>(oldSide.size());
  const auto m = static_cast<std::int32_t>(newSide.size());
  const std::string name = what;
  MIRVO_CHECK(counts.equalCount + counts.deletedCount + counts.changedCount == n,
              name + ": the counts do not add up to the old length");
  MIRVO_CHECK(counts.equalCount + counts.insertedCount + counts.changedCount == m,
              name + ": the counts do not add up to the new length");
  MIRVO_CHECK(counts.opCount == static_cast<std::int32_t>(counts.ops.size()),
              name + ": opCount is not the number of operations");
  std::int32_t counted[4] = {};
  std::size_t i = 0, j = 0;
  for (std::size_t k = 0; k < counts.ops.size(); ++k) {
    const EditOp op = counts.ops[k];
    const auto value = static_cast<int>(op);
    MIRVO_CHECK(value >= 0 && value < 4, name + ": an operation of no kind");
    ++counted[value];
    auto at = [&] { return name + ": operation " + std::to_string(k); };
    switch (op) {
    case EditOp::Equal:
      MIRVO_CHECK(i < oldSide.size() && j < newSide.size(), at() + " runs past a sequence");
      MIRVO_CHECK(oldSide[i] == newSide[j], at() + " is Equal on different elements");
      ++i, ++j;
      break;
    case EditOp::Changed:
      MIRVO_CHECK(i < oldSide.size() && j < newSide.size(), at() + " runs past a sequence");
      if (exact)
        MIRVO_CHECK(!(oldSide[i] == newSide[j]), at() + " is Changed on equal elements");
      ++i, ++j;
      break;
    case EditOp::Inserted:
      MIRVO_CHECK(j < newSide.size(), at() + " inserts past the new sequence");
      ++j;
      break;
    case EditOp::Deleted:
      MIRVO_CHECK(i < oldSide.size(), at() + " deletes past the old sequence");
      ++i;
      break;
    }
  }
  MIRVO_CHECK(i == oldSide.size() && j == newSide.size(),
              name + ": the operations do not reach the ends of both sequences");
  MIRVO_CHECK(counted[0] == counts.equalCount && counted[1] == counts.insertedCount &&
                  counted[2] == counts.deletedCount && counted[3] == counts.changedCount,
              name + ": the counters are not those of the operations");
}

template <class Sequence>
void CheckAgainstReferences(const char* what, const Sequence& oldSide, const DiffCounts& counts,
                            const Sequence& newSide) {
  const std::int64_t cells =
      static_cast<std::int64_t>(oldSide.size()) * static_cast<std::int64_t>(newSide.size());
  if (cells > ReferenceCells)
    return;
  const std::string name = what;
  MIRVO_CHECK(counts.insertedCount + counts.deletedCount + counts.changedCount ==
                  FullTableDistance(oldSide, newSide),
              name + ": the script is not of minimal distance");
  if (cells <= ReferenceCells / 4)
    MIRVO_CHECK(counts.ops == test::PlainAlignment<Sequence>(oldSide, newSide).ops,
                name + ": not the script of the plain alignment");
}

// Equal numbers exactly for equal elements, all below the count of distinct ones.
template <class Sequence>
void CheckNumbers(const char* what, const Sequence& oldSide, const Sequence& newSide,
                  const std::vector<std::uint32_t>& oldNumbers,
                  const std::vector<std::uint32_t>& newNumbers, std::uint32_t count) {
  const std::string name = what;
  MIRVO_CHECK(oldNumbers.size() == oldSide.size() && newNumbers.size() == newSide.size(),
              name + ": not one number per element");
  if (oldSide.size() + newSide.size() > 300)
    return;
  Sequence all = oldSide;
  all.insert(all.end(), newSide.begin(), newSide.end());
  std::vector<std::uint32_t> numbers = oldNumbers;
  numbers.insert(numbers.end(), newNumbers.begin(), newNumbers.end());
  std::vector<std::uint32_t> distinct = numbers;
  std::sort(distinct.begin(), distinct.end());
  distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
  MIRVO_CHECK(distinct.size() == count, name + ": the count is not the number of numbers");
  for (std::size_t a = 0; a < all.size(); ++a) {
    MIRVO_CHECK(numbers[a] < count, name + ": a number not below the count");
    for (std::size_t b = 0; b < all.size(); ++b)
      MIRVO_CHECK((numbers[a] == numbers[b]) == (all[a] == all[b]),
                  name + ": numbers equal where the elements are not, or the other way");
  }
}

// The token steps on the approximate script of a long pair, and no character steps.
bool LongPairSteps(const TokenizedLine& oldLine, const TokenizedLine& newLine,
                   const DiffCounts& t) {
  if (oldLine.line.id == newLine.line.id)
    return true;
  if (test::ShapeStepAccepts(static_cast<std::int64_t>(oldLine.line.text.size()),
                             static_cast<std::int64_t>(newLine.line.text.size()), t))
    return true;
  const std::int64_t edits = std::int64_t{t.changedCount} + t.deletedCount + t.insertedCount;
  return edits < (edits + t.equalCount) / 3;
}

// Where the answer cannot depend on which line comes first: the same length, the same number
// of tokens, and a verdict that the distances decide at every step. Returns the verdict, or
// -1 when the rules leave it to the script.
int SymmetricVerdict(std::int64_t tokens, std::int64_t tokenDistance, std::int64_t length,
                     std::int64_t charDistance) {
  if (tokenDistance == 1 && tokens - 1 > 2)
    return 1;
  // Every minimal script has between max(n, m) and n + (d + m - n) / 2 operations.
  if (tokenDistance < tokens / 3)
    return 1;
  if (tokenDistance < (tokens + tokenDistance / 2) / 3)
    return -1;
  if (charDistance < length / 4)
    return 1;
  if (charDistance < (length + charDistance / 2) / 4)
    return -1;
  return 0;
}

void CheckInlineRuns(const TokenizedLine& oldLine, const TokenizedLine& newLine,
                     const LineLimits& limits, bool longPair) {
  bool approximated = false;
  const std::vector<InlineRun> runs = InlineRunsOf(oldLine, newLine, &approximated, limits);
  std::u16string oldText, newText;
  for (const InlineRun& run : runs) {
    MIRVO_CHECK(!run.text.empty(), "an empty inline run");
    if (run.style != RunStyle::Added)
      oldText += run.text;
    if (run.style != RunStyle::Deleted)
      newText += run.text;
  }
  MIRVO_CHECK(oldText == oldLine.line.text, "the inline runs give the old line " + Shown(oldText) +
                                                " for " + Shown(oldLine.line.text));
  MIRVO_CHECK(newText == newLine.line.text, "the inline runs give the new line " + Shown(newText) +
                                                " for " + Shown(newLine.line.text));
  if (longPair)
    MIRVO_CHECK(approximated, "a long pair's inline runs are not marked approximate");
}

void CheckPair(const std::u16string& oldText, const std::u16string& newText, std::uint8_t knobs) {
  LineIdMap idMap;
  const Line oldLine{idMap.Insert(oldText), oldText};
  const Line newLine{idMap.Insert(newText), newText};
  std::vector<Token> oldTokens, newTokens;
  if (!oldText.empty())
    Tokenize(oldText, oldTokens);
  if (!newText.empty())
    Tokenize(newText, newTokens);
  MIRVO_CHECK(Joined(oldTokens) == oldText && Joined(newTokens) == newText,
              "the tokens do not give the line");
  const TokenizedLine oldTokenized{oldLine, oldTokens}, newTokenized{newLine, newTokens};

  // The character script.
  DiffCounts chars;
  CountCharEdits(oldText, chars, newText);
  CheckScript("CountCharEdits", oldText, chars, newText, true);
  CheckAgainstReferences("CountCharEdits", oldText, chars, newText);
  std::vector<std::uint32_t> oldNumbers, newNumbers;
  const std::uint32_t charCount = NumberChars(oldText, newText, oldNumbers, newNumbers);
  CheckNumbers("NumberChars", oldText, newText, oldNumbers, newNumbers, charCount);
  const std::int64_t charDistance = EditDistance(oldNumbers, newNumbers, charCount);
  MIRVO_CHECK(charDistance == chars.insertedCount + chars.deletedCount + chars.changedCount,
              "EditDistance of the characters is not the script's distance");
  // Every way of filling the rows gives the same script, and the distances up to a most are
  // the distance or most + 1.
  for (Banding banding : {Banding::Always, Banding::BitVectors, Banding::Never}) {
    EditScratch scratch;
    scratch.banding = banding;
    DiffCounts filled;
    CountCharEdits(oldText, filled, newText, scratch);
    MIRVO_CHECK(filled.ops == chars.ops, "the character script depends on how its rows are filled");
    DiffCounts given;
    CountCharEdits(oldText, given, newText, scratch, charDistance);
    MIRVO_CHECK(given.ops == chars.ops, "the character script depends on its given distance");
    for (std::int64_t most : {std::int64_t{0}, charDistance / 2, charDistance})
      MIRVO_CHECK(CharEditDistance(oldText, newText, scratch, most) ==
                      std::min(charDistance, most + 1),
                  "the character distance up to a most is wrong");
  }

  // The token script.
  DiffCounts tokens;
  CountTokenEdits(oldTokens, tokens, newTokens);
  CheckScript("CountTokenEdits", oldTokens, tokens, newTokens, true);
  CheckAgainstReferences("CountTokenEdits", oldTokens, tokens, newTokens);
  const std::uint32_t tokenCount = NumberTokens(oldTokens, newTokens, oldNumbers, newNumbers);
  CheckNumbers("NumberTokens", oldTokens, newTokens, oldNumbers, newNumbers, tokenCount);
  const std::int64_t tokenDistance = EditDistance(oldNumbers, newNumbers, tokenCount);
  MIRVO_CHECK(tokenDistance == tokens.insertedCount + tokens.deletedCount + tokens.changedCount,
              "EditDistance of the tokens is not the script's distance");

  // The similarity test.
  const bool similar = LinesAreSimilar(oldTokenized, newTokenized);
  MIRVO_CHECK(similar == test::StepByStepSimilar(oldTokenized, newTokenized),
              std::string("LinesAreSimilar is ") + (similar ? "true" : "false") +
                  ", the steps say otherwise, for " + Shown(oldText) + " and " + Shown(newText));
  const bool reversed = LinesAreSimilar(newTokenized, oldTokenized);
  if (oldLine.id == newLine.id)
    MIRVO_CHECK(similar && reversed, "lines of equal ids are not similar");
  if (oldTokens.size() == newTokens.size() && oldText.size() == newText.size()) {
    const int verdict = SymmetricVerdict(static_cast<std::int64_t>(oldTokens.size()), tokenDistance,
                                         static_cast<std::int64_t>(oldText.size()), charDistance);
    if (verdict >= 0 && oldLine.id != newLine.id)
      MIRVO_CHECK(similar == (verdict == 1) && reversed == similar,
                  "LinesAreSimilar depends on the order of " + Shown(oldText) + " and " +
                      Shown(newText) + " where its distances decide");
  }
  const LineProfile oldProfile = ProfileOf(oldTokenized), newProfile = ProfileOf(newTokenized);
  if (CannotBeSimilar(oldTokenized, oldProfile, newTokenized, newProfile))
    MIRVO_CHECK(!similar, "CannotBeSimilar for a pair that LinesAreSimilar accepts");
  if (CannotBeSimilar(newTokenized, newProfile, oldTokenized, oldProfile))
    MIRVO_CHECK(!reversed, "CannotBeSimilar for a reversed pair that LinesAreSimilar accepts");

  const LineLimits exact;
  MIRVO_CHECK(!IsLongLinePair(oldTokenized, newTokenized, exact),
              "a short pair is too long for the limits");
  CheckInlineRuns(oldTokenized, newTokenized, exact, false);

  // Small limits: the approximate paths.
  LineLimits small;
  small.lineTokenCells = knobs & 0x0F;
  small.lineCharCells = (knobs >> 4) * 4;
  small.approximateSearchSteps = 1 + (knobs & 0x38);
  const bool longPair = IsLongLinePair(oldTokenized, newTokenized, small);
  if (longPair) {
    const DiffCounts approximate = ApproximateTokenEdits(oldTokenized, newTokenized, small);
    CheckScript("ApproximateTokenEdits", oldTokens, approximate, newTokens, false);
    const bool longSimilar = LinesAreSimilar(oldTokenized, newTokenized, small);
    MIRVO_CHECK(longSimilar == LongPairSteps(oldTokenized, newTokenized, approximate),
                "a long pair is not decided by its approximate token counts");
  } else {
    MIRVO_CHECK(LinesAreSimilar(oldTokenized, newTokenized, small) == similar,
                "a pair within the limits decided differently under other limits");
  }
  CheckInlineRuns(oldTokenized, newTokenized, small, longPair);
}

} // namespace
} // namespace mirvo::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace mirvo::fuzz;
  if (size < 2)
    return 0;
  const std::uint8_t mode = data[0], knobs = data[1];
  const auto [oldBytes, newBytes] = SplitInTwo(Bytes(data + 2, size - 2));
  CheckPair(CharactersOf(oldBytes, mode & 3), CharactersOf(newBytes, mode & 3), knobs);
  return 0;
}
