#pragma once
// A quick proof that two lines are not similar, before the similarity test runs its edit
// scripts.
//
// Every edit script between two sequences has at least as many edits as the larger side of
// their multiset difference: an element of one sequence that the other lacks is deleted,
// inserted or changed. Counting elements in buckets only shrinks that difference, so bucket
// counts give a lower bound on the token and on the character edit distance. When those
// bounds already fail every way in which LinesAreSimilar can accept a pair (pure insertion,
// pure deletion, one changed token, the token ratio and the character ratio), the pair is
// not similar and the scripts need not be built. The answer is never different from
// LinesAreSimilar's: the test only rejects.

#include "inline/SimilarityRules.h"
#include "inline/TokenizedLine.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace mirvo {

// Bucket counts of a line's characters and tokens.
struct LineProfile {
  static constexpr std::size_t CharBuckets = 128; // ASCII gets a bucket of its own
  static constexpr std::size_t TokenBuckets = 64;
  std::array<std::uint16_t, CharBuckets> chars{};
  std::array<std::uint16_t, TokenBuckets> tokens{};
  // False when a count could overflow; such a line is never rejected.
  bool counted = false;
  // The tokens were put in buckets by their ids (TokenizedLine::tokenIds), not by their
  // texts; only profiles counted alike are compared.
  bool byIds = false;
};

// Counts the line's characters and tokens; the tokens by their ids when the line has them.
LineProfile ProfileOf(const TokenizedLine& line);

// True only when LinesAreSimilar(oldLine, newLine) is certainly false.
bool CannotBeSimilar(const TokenizedLine& oldLine, const LineProfile& oldProfile,
                     const TokenizedLine& newLine, const LineProfile& newProfile);

// The verdict of CannotBeSimilar for two counted profiles of the same kind: tokenAbsolute is
// the sum over the token buckets of the absolute difference of the two counts, and
// charAbsolute() gives the same sum over the character buckets (called only when the token
// bounds leave the question open). Profiles stored otherwise (LineProfiles) share it.
template <class CharAbsolute>
bool BucketDifferencesRuleOut(const TokenizedLine& oldLine, const TokenizedLine& newLine,
                              std::int64_t tokenAbsolute, CharAbsolute charAbsolute) {
  using namespace similarity;
  const auto oldLength = static_cast<std::int64_t>(oldLine.line.text.size());
  const auto newLength = static_cast<std::int64_t>(newLine.line.text.size());
  const auto oldTokens = static_cast<std::int64_t>(TokenCount(oldLine));
  const auto newTokens = static_cast<std::int64_t>(TokenCount(newLine));
  // onlyOld + onlyNew is the sum of the buckets' absolute differences, onlyOld - onlyNew is
  // oldCount - newCount (every element is in one bucket).
  const std::int64_t tokenSurplus = oldTokens - newTokens;
  const std::int64_t tokensOnlyOld = (tokenAbsolute + tokenSurplus) / 2;
  const std::int64_t tokensOnlyNew = (tokenAbsolute - tokenSurplus) / 2;
  // Pure insertion needs every old token kept; pure deletion every new one.
  if (tokensOnlyOld == 0 && oldLength + newLength > PureEditLength)
    return false;
  if (tokensOnlyNew == 0 && oldLength > ShortLine && newLength > ShortLine &&
      oldLength + newLength > PureEditLength)
    return false;
  // The token ratio (a script has at most n + m operations); a single changed token among
  // more than two equal ones always passes this bound too.
  if (std::max(tokensOnlyOld, tokensOnlyNew) < (oldTokens + newTokens) / TokenRatio)
    return false;
  const std::int64_t charAbsoluteSum = charAbsolute();
  const std::int64_t charSurplus = oldLength - newLength;
  const std::int64_t charsLarger =
      std::max((charAbsoluteSum + charSurplus) / 2, (charAbsoluteSum - charSurplus) / 2);
  return charsLarger >= (oldLength + newLength) / CharRatio;
}

} // namespace mirvo
