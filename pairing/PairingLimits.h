#pragma once
// The limit that keeps the pairing of one change block from running away on a large block
// of unrelated lines, with the line-pair limits of the similarity test it calls.

#include "inline/LineLimits.h"

#include <cstdint>

namespace mirvo::limits {

// The pairing of one change block may call the similarity test this many times (about half
// a second). A larger block is shown by its line comparison's own runs: the lines before its
// first lone common line paired if that fits in the same number of calls again, the common
// lines unchanged, the rest deleted or added.
inline constexpr std::int64_t BlockPairingCalls = std::int64_t{1} << 22;

// The tokens of both lines that the similarity tests of a pairing read between two calls
// of its checkpoint: a test of two long lines costs far more than the search's steps, and
// this many tokens take about a millisecond.
inline constexpr std::int64_t PairingCheckpointTokens = std::int64_t{1} << 16;

} // namespace mirvo::limits

namespace mirvo {

// The limits of a block pairing: the constant above, unless a test makes it small, and the
// line-pair limits of every similarity test the pairing runs.
struct PairingLimits : LineLimits {
  std::int64_t blockPairingCalls = limits::BlockPairingCalls;
};

} // namespace mirvo
