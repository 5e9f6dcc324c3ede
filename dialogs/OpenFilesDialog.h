#pragma once
// "Select files to compare" (template IDD_OPEN_FILES): the old and the new file's paths,
// typed or picked in the system's open-file dialog.

#include <windows.h>

#include <string>

namespace mirvo {

struct OpenFilesDialog {
  HWND owner = nullptr; // the main window
  HWND hwnd = nullptr;
  std::wstring oldPath; // in: the current old path; out: the "Old File:" text
  std::wstring newPath; // in: the current new path; out: the "New File:" text
};

// Both paths are read back on IDOK and on IDCANCEL; "Compare" is enabled only while both
// edits hold text.
INT_PTR CALLBACK OpenFilesDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Shows the system's open-file dialog ("All" *.*, "Text" *.TXT; the file need not exist,
// its folder must). Gives IDOK with target set to the chosen full path, or IDCANCEL with
// target unchanged when the user cancels or the dialog fails.
int ChooseFile(HWND owner, std::wstring& target);
// The folder part of a path ("C:\\work" of "C:\\work\\a.txt"); empty when it names none.
std::wstring FolderOf(const std::wstring& path);

} // namespace mirvo
