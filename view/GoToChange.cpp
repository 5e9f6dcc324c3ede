// The four moves between changes: the selection goes to the first character of the target
// line, or stays where it was when there is none; the result view gets the focus.

#include "app/MainWindow.h"
#include "view/ChangeNavigation.h"

#include <richedit.h>

namespace mirvo {

namespace {

// The result view does not wrap, so control lines are listing lines.
void SelectLineStart(HWND view, const CHARRANGE& selection, std::optional<std::size_t> target) {
  CHARRANGE range = selection;
  if (target) {
    const auto start = static_cast<LONG>(
        SendMessageW(view, EM_LINEINDEX, static_cast<WPARAM>(*target), 0));
    range = {start, start + 1};
  }
  SendMessageW(view, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
  SetFocus(view);
}

CHARRANGE Selection(HWND view) {
  CHARRANGE selection = {};
  SendMessageW(view, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
  return selection;
}

long LineOf(HWND view, LONG position) {
  return static_cast<long>(SendMessageW(view, EM_LINEFROMCHAR, static_cast<WPARAM>(position), 0));
}

} // namespace

void MainWindow::GoToFirstChange() {
  const CHARRANGE selection = Selection(resultView);
  SelectLineStart(resultView, selection, FirstChangeLine(lineKinds));
}

void MainWindow::GoToLastChange() {
  const CHARRANGE selection = Selection(resultView);
  SelectLineStart(resultView, selection, LastChangeLine(lineKinds));
}

void MainWindow::GoToNextChange() {
  const CHARRANGE selection = Selection(resultView);
  SelectLineStart(resultView, selection,
                  NextChangeLine(lineKinds, LineOf(resultView, selection.cpMin)));
}

void MainWindow::GoToPreviousChange() {
  const CHARRANGE selection = Selection(resultView);
  SelectLineStart(resultView, selection,
                  PreviousChangeLine(lineKinds, LineOf(resultView, selection.cpMin)));
}

} // namespace mirvo
