#include "listing/ListingDocument.h"

#include <utility>

namespace mirvo {

const char* StyleName(RunStyle style) {
  switch (style) {
  case RunStyle::Added: return "added";
  case RunStyle::Deleted: return "deleted";
  case RunStyle::Unchanged: break;
  }
  return "unchanged";
}

void ListingCollector::BeginLine(ChangeKind kind) { current.kind = kind; }

void ListingCollector::Append(std::u16string_view text, RunStyle style) {
  if (text.empty())
    return;
  if (!current.runs.empty() && current.runs.back().style == style)
    current.runs.back().text += text;
  else
    current.runs.push_back({style, std::u16string(text)});
}

void ListingCollector::EndLine() {
  document.lines.push_back(std::move(current));
  current = {};
}

void ListingCollector::Clear() {
  document = {};
  current = {};
}

ListingDocument ListingCollector::TakeDocument() {
  if (!current.runs.empty()) {
    document.lines.push_back(std::move(current));
    current = {};
  }
  return std::exchange(document, {});
}

} // namespace mirvo
