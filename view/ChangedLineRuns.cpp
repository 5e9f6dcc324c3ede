/*
 * Records run lengths and styles while a listing is written, and later cuts a line's text by them
 * again. lines and firstRuns grow together, one entry per recorded line, and firstRuns points into
 * runs. Calls must come in listing order, which keeps lines sorted for the search in RunsOf.
 */
#include "view/ChangedLineRuns.h"

#include <algorithm>

namespace mirvo {

void ChangedLineRuns::BeginLine(ChangeKind kind) {
  begunKind = kind;
  inChangedLine = kind == ChangeKind::Changed;
  if (inChangedLine) {
    lines.push_back(begun);
    firstRuns.push_back(runs.size());
  }
  ++begun;
}

void ChangedLineRuns::MarkMoved(std::int32_t) {
  if (begunKind != ChangeKind::Added || inChangedLine)
    return;
  inChangedLine = true;
  // BeginLine has already counted this line, hence begun - 1; MarkMoved must come before the
  // line's Append calls, which are dropped until then.
  lines.push_back(begun - 1);
  firstRuns.push_back(runs.size());
}

void ChangedLineRuns::Append(std::u16string_view text, RunStyle style) {
  if (!inChangedLine || text.empty())
    return;
  const auto length = static_cast<std::uint32_t>(text.size());
  // The size check keeps a line's first run from merging into the line before.
  if (runs.size() > firstRuns.back() && runs.back().style == style)
    runs.back().length += length;
  else
    runs.push_back({length, style});
}

void ChangedLineRuns::Clear() {
  begun = 0;
  inChangedLine = false;
  lines.clear();
  firstRuns.clear();
  runs.clear();
}

std::span<const ChangedLineRuns::Run> ChangedLineRuns::RunsOf(std::size_t line) const {
  const auto found = std::lower_bound(lines.begin(), lines.end(), line);
  if (found == lines.end() || *found != line)
    return {};
  const auto index = static_cast<std::size_t>(found - lines.begin());
  const std::size_t first = firstRuns[index];
  const std::size_t end = index + 1 < firstRuns.size() ? firstRuns[index + 1] : runs.size();
  return std::span<const Run>(runs).subspan(first, end - first);
}

void ChangedLineRuns::Replay(std::size_t line, ChangeKind kind, std::u16string_view text,
                             ListingSink& sink) const {
  sink.BeginLine(kind);
  if (kind == ChangeKind::Changed || kind == ChangeKind::Added) {
    for (const Run& run : RunsOf(line)) {
      // Lengths 3 and 2 over abcdef give abc, de, then f below.
      const std::size_t length = std::min<std::size_t>(run.length, text.size());
      if (length > 0)
        sink.Append(text.substr(0, length), run.style);
      text.remove_prefix(length);
    }
  }
  if (!text.empty())
    sink.Append(text, LineEndStyle(kind));
  sink.EndLine();
}

} // namespace mirvo
