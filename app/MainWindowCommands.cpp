// The command vocabulary of the main window, the result view's context menu and the idle
// rule that greys commands.

#include "app/MainWindow.h"

#include <windowsx.h>

namespace mirvo {

namespace {

constexpr int fileMenuPosition = 0;
constexpr int editMenuPosition = 1; // also the result view's context menu

void SetMenuItemGrayed(HMENU menu, UINT id, bool grayed) {
  EnableMenuItem(menu, id, MF_BYCOMMAND | (grayed ? MF_GRAYED : MF_ENABLED));
}

} // namespace

void MainWindow::OnCommand(int commandId) {
  switch (commandId) {
  case IDC_EXIT_BUTTON:
    CloseWindow(hwnd);
    PostQuitMessage(0);
    break;
  case IDM_COPY:
    resultView.Copy();
    break;
  case IDM_FIRST_CHANGE:
  case IDC_FIRST_BUTTON:
    GoToFirstChange();
    break;
  case IDM_NEXT_CHANGE:
  case IDC_NEXT_BUTTON:
    GoToNextChange();
    break;
  case IDM_PREVIOUS_CHANGE:
  case IDC_PREVIOUS_BUTTON:
    GoToPreviousChange();
    break;
  case IDM_LAST_CHANGE:
  case IDC_LAST_BUTTON:
    GoToLastChange();
    break;
  case IDM_FIND:
    FindCommand();
    break;
  case IDM_FIND_NEXT:
    FindNextCommand();
    break;
  case IDM_OPTIONS:
    OptionsCommand();
    break;
  case IDM_REFRESH:
    if (!oldFilePath.empty() && !newFilePath.empty()) {
      CompareFiles();
      GoToFirstChange();
    }
    break;
  case IDM_ABOUT:
    AboutCommand();
    break;
  case IDM_OPEN:
    OpenCommand();
    break;
  default: // notifications of the result view, the Alt accelerators
    break;
  }
}

LRESULT MainWindow::OnResultViewMessage(const NMHDR* notification) {
  if (notification->hwndFrom != resultView.Handle())
    return 0;
  const auto* filter = reinterpret_cast<const MSGFILTER*>(notification);
  if (filter->msg != WM_RBUTTONDOWN)
    return 0;

  POINT point = {GET_X_LPARAM(filter->lParam), GET_Y_LPARAM(filter->lParam)};
  ClientToScreen(resultView.Handle(), &point);
  menuTracking = true;
  const int chosen = static_cast<int>(TrackPopupMenu(
      GetSubMenu(GetMenu(hwnd), editMenuPosition), TPM_RETURNCMD, point.x, point.y, 0,
      resultView.Handle(), nullptr));
  menuTracking = false;

  // The menu is the Edit menu, so an item chosen is that command; 0 when dismissed.
  if (chosen != 0)
    OnCommand(chosen);
  return 1; // the right-button press never moves the caret
}

void MainWindow::UpdateCommandStates() {
  const HMENU menuBar = GetMenu(hwnd);
  const HMENU editMenu = GetSubMenu(menuBar, editMenuPosition);
  const HMENU fileMenu = GetSubMenu(menuBar, fileMenuPosition);

  const bool documentEmpty = resultView.DocumentEmpty();
  const bool noListing = resultView.lineKinds.empty();

  SetMenuItemGrayed(editMenu, IDM_COPY, !resultView.HasSelection());
  SetMenuItemGrayed(editMenu, IDM_FIND, documentEmpty);
  SetMenuItemGrayed(editMenu, IDM_FIND_NEXT, documentEmpty || findDialog.findText.empty());
  for (UINT id : {IDM_FIRST_CHANGE, IDM_NEXT_CHANGE, IDM_PREVIOUS_CHANGE, IDM_LAST_CHANGE})
    SetMenuItemGrayed(editMenu, id, noListing);
  for (HWND button : {firstButton, previousButton, nextButton, lastButton})
    EnableWindow(button, noListing ? FALSE : TRUE);
  SetMenuItemGrayed(fileMenu, IDM_REFRESH, noListing);
}

} // namespace mirvo
