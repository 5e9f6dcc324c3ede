#pragma once
// The limits that keep a comparison from running away on a hostile or unlucky input: those of
// the block pairing and of its line pairs (pairing/PairingLimits.h, inline/LineLimits.h), and
// the threads of the line comparison. Below the limits every comparison is exact; where one
// applies, that part of the listing is compared by a faster, approximate method (the listing
// writer says where), and every line and every character of both files still appears in the
// listing exactly once.
//
// None of the real file pairs the program is measured on comes near them: the largest need
// a tenth of each limit or less.

#include "pairing/PairingLimits.h"

namespace mirvo {

// The limits one comparison works with: the constants, unless a test makes them small enough
// to reach with a small input.
struct ComparisonLimits : PairingLimits {
  // The line comparison runs on at most this many threads; 0: as many as the machine runs
  // at once. The listing is the same for every number.
  unsigned threads = 0;
};

} // namespace mirvo
