#include "listing/ListingDocument.h"

#include <utility>

namespace mirvo {

RunStyle StyleOf(bool bold, bool strikeOut) {
  if (strikeOut)
    return RunStyle::Deleted;
  if (bold)
    return RunStyle::Added;
  return RunStyle::Unchanged;
}

const char* StyleName(RunStyle style) {
  switch (style) {
  case RunStyle::Added: return "added";
  case RunStyle::Deleted: return "deleted";
  case RunStyle::Unchanged: break;
  }
  return "unchanged";
}

void ListingCollector::Append(std::u16string_view text, Color, bool bold, bool strikeOut) {
  const RunStyle style = StyleOf(bold, strikeOut);
  for (std::size_t end = text.find(u'\n'); end != std::u16string_view::npos;
       end = text.find(u'\n')) {
    AppendToLine(text.substr(0, end), style);
    document.lines.push_back(std::move(current));
    current = {};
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

ListingDocument ListingCollector::TakeDocument(const ChangeKindList& kinds) {
  if (!current.runs.empty()) {
    document.lines.push_back(std::move(current));
    current = {};
  }
  for (std::size_t i = 0; i < document.lines.size() && i < kinds.size(); ++i)
    document.lines[i].kind = kinds[i];
  return std::exchange(document, {});
}

} // namespace mirvo
