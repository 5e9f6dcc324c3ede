#include "listing/ListingHunks.h"

#include "listing/ListingFormatAnsi.h"
#include "listing/ListingFormatText.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace mirvo {
namespace {

bool IsChange(const ListingLine& line) { return line.kind != ChangeKind::Unchanged; }

bool TakesOldLine(ChangeKind kind) { return kind != ChangeKind::Added; }
bool TakesNewLine(ChangeKind kind) { return kind != ChangeKind::Deleted; }

// The start a unified diff gives a range that follows `before` lines of its file.
std::size_t RangeStart(std::size_t before, std::size_t count) {
  return count == 0 ? before : before + 1;
}

constexpr std::string_view HeaderStart = "\x1b[36m";
constexpr std::string_view HeaderEnd = "\x1b[0m";

} // namespace

std::vector<ListingHunk> FindHunks(const ListingDocument& document, std::size_t context) {
  const std::vector<ListingLine>& lines = document.lines;
  const std::size_t size = lines.size();
  std::vector<ListingHunk> hunks;
  // The lines of each file before `position`, the listing line the counting has reached.
  std::size_t position = 0;
  std::size_t oldBefore = 0;
  std::size_t newBefore = 0;
  auto countUpTo = [&](std::size_t end) {
    for (; position < end; ++position) {
      oldBefore += TakesOldLine(lines[position].kind) ? 1 : 0;
      newBefore += TakesNewLine(lines[position].kind) ? 1 : 0;
    }
  };

  std::size_t next = 0; // where to look for the next hunk's first change
  for (;;) {
    const auto change =
        std::find_if(lines.begin() + static_cast<std::ptrdiff_t>(next), lines.end(), IsChange);
    if (change == lines.end())
      break;
    const std::size_t first = static_cast<std::size_t>(change - lines.begin());
    // The last change of the hunk: later changes join while no more than 2 * context
    // unchanged lines stand between them and the change before.
    std::size_t last = first;
    std::size_t scan = first + 1;
    for (; scan < size; ++scan) {
      if (!IsChange(lines[scan]))
        continue;
      const std::size_t gap = scan - last - 1;
      if (gap > context && gap - context > context) // more than 2 * context, without overflow
        break;
      last = scan;
    }
    // The previous hunk ended at most context lines after its last change, and this one's
    // first change is more than 2 * context lines after that: the hunks do not overlap.
    const std::size_t begin = first > context ? first - context : 0;
    const std::size_t end = std::min(size, last + 1 + std::min(context, size - last - 1));

    countUpTo(begin);
    ListingHunk hunk;
    hunk.firstLine = begin;
    hunk.lineCount = end - begin;
    const std::size_t oldAtBegin = oldBefore;
    const std::size_t newAtBegin = newBefore;
    countUpTo(end);
    hunk.oldCount = oldBefore - oldAtBegin;
    hunk.newCount = newBefore - newAtBegin;
    hunk.oldStart = RangeStart(oldAtBegin, hunk.oldCount);
    hunk.newStart = RangeStart(newAtBegin, hunk.newCount);
    hunks.push_back(hunk);
    next = scan;
  }
  return hunks;
}

std::string HunkHeader(const ListingHunk& hunk) {
  return "@@ -" + std::to_string(hunk.oldStart) + "," + std::to_string(hunk.oldCount) + " +" +
         std::to_string(hunk.newStart) + "," + std::to_string(hunk.newCount) + " @@";
}

std::string FormatHunks(const ListingDocument& document, const std::vector<ListingHunk>& hunks,
                        bool ansi, bool forTerminal) {
  std::string out;
  ListingDocument hunkLines;
  for (const ListingHunk& hunk : hunks) {
    if (ansi)
      out += HeaderStart;
    out += HunkHeader(hunk);
    if (ansi)
      out += HeaderEnd;
    out += '\n';
    const auto begin = document.lines.begin() + static_cast<std::ptrdiff_t>(hunk.firstLine);
    hunkLines.lines.assign(begin, begin + static_cast<std::ptrdiff_t>(hunk.lineCount));
    out += ansi ? FormatAnsiListing(hunkLines) : FormatTextListing(hunkLines, forTerminal);
  }
  return out;
}

} // namespace mirvo
