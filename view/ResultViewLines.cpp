// The listing's lines in the result view's control: between the control's characters and
// listing lines, the lines' texts, and where the selection stands in the listing.

#include "view/ResultView.h"

#include "text/TextConversion.h"

#include <algorithm>

namespace mirvo {

// The control does not wrap: each of its lines is a row, and a listing line is one row or
// more (ListingRows); the timing line follows the last of them.

LONG ResultView::ListingLineStart(std::size_t line) const {
  return control.LineIndex(static_cast<LONG>(rows.FirstRow(line)));
}

LONG ResultView::ListingLineEnd(std::size_t line) const {
  const LONG start = ListingLineStart(line);
  // The paragraph mark before the next line's first row, or the end of the document.
  const LONG next = control.LineIndex(static_cast<LONG>(rows.FirstRow(line + 1)));
  return next > start ? next - 1 : control.GetTextLength();
}

void ResultView::ReadListingLines(
    std::size_t first, std::size_t count,
    const std::function<void(std::size_t, std::wstring_view)>& visit) const {
  if (count == 0)
    return;
  const LONG start = ListingLineStart(first);
  const LONG end = ListingLineEnd(first + count - 1);
  const std::wstring text = control.GetTextRange(start, end);
  // A paragraph mark ends a line unless a row of the same line begins after it.
  const std::vector<std::size_t> rowBreaks = rows.RowBreaksBetween(
      static_cast<std::size_t>(start), static_cast<std::size_t>(start) + text.size() + 1);
  auto nextBreak = rowBreaks.begin();
  std::size_t lineStart = 0;
  std::size_t line = first;
  for (std::size_t i = 0; i <= text.size() && line < first + count; ++i) {
    if (i < text.size() && text[i] != L'\r')
      continue;
    const std::size_t after = static_cast<std::size_t>(start) + i + 1;
    while (nextBreak != rowBreaks.end() && *nextBreak < after)
      ++nextBreak;
    if (i < text.size() && nextBreak != rowBreaks.end() && *nextBreak == after)
      continue; // a row break inside the line
    const std::u16string listingText =
        rows.ListingText(ToU16(std::wstring_view(text).substr(lineStart, i - lineStart)),
                         static_cast<std::size_t>(start) + lineStart);
    visit(line, ToWide(listingText));
    ++line;
    lineStart = i + 1;
  }
}

std::optional<ListingPosition> ResultView::SelectionPosition() const {
  const std::size_t line = ListingLineAt(control.GetSelection().cpMin);
  return line < lineKinds.size() ? lineKinds.PositionOf(line) : std::nullopt;
}

std::optional<std::size_t> ResultView::ListingLineAtPoint(POINT point) const {
  const std::size_t line = ListingLineAt(control.CharFromPos(point));
  if (line >= lineKinds.size())
    return std::nullopt;
  return line;
}

} // namespace mirvo
