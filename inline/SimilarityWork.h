#pragma once
// What the steps of the similarity test cost, in units of work, so that a budget of them
// (the block pairing's, pairing/PairingLimits.h) bounds the time of many tests whatever the
// shape of the lines: a test of two CSV rows of a hundred numbers costs some thirty times one
// of two short declarations, and is counted so.
//
// A unit is about a nanosecond of the Release build on the machine the numbers below were
// measured on: the Work benchmarks of bench_lines_are_similar give the units done in a second
// on many shapes of line, each over pairs that differ from test to test as in a pairing, and
// all lie between 0.6 and 1.3 G/s. Each step is counted from the sizes of what it reads, as
// the work it does grows with them: the cells of an edit script's cost table, the 64-row
// steps of a bit-vector distance or pass.

#include "inline/DiffCounts.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace mirvo::work {

// A step's own set-up: the loops around its table (its scratch is kept from test to test).
inline constexpr std::int64_t StepSetUp = 40;
// A cell of the cost table of a script over a range too narrow for bit vectors, with its
// share of the levels' passes and their set-up.
inline constexpr std::int64_t NarrowCell = 5;
// One column step of 64 rows of a bit-vector pass (the distances, the passes of a script).
inline constexpr std::int64_t BitStep = 6;
// A token's share of the sort that numbers tokens, for each halving of the tokens sorted.
inline constexpr std::int64_t TokenSorted = 10;
// A token comparison of the insert and delete search of a long pair (ApproximateTokenEdits).
inline constexpr std::int64_t ApproximateStep = 5;

// NumberTokens of count tokens in all (lines given without their tokens' ids).
inline std::int64_t TokenNumbering(std::int64_t count) {
  return StepSetUp + TokenSorted * count * std::bit_width(static_cast<std::uint64_t>(count));
}

// The edit distance of two sequences of n and m elements (tokens by their ids, or code
// units): the shorter gives the rows.
inline std::int64_t Distance(std::int64_t n, std::int64_t m) {
  const std::int64_t rows = std::min(n, m), columns = std::max(n, m);
  return StepSetUp + rows + BitStep * ((rows + 63) / 64) * columns;
}

// The alignment of two sequences of n and m elements: the bit-vector passes of every level of
// the recursion (twice the table, in 64-row steps, and the ranges' own rows), and the ranges
// too narrow for bit vectors, at every old or new element.
inline std::int64_t NumberedAlignment(std::int64_t n, std::int64_t m) {
  const std::int64_t levels = std::bit_width(static_cast<std::uint64_t>(n));
  return StepSetUp + BitStep * (2 * n * m / 64 + n * levels) + NarrowCell * (64 * n + 8 * m);
}

// The edit script of two sequences of n and m elements (CountNumberedEdits, CountCharEdits).
inline std::int64_t Script(std::int64_t n, std::int64_t m) { return NumberedAlignment(n, m); }

} // namespace mirvo::work
