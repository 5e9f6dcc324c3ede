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

std::string_view UnifiedPatchSink::LineCursor::Next() {
  const std::size_t lineFeed = rest.find('\n');
  const std::size_t end = lineFeed == std::string_view::npos ? rest.size() : lineFeed + 1;
  const std::string_view line = rest.substr(0, end);
  rest.remove_prefix(end);
  return line;
}

UnifiedPatchSink::UnifiedPatchSink(std::string& output, std::size_t context, std::string oldHeader,
                                   std::string newHeader, std::string_view oldBytes,
                                   std::string_view newBytes)
    : ListingFormatSink(output), contextLength(context), oldHeaderLine(std::move(oldHeader)),
      newHeaderLine(std::move(newHeader)), oldLines(oldBytes), newLines(newBytes) {}

void UnifiedPatchSink::BeginLine(ChangeKind kind) {
  switch (kind) {
  case ChangeKind::Unchanged: {
    const std::string_view oldLine = oldLines.Next(), newLine = newLines.Next();
    if (oldLine == newLine) {
      TakeCommon(oldLine);
    } else {
      TakeDeleted(oldLine);
      TakeAdded(newLine);
    }
    ++oldNext;
    ++newNext;
    break;
  }
  case ChangeKind::Changed:
    TakeDeleted(oldLines.Next());
    TakeAdded(newLines.Next());
    ++oldNext;
    ++newNext;
    break;
  case ChangeKind::Deleted:
    TakeDeleted(oldLines.Next());
    ++oldNext;
    break;
  case ChangeKind::Added:
    TakeAdded(newLines.Next());
    ++newNext;
    break;
  }
}

void UnifiedPatchSink::Append(std::u16string_view, RunStyle) {}

void UnifiedPatchSink::EndLine() { LineDone(); }

void UnifiedPatchSink::Finish() {
  // What the line tables do not have: a final 0x1A after the last line feed.
  std::vector<std::string_view> oldRest, newRest;
  while (!oldLines.AtEnd())
    oldRest.push_back(oldLines.Next());
  while (!newLines.AtEnd())
    newRest.push_back(newLines.Next());
  if (oldRest.size() == 1 && newRest.size() == 1 && oldRest[0] == newRest[0]) {
    TakeCommon(oldRest[0]);
  } else {
    for (const std::string_view line : oldRest) {
      TakeDeleted(line);
      ++oldNext;
    }
    for (const std::string_view line : newRest) {
      TakeAdded(line);
      ++newNext;
    }
  }
  if (open) {
    WriteChanges();
    CloseHunk(std::min(common.size(), contextLength));
  }
}

void UnifiedPatchSink::TakeCommon(std::string_view bytes) {
  WriteChanges();
  common.push_back({oldNext, newNext, bytes});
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

void UnifiedPatchSink::TakeDeleted(std::string_view bytes) {
  OpenOrExtendHunk();
  deleted.push_back(bytes);
}

void UnifiedPatchSink::TakeAdded(std::string_view bytes) {
  OpenOrExtendHunk();
  added.push_back(bytes);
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
    WriteLine(' ', line.bytes);
  hunkOldCount += common.size();
  hunkNewCount += common.size();
  common.clear();
}

void UnifiedPatchSink::WriteChanges() {
  for (const std::string_view line : deleted)
    WriteLine('-', line);
  for (const std::string_view line : added)
    WriteLine('+', line);
  hunkOldCount += deleted.size();
  hunkNewCount += added.size();
  deleted.clear();
  added.clear();
}

void UnifiedPatchSink::CloseHunk(std::size_t afterContext) {
  for (std::size_t i = 0; i < afterContext; ++i)
    WriteLine(' ', common[i].bytes);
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
