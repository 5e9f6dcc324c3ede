#pragma once
// Edit scripts with counts between two token lists or two strings.
//
// One alignment of minimal edit distance with unit costs (insert, delete and replace cost
// 1, keeping costs 0), found in linear space by the method of D. S. Hirschberg, "A linear
// space algorithm for computing maximal common subsequences" (CACM 18(6), 1975): the old
// range is split in half, a forward and a reverse pass of cost rows give the best column
// to cross the split at in the new range, and both halves are aligned in turn. Every
// position of the alignment gets one operation; a replaced element is one Changed.
//
// Elements are compared as numbers (code units, or token ids: equal numbers for equal
// tokens), and all but the smallest ranges fill their cost rows by the bit-vector method of
// Myers (BitColumns): the same rows, so the same script, at a fraction of the cost.
//
// Ties are broken in a fixed way, so the script is part of the result: a single old element
// is matched with the last equal element of its new range, and of equally good crossing
// columns the first is taken. «ab» against «ba» gives Deleted, Equal, Inserted.

#include "inline/BitColumns.h"
#include "inline/Token.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace mirvo {

// One operation of an edit script; the values are those of ChangeKind.
enum class EditOp : std::uint8_t {
  Equal = 0,    // the next old and the next new element are equal; both advance
  Inserted = 1, // the next new element has no counterpart; the new side advances
  Deleted = 2,  // the next old element has no counterpart; the old side advances
  Changed = 3,  // the next old element is replaced by the next, different, new one
};

// The result of a comparison of an old sequence of length n with a new one of length m:
// equalCount + deletedCount + changedCount = n, equalCount + insertedCount + changedCount
// = m, insertedCount + deletedCount + changedCount is the edit distance, and opCount is
// the length of ops. A comparison only adds to the counters and appends to ops, so the
// caller passes the record in zeroed.
struct DiffCounts {
  std::int32_t equalCount = 0, insertedCount = 0, deletedCount = 0, changedCount = 0, opCount = 0;
  std::vector<EditOp> ops; // in order from the start of both sequences
};

// How a script's levels fill their cost rows once the distance they align over is known: over
// the band of diagonals its alignments keep to where that costs less than the full rows (the
// default), always (cell by cell), always by bit vectors where the rows take them, or never.
// The script is the same.
enum class Banding { WhenCheaper, Always, BitVectors, Never };

// What the comparisons below keep from one to the next, so that many of them allocate
// nothing once it has grown: the bit vectors, the cost rows, the numbers of two token lists.
struct EditScratch {
  Banding banding = Banding::WhenCheaper;
  BitColumns bits;
  std::vector<std::int32_t> costRows;
  std::vector<std::uint32_t> oldNumbers, newNumbers;
};

// Appends op times to counts' script, counted.
void AppendOp(DiffCounts& counts, EditOp op, std::int32_t times = 1);

// Fills counts with the edit script from oldTokens to newTokens. Two tokens are equal when
// their kinds and their texts are equal.
void CountTokenEdits(std::span<const Token> oldTokens, DiffCounts& counts,
                     std::span<const Token> newTokens);
// The same between two sequences of numbers (token ids, NumberTokens' numbers). distance, when
// not negative, is their edit distance (EditDistance's), which spares finding it: a script of
// nearly equal sequences is found in time growing with their length times the distance.
void CountNumberedEdits(std::span<const std::uint32_t> oldNumbers, DiffCounts& counts,
                        std::span<const std::uint32_t> newNumbers, EditScratch& scratch,
                        std::int64_t distance = -1);

// Numbers the tokens of two lists so that equal tokens, and only those, get equal numbers,
// from 0 up; sets oldNumbers and newNumbers and returns how many distinct tokens there are.
std::uint32_t NumberTokens(std::span<const Token> oldTokens, std::span<const Token> newTokens,
                           std::vector<std::uint32_t>& oldNumbers,
                           std::vector<std::uint32_t>& newNumbers);

// The same over the code units of two strings, over their full length (NULs included).
void CountCharEdits(std::u16string_view oldText, DiffCounts& counts, std::u16string_view newText);
void CountCharEdits(std::u16string_view oldText, DiffCounts& counts, std::u16string_view newText,
                    EditScratch& scratch, std::int64_t distance = -1);

// Numbers the code units of two strings in the same way as NumberTokens numbers tokens.
std::uint32_t NumberChars(std::u16string_view oldText, std::u16string_view newText,
                          std::vector<std::uint32_t>& oldNumbers,
                          std::vector<std::uint32_t>& newNumbers);

// The edit distance with unit costs (insertedCount + deletedCount + changedCount of any
// script above) between two numbered sequences whose numbers are below numberCount. By bit
// vectors, 64 elements of the shorter sequence at a time: far faster than a script.
std::int64_t EditDistance(const std::vector<std::uint32_t>& oldNumbers,
                          const std::vector<std::uint32_t>& newNumbers, std::uint32_t numberCount);
// The same for any numbers, and between the code units of two texts. When most is not
// negative, a distance above it is given as most + 1, which may spare most of the work: long
// sequences are compared inside the band of diagonals that alignments of so few edits keep to.
std::int64_t EditDistance(std::span<const std::uint32_t> oldNumbers,
                          std::span<const std::uint32_t> newNumbers, EditScratch& scratch,
                          std::int64_t most = -1);
std::int64_t CharEditDistance(std::u16string_view oldText, std::u16string_view newText,
                              EditScratch& scratch, std::int64_t most = -1);

} // namespace mirvo
