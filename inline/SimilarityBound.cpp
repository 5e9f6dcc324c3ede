#include "inline/SimilarityBound.h"

#include "inline/SimilarityRules.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <string_view>

namespace mirvo {
namespace {

// The bounds of the similarity test's acceptance rules (see LinesAreSimilar).
using namespace similarity;

struct Difference {
  std::int64_t onlyOld = 0; // elements of the old line the new one lacks
  std::int64_t onlyNew = 0;
  std::int64_t Larger() const { return std::max(onlyOld, onlyNew); }
};

// The difference of two bucket counts of lines of oldCount and newCount elements: onlyOld
// + onlyNew is the sum of the buckets' absolute differences, onlyOld - onlyNew is oldCount -
// newCount (every element is in one bucket). The sum is one loop without branches.
template <std::size_t N>
Difference DifferenceOf(const std::array<std::uint16_t, N>& oldCounts, std::int64_t oldCount,
                        const std::array<std::uint16_t, N>& newCounts, std::int64_t newCount) {
  std::int32_t absolute = 0;
  for (std::size_t b = 0; b < N; ++b) {
    const std::int32_t delta = std::int32_t{oldCounts[b]} - std::int32_t{newCounts[b]};
    absolute += delta < 0 ? -delta : delta;
  }
  const std::int64_t surplus = oldCount - newCount;
  return {(absolute + surplus) / 2, (absolute - surplus) / 2};
}

std::size_t CharBucket(char16_t c) {
  return c < LineProfile::CharBuckets ? c : (c ^ (c >> 7)) % LineProfile::CharBuckets;
}

std::size_t TokenBucket(const Token& token) {
  const std::size_t textHash = std::hash<std::u16string_view>()(token.text);
  return (textHash * 31 + static_cast<std::size_t>(token.kind)) % LineProfile::TokenBuckets;
}

} // namespace

LineProfile ProfileOf(const TokenizedLine& tokenized) {
  const Line& line = tokenized.line;
  LineProfile profile;
  // No bucket can hold more than the line's length.
  if (line.text.size() > std::numeric_limits<std::uint16_t>::max())
    return profile;
  for (char16_t c : line.text)
    ++profile.chars[CharBucket(c)];
  if (tokenized.tokenIds.size() == tokenized.tokens.size()) {
    for (TokenId id : tokenized.tokenIds)
      ++profile.tokens[id % LineProfile::TokenBuckets];
    profile.byIds = true;
  } else {
    for (const Token& token : tokenized.tokens)
      ++profile.tokens[TokenBucket(token)];
  }
  profile.counted = true;
  return profile;
}

bool CannotBeSimilar(const TokenizedLine& oldLine, const LineProfile& oldProfile,
                     const TokenizedLine& newLine, const LineProfile& newProfile) {
  if (oldLine.line.id == newLine.line.id || !oldProfile.counted || !newProfile.counted ||
      oldProfile.byIds != newProfile.byIds)
    return false;
  const auto oldLength = static_cast<std::int64_t>(oldLine.line.text.size());
  const auto newLength = static_cast<std::int64_t>(newLine.line.text.size());
  const auto oldTokens = static_cast<std::int64_t>(oldLine.tokens.size());
  const auto newTokens = static_cast<std::int64_t>(newLine.tokens.size());

  const Difference tokens =
      DifferenceOf(oldProfile.tokens, oldTokens, newProfile.tokens, newTokens);
  // Pure insertion needs every old token kept; pure deletion every new one.
  if (tokens.onlyOld == 0 && oldLength + newLength > PureEditLength)
    return false;
  if (tokens.onlyNew == 0 && oldLength > ShortLine && newLength > ShortLine &&
      oldLength + newLength > PureEditLength)
    return false;
  // The token ratio (a script has at most n + m operations); a single changed token among
  // more than two equal ones always passes this bound too.
  if (tokens.Larger() < (oldTokens + newTokens) / TokenRatio)
    return false;
  const Difference chars = DifferenceOf(oldProfile.chars, oldLength, newProfile.chars, newLength);
  return chars.Larger() >= (oldLength + newLength) / CharRatio;
}

} // namespace mirvo
