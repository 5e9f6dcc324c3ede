#include "listing/UnifiedPatch.h"

#include <algorithm>
#include <utility>

namespace mirvo {
namespace {

// diff's range: "START,COUNT", or "START" for one line; a range of no lines starts at the
// line before it.
std::string Range(std::size_t first, std::size_t count) {
  const std::size_t start = count == 0 ? first : first + 1;
  return count == 1 ? std::to_string(start) : std::to_string(start) + "," + std::to_string(count);
}

// More than 2 * context lines, without overflow.
bool PastTwiceContext(std::size_t lines, std::size_t context) {
  return lines > context && lines - context > context;
}

} // namespace

UnifiedPatchSink::UnifiedPatchSink(std::string& output, std::size_t context, std::string oldHeader,
                                   std::string newHeader,
                                   std::vector<std::string_view> oldByteLines,
                                   std::vector<std::string_view> newByteLines)
    : ListingFormatSink(output), contextLength(context), oldHeaderLine(std::move(oldHeader)),
      newHeaderLine(std::move(newHeader)), oldLines(std::move(oldByteLines)),
      newLines(std::move(newByteLines)) {}

void UnifiedPatchSink::BeginLine(ChangeKind kind) {
  switch (kind) {
  case ChangeKind::Unchanged:
    if (oldLines[oldNext] == newLines[newNext]) {
      TakeCommon(oldNext, newNext);
    } else {
      TakeDeleted(oldNext);
      TakeAdded(newNext);
    }
    ++oldNext;
    ++newNext;
    break;
  case ChangeKind::Changed:
    TakeDeleted(oldNext);
    TakeAdded(newNext);
    ++oldNext;
    ++newNext;
    break;
  case ChangeKind::Deleted:
    TakeDeleted(oldNext);
    ++oldNext;
    break;
  case ChangeKind::Added:
    TakeAdded(newNext);
    ++newNext;
    break;
  }
}

void UnifiedPatchSink::Append(std::u16string_view, RunStyle) {}

void UnifiedPatchSink::EndLine() { LineDone(); }

void UnifiedPatchSink::Finish() {
  // What the line tables do not have: a final 0x1A after the last line feed.
  const std::size_t oldRest = oldLines.size() - oldNext;
  const std::size_t newRest = newLines.size() - newNext;
  if (oldRest == 1 && newRest == 1 && oldLines[oldNext] == newLines[newNext]) {
    TakeCommon(oldNext, newNext);
  } else {
    for (; oldNext < oldLines.size(); ++oldNext)
      TakeDeleted(oldNext);
    for (; newNext < newLines.size(); ++newNext)
      TakeAdded(newNext);
  }
  if (open) {
    WriteChanges();
    CloseHunk(std::min(common.size(), contextLength));
  }
}

void UnifiedPatchSink::TakeCommon(std::size_t oldLine, std::size_t newLine) {
  WriteChanges();
  common.push_back({oldLine, newLine});
  if (open) {
    // Once the common lines are more than twice the context, no later change can share
    // the hunk: it ends after context of them, and the last context may begin the next.
    if (PastTwiceContext(common.size(), contextLength)) {
      CloseHunk(contextLength);
      while (common.size() > contextLength)
        common.pop_front();
    }
  } else if (common.size() > contextLength) {
    common.pop_front();
  }
}

void UnifiedPatchSink::TakeDeleted(std::size_t oldLine) {
  OpenOrExtendHunk();
  deleted.push_back(oldLine);
}

void UnifiedPatchSink::TakeAdded(std::size_t newLine) {
  OpenOrExtendHunk();
  added.push_back(newLine);
}

// A change comes: the common lines held become the context before it.
void UnifiedPatchSink::OpenOrExtendHunk() {
  if (!open) {
    open = true;
    hunkOldFirst = common.empty() ? oldNext : common.front().oldLine;
    hunkNewFirst = common.empty() ? newNext : common.front().newLine;
    hunkOldCount = 0;
    hunkNewCount = 0;
  }
  for (const Common& line : common)
    WriteLine(' ', oldLines[line.oldLine]);
  hunkOldCount += common.size();
  hunkNewCount += common.size();
  common.clear();
}

void UnifiedPatchSink::WriteChanges() {
  for (const std::size_t line : deleted)
    WriteLine('-', oldLines[line]);
  for (const std::size_t line : added)
    WriteLine('+', newLines[line]);
  hunkOldCount += deleted.size();
  hunkNewCount += added.size();
  deleted.clear();
  added.clear();
}

void UnifiedPatchSink::CloseHunk(std::size_t afterContext) {
  for (std::size_t i = 0; i < afterContext; ++i)
    WriteLine(' ', oldLines[common[i].oldLine]);
  hunkOldCount += afterContext;
  hunkNewCount += afterContext;
  if (!headerWritten) {
    headerWritten = true;
    out += oldHeaderLine + "\n" + newHeaderLine + "\n";
  }
  out += "@@ -" + Range(hunkOldFirst, hunkOldCount) + " +" + Range(hunkNewFirst, hunkNewCount) +
         " @@\n";
  out += hunkBytes;
  hunkBytes.clear();
  open = false;
  LineDone();
}

void UnifiedPatchSink::WriteLine(char mark, std::string_view bytes) {
  hunkBytes += mark;
  hunkBytes += bytes;
  if (!bytes.ends_with('\n'))
    hunkBytes += "\n\\ No newline at end of file\n";
}

} // namespace mirvo
