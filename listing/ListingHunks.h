#pragma once
// The changes of a listing with a few unchanged lines around each, in hunks that say where
// they are in both files, as unified diffs do.

#include "listing/ListingDocument.h"

#include <cstddef>
#include <string>
#include <vector>

namespace mirvo {

// A stretch of listing lines: changes and the unchanged lines around them.
//
// The line numbers of the two files come from the listing's line kinds: an unchanged or a
// changed line is one line of each file, a deleted line one of the old file, an added line
// one of the new file. A start is 1-based; for a range of no lines (a hunk that only adds,
// or only deletes) it is the number of the line before the range, 0 at the start of the
// file, as in a unified diff.
struct ListingHunk {
  std::size_t firstLine = 0; // the index of its first listing line
  std::size_t lineCount = 0; // its number of listing lines
  std::size_t oldStart = 0;
  std::size_t oldCount = 0;
  std::size_t newStart = 0;
  std::size_t newCount = 0;

  friend bool operator==(const ListingHunk&, const ListingHunk&) = default;
};

// The hunks of the document: every line that is not unchanged, with up to context unchanged
// lines before and after it. Changes whose contexts overlap or touch (at most 2 * context
// unchanged lines apart) share one hunk; with context 0 only adjacent changes do. No hunk
// when nothing changed. In document order, never overlapping.
std::vector<ListingHunk> FindHunks(const ListingDocument& document, std::size_t context);

// "@@ -oldStart,oldCount +newStart,newCount @@": both counts are always written, also a
// count of 1, which unified diffs leave out.
std::string HunkHeader(const ListingHunk& hunk);

// Only the hunks of the document, each after its header line: in the text format
// (FormatTextListing, forTerminal as there) or, when ansi, in the ANSI format
// (FormatAnsiListing) with the header in cyan (SGR 36). Empty when there are no hunks.
std::string FormatHunks(const ListingDocument& document, const std::vector<ListingHunk>& hunks,
                        bool ansi, bool forTerminal = false);

} // namespace mirvo
