/*
 * Counts a line's characters and tokens in fixed buckets and compares two such profiles to reject
 * pairs that cannot be similar. ProfileOf is run once for each line, and CannotBeSimilar then
 * needs only the summed differences, which BucketDifferencesRuleOut turns into a verdict.
 */
#include "inline/SimilarityBound.h"

#include "inline/SimilarityRules.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <string_view>

namespace mirvo {
namespace {

// The sum over the buckets of the absolute difference of two bucket counts, in one loop
// without branches.
template <std::size_t N>
std::int64_t AbsoluteDifference(const std::array<std::uint16_t, N>& oldCounts,
                                const std::array<std::uint16_t, N>& newCounts) {
  // 32 bits are enough: 128 buckets differing by at most 65535 each sum to 8388480.
  std::int32_t absolute = 0;
  for (std::size_t b = 0; b < N; ++b) {
    const std::int32_t delta = std::int32_t{oldCounts[b]} - std::int32_t{newCounts[b]};
    absolute += delta < 0 ? -delta : delta;
  }
  return absolute;
}

std::size_t CharBucket(char16_t c) {
  // Folds the higher bits in before the remainder: 233 becomes 233 ^ 1 = 232, then bucket 104,
  // which it shares with the letter h. Sharing can hide a difference but not create one.
  return c < LineProfile::CharBuckets ? c : (c ^ (c >> 7)) % LineProfile::CharBuckets;
}

std::size_t TokenBucket(const Token& token) {
  // The standard promises equal hashes only within one run of the program, so profiles must not be
  // kept beyond it.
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
  if (HasTokenIds(tokenized)) {
    for (TokenId id : tokenized.tokenIds)
      ++profile.tokens[id % LineProfile::TokenBuckets];
    profile.byIds = true;
  } else {
    for (const Token& token : tokenized.tokens)
      ++profile.tokens[TokenBucket(token)];
  }
  // Set only once the counting is complete; the early return above leaves it false.
  profile.counted = true;
  return profile;
}

bool CannotBeSimilar(const TokenizedLine& oldLine, const LineProfile& oldProfile,
                     const TokenizedLine& newLine, const LineProfile& newProfile) {
  if (oldLine.line.id == newLine.line.id || !oldProfile.counted || !newProfile.counted ||
      oldProfile.byIds != newProfile.byIds)
    return false;
  return BucketDifferencesRuleOut(oldLine, newLine,
                                  AbsoluteDifference(oldProfile.tokens, newProfile.tokens), [&] {
                                    return AbsoluteDifference(oldProfile.chars, newProfile.chars);
                                  });
}

} // namespace mirvo
