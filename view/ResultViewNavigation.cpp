// The four moves between changes: the selection goes to the first character of the target
// line, or stays where it was when there is none; the control gets the focus.

#include "view/ResultView.h"

#include "view/ChangeNavigation.h"

#include <optional>

namespace mirvo {

namespace {

// The lines of the change that begins at line: those of its kind that follow it.
LONG ChangeLength(const ChangeKindList& kinds, std::size_t line) {
  std::size_t end = line;
  while (end < kinds.size() && kinds[end] == kinds[line])
    ++end;
  return static_cast<LONG>(end - line);
}

} // namespace

// The result view does not wrap, so control lines are listing lines.
void ResultView::SelectLineStart(const CHARRANGE& selection,
                                 std::optional<std::size_t> target) const {
  if (target) {
    const LONG start = control.LineIndex(static_cast<LONG>(*target));
    control.SetSelection(start, start + 1);
    ShowLines(static_cast<LONG>(*target), ChangeLength(lineKinds, *target));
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
  SelectLineStart(selection, NextChangeLine(lineKinds, control.LineFromChar(selection.cpMin)));
}

void ResultView::GoToPreviousChange() {
  const CHARRANGE selection = control.GetSelection();
  SelectLineStart(selection, PreviousChangeLine(lineKinds, control.LineFromChar(selection.cpMin)));
}

} // namespace mirvo
