// Copy: the control's own copy, and whole listing lines as mirvo-diff's text format writes
// them in place of its plain text.

#include "view/ResultView.h"

#include "text/TextConversion.h"
#include "view/ClipboardText.h"
#include "view/CopiedLines.h"

namespace mirvo {

namespace {

// The control's text as the clipboard writes it: each paragraph mark as CR LF.
std::wstring WithLineBreaks(std::wstring_view text) {
  std::wstring out;
  for (const wchar_t c : text) {
    out += c;
    if (c == L'\r')
      out += L'\n';
  }
  return out;
}

} // namespace

void ResultView::Copy() const {
  control.Copy();
  if (const std::optional<std::wstring> text = WholeLinesText())
    ReplaceClipboardText(parent, *text);
}

std::optional<std::wstring> ResultView::WholeLinesText() const {
  const CHARRANGE selection = control.GetSelection();
  if (selection.cpMin >= selection.cpMax)
    return std::nullopt;
  const std::size_t firstLine = ListingLineAt(selection.cpMin);
  if (firstLine >= lineKinds.size() || ListingLineStart(firstLine) != selection.cpMin)
    return std::nullopt;

  // The last listing line selected, and whether its line break is.
  std::size_t last = 0;
  bool lastBreak = true;
  std::wstring rest; // what follows the listing's lines: part of the timing line
  if (const std::size_t endLine = ListingLineAt(selection.cpMax); endLine < lineKinds.size()) {
    if (selection.cpMax == ListingLineStart(endLine)) {
      last = endLine - 1; // after first: the selection is not empty
    } else if (selection.cpMax == ListingLineEnd(endLine)) {
      last = endLine;
      lastBreak = false;
    } else {
      return std::nullopt;
    }
  } else {
    last = lineKinds.size() - 1;
    const LONG listingEnd = ListingLineStart(lineKinds.size());
    if (listingEnd >= 0 && selection.cpMax > listingEnd)
      rest = WithLineBreaks(control.GetTextRange(listingEnd, selection.cpMax));
  }

  CopiedLines copied(lineKinds, changedRuns);
  ReadListingLines(firstLine, last - firstLine + 1, [&](std::size_t line, std::wstring_view text) {
    const std::optional<MovedLineEnd> end = OtherEndOf(line);
    copied.Add(line, ToU16(text), end ? static_cast<std::int32_t>(end->line) : 0);
  });
  std::wstring text = ToWide(copied.Text());
  if (!lastBreak)
    text.resize(text.size() - 2); // the CR LF of the last line
  return text + rest;
}

} // namespace mirvo
