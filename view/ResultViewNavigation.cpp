// The four moves between changes: the selection goes to the first character of the target
// line, or stays where it was when there is none; the control gets the focus.

#include "view/ResultView.h"

#include "view/ChangeNavigation.h"

#include <optional>

namespace mirvo {

namespace {

// The result view does not wrap, so control lines are listing lines.
void SelectLineStart(const RichEditCtrl& control, const CHARRANGE& selection,
                     std::optional<std::size_t> target) {
  if (target) {
    const LONG start = control.LineIndex(static_cast<LONG>(*target));
    control.SetSelection(start, start + 1);
  } else {
    control.SetSelection(selection);
  }
  SetFocus(control.Handle());
}

} // namespace

void ResultView::GoToFirstChange() {
  SelectLineStart(control, control.GetSelection(), FirstChangeLine(lineKinds));
}

void ResultView::GoToLastChange() {
  SelectLineStart(control, control.GetSelection(), LastChangeLine(lineKinds));
}

void ResultView::GoToNextChange() {
  const CHARRANGE selection = control.GetSelection();
  SelectLineStart(control, selection,
                  NextChangeLine(lineKinds, control.LineFromChar(selection.cpMin)));
}

void ResultView::GoToPreviousChange() {
  const CHARRANGE selection = control.GetSelection();
  SelectLineStart(control, selection,
                  PreviousChangeLine(lineKinds, control.LineFromChar(selection.cpMin)));
}

} // namespace mirvo
