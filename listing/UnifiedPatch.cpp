#include "listing/UnifiedPatch.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace mirvo {
namespace {

void AppendNumber(std::string& to, std::size_t number) {
  char digits[24];
  const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, number);
  to.append(digits, end.ptr);
}

// diff's range: "START,COUNT", or "START" for one line; a range of no lines starts at the
// line before it. Written in place: a hunk's header makes no string of its own.
void AppendRange(std::string& to, std::size_t first, std::size_t count) {
  AppendNumber(to, count == 0 ? first : first + 1);
  if (count != 1) {
    to += ',';
    AppendNumber(to, count);
  }
}

// More than 2 * context lines, without overflow.
bool PastTwiceContext(std::size_t lines, std::size_t context) {
  return lines > context && lines - context > context;
}

} // namespace

void UnifiedPatchSink::CommonLines::push_back(std::size_t oldLine, std::size_t newLine,
                                              std::string_view bytes) {
  if (count == slots.size()) { // full: one slot more, at the end once the oldest is first
    std::rotate(slots.begin(), slots.begin() + static_cast<std::ptrdiff_t>(first), slots.end());
    first = 0;
    slots.push_back({});
  }
  Common& line = slots[(first + count) % slots.size()];
  line.oldLine = oldLine;
  line.newLine = newLine;
  line.bytes.assign(bytes);
  ++count;
}

void UnifiedPatchSink::CommonLines::pop_front() {
  first = (first + 1) % slots.size();
  --count;
}

UnifiedPatchSink::UnifiedPatchSink(std::string& output, std::size_t context, std::string oldHeader,
                                   std::string newHeader, ByteLineSource& oldSource,
                                   ByteLineSource& newSource)
    : ListingFormatSink(output), contextLength(context), oldHeaderLine(std::move(oldHeader)),
      newHeaderLine(std::move(newHeader)), oldLines(&oldSource), newLines(&newSource) {}

void UnifiedPatchSink::BeginLine(ChangeKind kind) {
  switch (kind) {
  case ChangeKind::Unchanged: {
    const std::string_view oldLine = oldLines->Next(), newLine = newLines->Next();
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
    TakeDeleted(oldLines->Next());
    TakeAdded(newLines->Next());
    ++oldNext;
    ++newNext;
    break;
  case ChangeKind::Deleted:
    TakeDeleted(oldLines->Next());
    ++oldNext;
    break;
  case ChangeKind::Added:
    TakeAdded(newLines->Next());
    ++newNext;
    break;
  }
}

void UnifiedPatchSink::Append(std::u16string_view, RunStyle) {}

void UnifiedPatchSink::EndLine() { LineDone(); }

void UnifiedPatchSink::Finish() {
  // What the line tables do not have: a final 0x1A after the last line feed.
  std::vector<std::string> oldRest, newRest;
  while (!oldLines->AtEnd())
    oldRest.emplace_back(oldLines->Next());
  while (!newLines->AtEnd())
    newRest.emplace_back(newLines->Next());
  if (SourceFailed()) // checked at the ends: the last hunk is not written
    return;
  if (oldRest.size() == 1 && newRest.size() == 1 && oldRest[0] == newRest[0]) {
    TakeCommon(oldRest[0]);
  } else {
    for (const std::string& line : oldRest) {
      TakeDeleted(line);
      ++oldNext;
    }
    for (const std::string& line : newRest) {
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
  common.push_back(oldNext, newNext, bytes);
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

// The deleted lines of a run of changes come first: they are written at once.
void UnifiedPatchSink::TakeDeleted(std::string_view bytes) {
  OpenOrExtendHunk();
  WriteLine(hunkBytes, '-', bytes);
  ++deletedCount;
}

void UnifiedPatchSink::TakeAdded(std::string_view bytes) {
  OpenOrExtendHunk();
  WriteLine(addedBytes, '+', bytes);
  ++addedCount;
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
  for (std::size_t i = 0; i < common.size(); ++i)
    WriteLine(hunkBytes, ' ', common[i].bytes);
  hunkOldCount += common.size();
  hunkNewCount += common.size();
  common.clear();
}

void UnifiedPatchSink::WriteChanges() {
  hunkBytes += addedBytes;
  hunkOldCount += deletedCount;
  hunkNewCount += addedCount;
  deletedCount = 0;
  addedCount = 0;
  addedBytes.clear();
}

void UnifiedPatchSink::CloseHunk(std::size_t afterContext) {
  for (std::size_t i = 0; i < afterContext; ++i)
    WriteLine(hunkBytes, ' ', common[i].bytes);
  hunkOldCount += afterContext;
  hunkNewCount += afterContext;
  open = false;
  // A file read again that is not the one compared: its lines are not written.
  if (SourceFailed()) {
    hunkBytes.clear();
    return;
  }
  if (!headerWritten) {
    headerWritten = true;
    out += oldHeaderLine;
    out += '\n';
    out += newHeaderLine;
    out += '\n';
  }
  out += "@@ -";
  AppendRange(out, hunkOldFirst, hunkOldCount);
  out += " +";
  AppendRange(out, hunkNewFirst, hunkNewCount);
  out += " @@\n";
  out += hunkBytes;
  hunkBytes.clear();
  LineDone();
}

void UnifiedPatchSink::WriteLine(std::string& to, char mark, std::string_view bytes) {
  to += mark;
  to += bytes;
  if (!bytes.ends_with('\n'))
    to += "\n\\ No newline at end of file\n";
}

} // namespace mirvo
