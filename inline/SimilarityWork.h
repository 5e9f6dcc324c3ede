#pragma once
// What the steps of the similarity test cost, in units of work, so that a budget of them
// (the block pairing's, pairing/PairingLimits.h) bounds the time of many tests whatever the
// shape of the lines: a test of two CSV rows of a hundred numbers costs some thirty times one
// of two short declarations, and is counted so.
//
// A unit is about a nanosecond of the Release build on the machine the numbers below were
// measured on: the Work benchmarks of bench_lines_are_similar give the units done in a second
// on many shapes of line, each over pairs that differ from test to test as in a pairing, and
// all lie between 0.75 and 1.1 G/s. Each step is counted from the sizes of what it reads, as
// the work it does grows with them: the cells of an edit script's cost table, the 64-row
// steps of a bit-vector distance, the elements numbered.

#include "inline/DiffCounts.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace mirvo::work {

// A step's own set-up: its allocations and the loops around its table.
inline constexpr std::int64_t StepSetUp = 150;
// A cell of the cost table of a token script, filled element by element; Hirschberg's
// method fills the table about twice, so this is the cost of two cells.
inline constexpr std::int64_t TokenCell = 8;
// The same for characters, and for numbered elements.
inline constexpr std::int64_t CharCell = 3;
// One column step of 64 rows of a bit-vector pass (EditDistance, the long ranges of a
// numbered script).
inline constexpr std::int64_t BitStep = 6;
// A token's share of the sort that numbers tokens, for each halving of the tokens sorted.
inline constexpr std::int64_t TokenSorted = 10;
// A character numbered.
inline constexpr std::int64_t CharNumbered = 2;
// A token comparison of the insert and delete search of a long pair (ApproximateTokenEdits).
inline constexpr std::int64_t ApproximateStep = 5;

// NumberTokens of count tokens in all.
inline std::int64_t TokenNumbering(std::int64_t count) {
  return StepSetUp + TokenSorted * count * std::bit_width(static_cast<std::uint64_t>(count));
}

// NumberChars of count characters in all.
inline std::int64_t CharNumbering(std::int64_t count) { return StepSetUp + CharNumbered * count; }

// EditDistance of two numbered sequences of n and m elements: the shorter gives the rows.
inline std::int64_t Distance(std::int64_t n, std::int64_t m) {
  const std::int64_t rows = std::min(n, m), columns = std::max(n, m);
  return StepSetUp + rows + BitStep * ((rows + 63) / 64) * columns;
}

// The alignment of two numbered sequences of n and m elements, beyond their numbering: the
// bit-vector passes of every level of the recursion (twice the table, in 64-row steps, and
// the ranges' own rows), and the ranges too narrow for bit vectors filled cell by cell (fewer
// than 64 new elements, or fewer than 8 old ones, at every old or new element).
inline std::int64_t NumberedAlignment(std::int64_t n, std::int64_t m) {
  const std::int64_t levels = std::bit_width(static_cast<std::uint64_t>(n));
  return StepSetUp + BitStep * (2 * n * m / 64 + n * levels) + CharCell * (64 * n + 8 * m);
}

// The edit script of two sequences of n and m elements (CountNumberedEdits, CountCharEdits).
inline std::int64_t Script(std::int64_t n, std::int64_t m) {
  return std::min(StepSetUp + CharCell * n * m, NumberedAlignment(n, m));
}

} // namespace mirvo::work
