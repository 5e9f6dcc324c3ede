#pragma once
// The changes of a listing with a few unchanged lines around each, in hunks that say where
// they are in both files, as unified diffs do.

#include "listing/ListingFormatSink.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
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

// "@@ -oldStart,oldCount +newStart,newCount @@": both counts are always written, also a
// count of 1, which unified diffs leave out.
std::string HunkHeader(const ListingHunk& hunk);

// Only the hunks of the listing, each after its header line, the lines in the text format
// (TextListingSink, forTerminal as there) or, when ansi, in the ANSI format (AnsiListingSink)
// with the header in cyan (SGR 36). Nothing when nothing changed.
//
// A hunk holds the changes (ListingChanges.h) with up to context unchanged lines before and
// after each. Changes whose contexts overlap or touch (at most 2 * context unchanged lines
// apart) share one hunk, adjacent changes always; hunks never overlap.
//
// Built with a sliding window of context, as xdiff's xdl_get_hunk: each line is formatted
// when it ends, and only the unchanged lines that may still be context and the open hunk are
// held (its header needs its counts, so it is written when it closes).
class HunkListingSink : public ListingFormatSink {
public:
  HunkListingSink(std::string& output, std::size_t context, bool ansi, bool forTerminal = false);
  ~HunkListingSink() override;
  void BeginLine(ChangeKind kind) override;
  void MarkMoved(std::int32_t otherLine) override;
  void Append(std::u16string_view text, RunStyle style) override;
  void EndLine() override;
  void Finish() override;

  // From now on each hunk is also handed to observe as it is written.
  void ObserveHunks(std::function<void(const ListingHunk&)> observe);

private:
  struct HeldLine {
    ChangeKind kind;
    std::string bytes; // the line in its format
  };

  void TakeLine(HeldLine line);
  void AddToHunk(HeldLine& line);
  void CloseHunk();

  std::size_t contextLength;
  bool colored;                              // the ANSI format
  std::string lineBytes;                     // the line being formatted
  std::unique_ptr<ListingFormatSink> format; // formats each line into lineBytes
  ChangeKind lineKind = ChangeKind::Unchanged;
  // The unchanged lines after the open hunk's last change, or, with no hunk open, the last
  // ones (at most context) before the next.
  std::deque<HeldLine> unchanged;
  bool open = false;
  ListingHunk hunk;
  std::string hunkBytes;     // the open hunk's lines so far
  std::size_t line = 0;      // the index of the line being received
  std::size_t oldBefore = 0; // the lines of each file before it
  std::size_t newBefore = 0;
  std::function<void(const ListingHunk&)> observeHunk;
};

// The hunks of a gathered document (HunkListingSink), and their bytes.
std::vector<ListingHunk> FindHunks(const ListingDocument& document, std::size_t context);
std::string FormatHunks(const ListingDocument& document, std::size_t context, bool ansi,
                        bool forTerminal = false);

} // namespace mirvo
