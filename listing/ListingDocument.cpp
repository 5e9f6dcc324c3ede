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
  for (std::size_t end = text.find(u'\n'); end != std::u16string_view::npos;
       end = text.find(u'\n')) {
    AppendToLine(text.substr(0, end), style);
    // Text after a line feed in the same run is a line of the same kind.
    const ChangeKind kind = current.kind;
    document.lines.push_back(std::move(current));
    current = {};
    current.kind = kind;
    text.remove_prefix(end + 1);
  }
  AppendToLine(text, style);
}

void ListingCollector::AppendToLine(std::u16string_view text, RunStyle style) {
  if (text.empty())
    return;
  if (!current.runs.empty() && current.runs.back().style == style)
    current.runs.back().text += text;
  else
    current.runs.push_back({style, std::u16string(text)});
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
