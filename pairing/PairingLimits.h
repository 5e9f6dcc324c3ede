#pragma once
// The limits that keep the pairing of change blocks from running away on a large block of
// unrelated lines, or on many of them, with the line-pair limits of the similarity test it
// calls.
//
// The pairing's work is counted in units of work (inline/SimilarityWork.h): a unit is about
// a nanosecond of the Release build here, whatever the lines' shape, since each similarity
// test counts the cells and steps of the edit tables it fills (a test of two CSV rows of a
// hundred numbers some 21 000 units, one of two short declarations about 270), and each pair
// the search asks about counts limits::PairingStepWork more, for the search's step, the
// profiles' test (CannotBeSimilar) and the kept verdicts. bench_block_pairing (Limit) gives
// the time of blocks of the costliest shapes at the limit, bench_pairing_budget how much of
// the limits a pair of files needs.

#include "inline/LineLimits.h"
#include "pairing/VerdictCache.h"

#include <cstddef>
#include <cstdint>

namespace mirvo::limits {

// The pairing of one change block may do this much work (about 0.3 s). A
// larger block is shown by its line comparison's own runs: the lines before its first lone
// common line paired if that fits in as much work again, the common lines unchanged, the
// rest deleted or added. A test once begun is finished, so a search may pass the limit by
// one test (at most what the line-pair limits let one test cost).
inline constexpr std::int64_t BlockPairingWork = std::int64_t{1} << 28;

// The pairings of all blocks of one comparison may do this much work together (about a
// second: four blocks at the limit above), and this much more for every line of the two
// files (about 4 s for a million lines): the limit above bounds one block, this one a file of
// many such blocks, whose pairing stays within a second and a few microseconds a line. Once
// it is spent, a block is paired with what is left, and then shown by its line comparison's
// runs. Real files need far less: the json pair of the benchmarks 80 units a line, the
// busiest pair (lvm.c) 430, a few thousandths of what they are allowed.
inline constexpr std::int64_t ComparisonPairingWork = std::int64_t{1} << 30;
inline constexpr std::int64_t PairingWorkPerLine = std::int64_t{1} << 12;

// What each pair the pairing's search asks about costs beyond its similarity test: the
// search's step, the profiles' test that turns most unrelated pairs down at once
// (CannotBeSimilar) and the look-up of a kept verdict. Measured on the largest blocks, where
// the lines' profiles no longer stay in the processor's caches.
inline constexpr std::int64_t PairingStepWork = 100;

// The work of the similarity tests of a pairing between two calls of its checkpoint (about
// a millisecond): a test of two long lines costs far more than the search's steps.
inline constexpr std::int64_t PairingCheckpointWork = std::int64_t{1} << 20;

// The tokens' ids of the lines of a block are needed only while the block is paired: once the
// map of them holds more distinct tokens than this (about a megabyte), it is emptied before
// the next block.
inline constexpr std::size_t TokenIdsKept = std::size_t{1} << 14;

} // namespace mirvo::limits

namespace mirvo {

// The limits of the block pairings of one comparison: the constants above, unless a test
// makes them small, and the line-pair limits of every similarity test the pairing runs.
struct PairingLimits : LineLimits {
  std::int64_t blockPairingWork = limits::BlockPairingWork;
  std::int64_t comparisonPairingWork = limits::ComparisonPairingWork;
  std::int64_t pairingWorkPerLine = limits::PairingWorkPerLine;
  // The most verdicts kept (a power of two).
  std::size_t verdictCacheEntries = limits::VerdictCacheEntries;
};

} // namespace mirvo
