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

#include "inline/TokenizedLine.h"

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

} // namespace mirvo
