// The command vocabulary of the main window, the result view's context menu and the idle
// rule that greys commands; files dropped on the window, and the check of the compared
// files when the program is activated.

#include "app/MainWindow.h"

#include "text/FileBytes.h"
#include "text/TextConversion.h"
#include "view/MessageBoxes.h"

#include <windowsx.h>

#include <utility>

namespace mirvo {

namespace {

constexpr int fileMenuPosition = 0;
constexpr int editMenuPosition = 1; // also the result view's context menu

void SetMenuItemGrayed(HMENU menu, UINT id, bool grayed) {
  EnableMenuItem(menu, id, MF_BYCOMMAND | (grayed ? MF_GRAYED : MF_ENABLED));
}

// Releases a drop's memory however its handling ends.
class DropHandle {
public:
  explicit DropHandle(HDROP held) : drop(held) {}
  ~DropHandle() { DragFinish(drop); }
  DropHandle(const DropHandle&) = delete;
  DropHandle& operator=(const DropHandle&) = delete;

private:
  HDROP drop;
};

bool IsFolder(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

ULONGLONG Combined(DWORD high, DWORD low) { return (ULONGLONG{high} << 32) | low; }

} // namespace

void MainWindow::OnCommand(int commandId) {
  // What needs the listing waits for it: these stay greyed while a run goes on.
  const bool needsListing = commandId == IDM_FIRST_CHANGE || commandId == IDC_FIRST_BUTTON ||
                            commandId == IDM_NEXT_CHANGE || commandId == IDC_NEXT_BUTTON ||
                            commandId == IDM_PREVIOUS_CHANGE || commandId == IDC_PREVIOUS_BUTTON ||
                            commandId == IDM_LAST_CHANGE || commandId == IDC_LAST_BUTTON ||
                            commandId == IDM_FIND || commandId == IDM_FIND_NEXT ||
                            commandId == IDM_OTHER_END;
  if (needsListing && Comparing())
    return;
  switch (commandId) {
  case IDCANCEL: // Escape in the result view
    CancelComparison();
    break;
  case IDC_EXIT_BUTTON: Exit(); break;
  case IDM_COPY: resultView.Copy(); break;
  case IDM_FIRST_CHANGE:
  case IDC_FIRST_BUTTON: GoToFirstChange(); break;
  case IDM_NEXT_CHANGE:
  case IDC_NEXT_BUTTON: GoToNextChange(); break;
  case IDM_PREVIOUS_CHANGE:
  case IDC_PREVIOUS_BUTTON: GoToPreviousChange(); break;
  case IDM_LAST_CHANGE:
  case IDC_LAST_BUTTON: GoToLastChange(); break;
  case IDM_OTHER_END: GoToOtherEnd(std::exchange(contextMenuLine, std::nullopt)); break;
  case IDM_FIND: FindCommand(); break;
  case IDM_FIND_NEXT: FindNextCommand(); break;
  case IDM_OPTIONS: OptionsCommand(); break;
  case IDM_REFRESH:
    if (!oldFilePath.empty() && !newFilePath.empty()) {
      CompareAndGoToFirstChange();
    }
    break;
  case IDM_ABOUT: AboutCommand(); break;
  case IDM_OPEN: OpenCommand(); break;
  default: // notifications of the result view, the Alt accelerators
    break;
  }
}

LRESULT MainWindow::OnResultViewMessage(const NMHDR* notification) {
  if (notification->hwndFrom != resultView.Handle())
    return 0;
  if (notification->code == EN_SELCHANGE) {
    PostStatusLineUpdate();
    return 0;
  }
  if (notification->code != EN_MSGFILTER)
    return 0;
  const auto* filter = reinterpret_cast<const MSGFILTER*>(notification);
  if (filter->msg != WM_RBUTTONDOWN)
    return 0;

  POINT point = {GET_X_LPARAM(filter->lParam), GET_Y_LPARAM(filter->lParam)};
  // The line under the pointer: "Other End of the Move" goes from there when it moved.
  const std::optional<std::size_t> pointed = resultView.ListingLineAtPoint(point);
  const HMENU editMenu = GetSubMenu(GetMenu(hwnd), editMenuPosition);
  SetMenuItemGrayed(editMenu, IDM_OTHER_END,
                    Comparing() || !pointed || !resultView.OtherEndOf(*pointed));
  ClientToScreen(resultView.Handle(), &point);
  menuTracking = true;
  const int chosen = static_cast<int>(
      TrackPopupMenu(editMenu, TPM_RETURNCMD, point.x, point.y, 0, resultView.Handle(), nullptr));
  menuTracking = false;

  // The menu is the Edit menu, so an item chosen is that command; 0 when dismissed.
  contextMenuLine = chosen == IDM_OTHER_END ? pointed : std::nullopt;
  if (chosen != 0)
    OnCommand(chosen);
  contextMenuLine.reset();
  UpdateCommandStates(); // the item's state follows the caret again
  return 1;              // the right-button press never moves the caret
}

void MainWindow::UpdateCommandStates() {
  const HMENU menuBar = GetMenu(hwnd);
  const HMENU editMenu = GetSubMenu(menuBar, editMenuPosition);
  const HMENU fileMenu = GetSubMenu(menuBar, fileMenuPosition);

  // During a run the listing shown is about to go: what works on it waits.
  const bool comparing = Comparing();
  const bool documentEmpty = resultView.DocumentEmpty() || comparing;
  const bool noListing = resultView.lineKinds.empty();

  SetMenuItemGrayed(editMenu, IDM_COPY, !resultView.HasSelection());
  SetMenuItemGrayed(editMenu, IDM_FIND, documentEmpty);
  SetMenuItemGrayed(editMenu, IDM_FIND_NEXT, documentEmpty || findDialog.findText.empty());
  for (UINT id : {IDM_FIRST_CHANGE, IDM_NEXT_CHANGE, IDM_PREVIOUS_CHANGE, IDM_LAST_CHANGE})
    SetMenuItemGrayed(editMenu, id, noListing || comparing);
  SetMenuItemGrayed(editMenu, IDM_OTHER_END, comparing || !resultView.OtherEndOf());
  for (HWND button : {firstButton, previousButton, nextButton, lastButton})
    EnableWindow(button, noListing || comparing ? FALSE : TRUE);
  // Refresh during a run starts it again.
  SetMenuItemGrayed(fileMenu, IDM_REFRESH, noListing && !comparing);
}

void MainWindow::OnDropFiles(HDROP drop) {
  std::vector<std::wstring> paths;
  {
    const DropHandle held(drop);
    // A modal dialog or message box disables the window: the drop is refused, so that no
    // second box opens over the first.
    if (!IsWindowEnabled(hwnd)) {
      MessageBeep(MB_ICONWARNING);
      return;
    }
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
      // The length without the terminating null; then the name with it.
      const UINT length = DragQueryFileW(drop, i, nullptr, 0);
      std::wstring path(length + 1, L'\0');
      path.resize(DragQueryFileW(drop, i, path.data(), length + 1));
      paths.push_back(std::move(path));
    }
  }
  CompareDroppedFiles(paths);
}

void MainWindow::CompareDroppedFiles(const std::vector<std::wstring>& paths) {
  if (paths.empty())
    return;
  if (paths.size() > 2) {
    ShowMessageBox(hwnd,
                   L"Mirvo compares two files at a time. Drop two files to compare them, or "
                   L"one file to compare the old file with it.",
                   L"Mirvo", MB_OK | MB_ICONWARNING);
    return;
  }
  for (const std::wstring& path : paths) {
    if (IsFolder(path)) {
      ShowMessageBox(hwnd, L"Folders cannot be compared, only files:\n" + path, L"Mirvo",
                     MB_OK | MB_ICONWARNING);
      return;
    }
  }

  if (paths.size() == 2) {
    oldFilePath = paths[0];
    newFilePath = paths[1];
  } else if (!oldFilePath.empty()) {
    newFilePath = paths[0];
  } else {
    // Two files dropped one after the other are compared as if dropped together.
    oldFilePath = std::exchange(newFilePath, paths[0]);
    if (oldFilePath.empty())
      return; // the first of the two: nothing to compare with yet
  }
  // As the Open dialog's Compare.
  CompareAndGoToFirstChange();
}

MainWindow::FileStamp MainWindow::ReadFileStamp(const std::wstring& path) {
  if (path.empty() || ToU16(path) == StandardInputPath)
    return {};
  WIN32_FILE_ATTRIBUTE_DATA data = {};
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
      return {FileStamp::State::Missing};
    return {};
  }
  return {FileStamp::State::Present,
          Combined(data.ftLastWriteTime.dwHighDateTime, data.ftLastWriteTime.dwLowDateTime),
          Combined(data.nFileSizeHigh, data.nFileSizeLow)};
}

void MainWindow::CheckFilesOnDisk() {
  // Its message box runs a message loop, in which the program may be activated again.
  if (!filesCompared || checkingFiles)
    return;
  checkingFiles = true;
  struct Finished {
    bool& flag;
    ~Finished() { flag = false; }
  } finished{checkingFiles};

  struct Checked {
    const std::wstring& path;
    FileStamp& recorded;
  };
  bool changed = false;
  bool missing = false;
  std::vector<std::wstring> newlyMissing;
  for (const Checked& file :
       {Checked{oldFilePath, oldFileStamp}, Checked{newFilePath, newFileStamp}}) {
    const FileStamp now = ReadFileStamp(file.path);
    if (now.state == FileStamp::State::Unknown)
      continue; // as it was, as far as can be told
    if (now.state == FileStamp::State::Missing) {
      missing = true;
      if (file.recorded.state != FileStamp::State::Missing) {
        file.recorded = now; // said once, until the file is there again
        newlyMissing.push_back(file.path);
      }
    } else if (now != file.recorded) {
      changed = true;
    }
  }

  if (!newlyMissing.empty()) {
    std::wstring text;
    for (const std::wstring& path : newlyMissing)
      text += path + L"\n";
    text += newlyMissing.size() == 1 ? L"\nThis file no longer exists."
                                     : L"\nThese files no longer exist.";
    text += L" The listing stays as it was compared.";
    ShowMessageBox(hwnd, text, L"Mirvo", MB_OK | MB_ICONWARNING);
  } else if (changed && !missing) {
    // As Refresh; the comparison records the new stamps, so a file that keeps changing is
    // compared again only at the next activation.
    CompareAndGoToFirstChange();
  }
}

} // namespace mirvo
