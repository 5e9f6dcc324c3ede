/*
 * Gathers a listing in memory and plays it back into another sink. The collector builds one line
 * in current, which EndLine moves into the document; AppendToLine merges text of one style as it
 * arrives. ReplayListing repeats the same sequence of calls for each stored line.
 */
#include "listing/ListingDocument.h"

#include <utility>

namespace mirvo {

const char* StyleName(RunStyle style) {
  switch (style) {
  case RunStyle::Added: return "added";
  case RunStyle::Deleted: return "deleted";
  case RunStyle::MovedOut: return "moved-out";
  case RunStyle::MovedIn: return "moved-in";
  case RunStyle::Unchanged: break;
  }
  return "unchanged";
}

bool MovedAndEdited(const ListingLine& line) {
  // Only the added end of a move can qualify; a deleted line with a movedLine gives false.
  if (line.movedLine == 0 || line.kind != ChangeKind::Added)
    return false;
  for (const StyledRun& run : line.runs)
    if (run.style == RunStyle::Deleted || run.style == RunStyle::Added)
      return true;
  return false;
}

void ListingCollector::BeginLine(ChangeKind kind) { current.kind = kind; }

void AppendToLine(ListingLine& line, std::u16string_view text, RunStyle style,
                  std::vector<std::u16string>* spare) {
  if (text.empty())
    return;
  if (!line.runs.empty() && line.runs.back().style == style) {
    line.runs.back().text += text;
  } else if (spare != nullptr && !spare->empty()) {
    // The buffer is moved out before pop_back destroys its emptied slot, and assign then replaces
    // whatever text it held.
    line.runs.push_back({style, std::move(spare->back())});
    spare->pop_back();
    line.runs.back().text.assign(text);
  } else {
    line.runs.push_back({style, std::u16string(text)});
  }
}

void ClearRunsKeepingBuffers(ListingLine& line, std::vector<std::u16string>& spare) {
  for (StyledRun& run : line.runs) {
    run.text.clear();
    spare.push_back(std::move(run.text));
  }
  line.runs.clear();
}

void ReplayListing(const ListingDocument& document, ListingSink& sink) {
  for (const ListingLine& line : document.lines) {
    sink.BeginLine(line.kind);
    if (line.movedLine != 0)
      sink.MarkMoved(line.movedLine);
    for (const StyledRun& run : line.runs)
      sink.Append(run.text, run.style);
    sink.EndLine();
  }
}

void ListingCollector::Append(std::u16string_view text, RunStyle style) {
  AppendToLine(current, text, style);
}

void ListingCollector::EndLine() {
  document.lines.push_back(std::move(current));
  // Moving leaves kind and movedLine as they were, so without this reset a moved line's number
  // would carry over to the next line.
  current = {};
}

void ListingCollector::Clear() {
  document = {};
  current = {};
}

ListingDocument ListingCollector::TakeDocument() {
  // A line begun without any text is not added here; only EndLine stores an empty line.
  if (!current.runs.empty()) {
    document.lines.push_back(std::move(current));
    current = {};
  }
  return std::exchange(document, {});
}

} // namespace mirvo
