#include "dialogs/OpenFilesDialog.h"

#include "dialogs/DialogProcedure.h"
#include "dialogs/ReadItemText.h"
#include "resources/ResourceIds.h"

#include <commdlg.h>

namespace mirvo {
namespace {

struct OpenFilesHandlers : NoOtherMessages {
  using Record = OpenFilesDialog;

  static void Initialize(OpenFilesDialog& open) {
    // Setting the texts sends EN_CHANGE, which sets the state of "Compare".
    SetDlgItemTextW(open.hwnd, IDC_OLD_FILE, open.oldPath.c_str());
    SetDlgItemTextW(open.hwnd, IDC_NEW_FILE, open.newPath.c_str());
    HWND oldFile = GetDlgItem(open.hwnd, IDC_OLD_FILE);
    SetFocus(oldFile);
    SendMessageW(oldFile, EM_SETSEL, 0, -1);
  }

  static void UpdateCompareButton(OpenFilesDialog& open) {
    std::wstring oldPath, newPath;
    ReadItemText(open.hwnd, IDC_OLD_FILE, oldPath);
    ReadItemText(open.hwnd, IDC_NEW_FILE, newPath);
    EnableWindow(GetDlgItem(open.hwnd, IDOK), !oldPath.empty() && !newPath.empty());
  }

  static void Browse(OpenFilesDialog& open, int editId, std::wstring& path) {
    if (ChooseFile(open.hwnd, path) == IDOK)
      SetDlgItemTextW(open.hwnd, editId, path.c_str());
  }

  static void OnCommand(OpenFilesDialog& open, int controlId, int notification) {
    switch (controlId) {
    case IDOK:
    case IDCANCEL:
      ReadItemText(open.hwnd, IDC_OLD_FILE, open.oldPath);
      ReadItemText(open.hwnd, IDC_NEW_FILE, open.newPath);
      EndDialog(open.hwnd, controlId);
      break;
    case IDC_OLD_FILE:
    case IDC_NEW_FILE:
      if (notification == EN_CHANGE)
        UpdateCompareButton(open);
      break;
    case IDC_OLD_FILE_BROWSE: Browse(open, IDC_OLD_FILE, open.oldPath); break;
    case IDC_NEW_FILE_BROWSE: Browse(open, IDC_NEW_FILE, open.newPath); break;
    default: break;
    }
  }
};

} // namespace

INT_PTR CALLBACK OpenFilesDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return DialogProcedure<OpenFilesHandlers>(dialog, message, wParam, lParam);
}

std::wstring FolderOf(const std::wstring& path) {
  const std::size_t separator = path.find_last_of(L"\\/");
  if (separator == std::wstring::npos)
    return {};
  // The root keeps its separator ("C:\\"), a folder loses it.
  if (separator == 0 || (separator == 2 && path[1] == L':'))
    return path.substr(0, separator + 1);
  return path.substr(0, separator);
}

int ChooseFile(HWND owner, std::wstring& target) {
  wchar_t path[MAX_PATH] = {};
  static constexpr wchar_t filter[] = L"All\0*.*\0Text\0*.TXT\0";
  // The structure's full size on this platform (152 bytes on x64, 88 on x86).
  OPENFILENAMEW request = {};
  request.lStructSize = sizeof request;
  request.hwndOwner = owner;
  request.lpstrFilter = filter; // the literal's own NUL ends the list
  request.nFilterIndex = 1;
  request.lpstrFile = path;
  request.nMaxFile = MAX_PATH;
  request.Flags = OFN_PATHMUSTEXIST;
  // Opens in the folder of the path given, not in the process's working folder.
  const std::wstring folder = FolderOf(target);
  if (!folder.empty())
    request.lpstrInitialDir = folder.c_str();
  if (!GetOpenFileNameW(&request))
    return IDCANCEL;
  target = path;
  return IDOK;
}

} // namespace mirvo
