#pragma once
// The thresholds of the similarity test, shared by the exact test (LinesAreSimilar) and the
// quick proof that a pair fails it (CannotBeSimilar): the two must agree on every number.

#include <cstdint>

namespace mirvo::similarity {

// Lines that differ by inserted or deleted tokens only are alike once they are this long
// together; a deletion also needs both lines longer than ShortLine.
inline constexpr std::int64_t PureEditLength = 20;
inline constexpr std::int64_t ShortLine = 5;
// One changed token and nothing else is a change of the line when more than this many
// tokens stay equal.
inline constexpr std::int64_t EqualTokensAroundOneChange = 2;
// Alike when the edits are fewer than a third of the token operations, or fewer than a
// quarter of the character operations.
inline constexpr std::int64_t TokenRatio = 3;
inline constexpr std::int64_t CharRatio = 4;

} // namespace mirvo::similarity
