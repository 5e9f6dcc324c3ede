// The listing's lines in the result view's control: between the control's characters and
// listing lines, the lines' texts, and where the selection stands in the listing.

#include "view/ResultView.h"

#include <algorithm>

namespace mirvo {

// The control does not wrap and each listing line is one paragraph: control line n is
// listing line n, and the timing line follows the last of them.

std::optional<std::size_t> ResultView::ListingLineAt(LONG charIndex) const {
  const LONG line = control.LineFromChar(charIndex);
  if (line < 0 || static_cast<std::size_t>(line) >= lineKinds.size())
    return std::nullopt;
  return static_cast<std::size_t>(line);
}

LONG ResultView::ListingLineStart(std::size_t line) const {
  return control.LineIndex(static_cast<LONG>(line));
}

LONG ResultView::ListingLineEnd(std::size_t line) const {
  const LONG start = ListingLineStart(line);
  return start + control.LineLength(start);
}

void ResultView::ReadListingLines(
    std::size_t first, std::size_t count,
    const std::function<void(std::size_t, std::wstring_view)>& visit) const {
  if (count == 0)
    return;
  const std::wstring text =
      control.GetTextRange(ListingLineStart(first), ListingLineEnd(first + count - 1));
  std::wstring_view rest = text;
  for (std::size_t line = first; line < first + count; ++line) {
    const std::size_t end = std::min(rest.find(L'\r'), rest.size());
    visit(line, rest.substr(0, end));
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
}

std::optional<ListingPosition> ResultView::SelectionPosition() const {
  const std::optional<std::size_t> line = ListingLineAt(control.GetSelection().cpMin);
  return line ? lineKinds.PositionOf(*line) : std::nullopt;
}

} // namespace mirvo
