// The four moves between changes: the selection goes to the first character of the target
// line, or stays where it was when there is none; the control gets the focus.

#include "view/ResultView.h"

#include "view/ChangeNavigation.h"

#include <optional>

namespace mirvo {

namespace {

// The lines of the change that begins at line: those of its kind that follow it.
std::size_t ChangeLength(const ChangeKindList& kinds, std::size_t line) {
  std::size_t end = line;
  while (end < kinds.size() && kinds[end] == kinds[line])
    ++end;
  return end - line;
}

} // namespace

// The targets are listing lines; the control's rows are rows (a long line has several).
void ResultView::SelectLineStart(const CHARRANGE& selection,
                                 std::optional<std::size_t> target) const {
  if (target) {
    const std::size_t row = rows.FirstRow(*target);
    const LONG start = control.LineIndex(static_cast<LONG>(row));
    control.SetSelection(start, start + 1);
    const std::size_t end = rows.FirstRow(*target + ChangeLength(lineKinds, *target));
    ShowLines(static_cast<LONG>(row), static_cast<LONG>(end - row));
  } else {
    control.SetSelection(selection);
  }
  SetFocus(control.Handle());
}

void ResultView::GoToFirstChange() {
  SelectLineStart(control.GetSelection(), FirstChangeLine(lineKinds));
}

void ResultView::GoToLastChange() {
  SelectLineStart(control.GetSelection(), LastChangeLine(lineKinds));
}

void ResultView::GoToNextChange() {
  const CHARRANGE selection = control.GetSelection();
  SelectLineStart(selection,
                  NextChangeLine(lineKinds, static_cast<long>(ListingLineAt(selection.cpMin))));
}

void ResultView::GoToPreviousChange() {
  const CHARRANGE selection = control.GetSelection();
  SelectLineStart(selection,
                  PreviousChangeLine(lineKinds, static_cast<long>(ListingLineAt(selection.cpMin))));
}

std::optional<MovedLineEnd> ResultView::OtherEndOf(std::optional<std::size_t> line) const {
  if (movedEnds.empty())
    return std::nullopt;
  return movedEnds.Of(
      lineKinds.PositionOf(line.value_or(ListingLineAt(control.GetSelection().cpMin))));
}

bool ResultView::GoToOtherEnd(std::optional<std::size_t> line) {
  const std::optional<MovedLineEnd> end = OtherEndOf(line);
  if (!end)
    return false;
  const std::optional<std::size_t> target = end->inNewFile ? lineKinds.LineOfNew(end->line)
                                                           : lineKinds.LineOfOld(end->line);
  if (!target)
    return false;
  SelectLineStart(control.GetSelection(), target);
  return true;
}

} // namespace mirvo
