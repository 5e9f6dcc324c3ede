#pragma once
// The About dialog (template IDD_ABOUT): the program's icon and name, its version and
// copyright line as the executable's version resource holds them, and "OK".

#include <windows.h>

#include <string>

namespace mirvo {

struct AboutDialog {
  HWND owner = nullptr; // the main window
  HWND hwnd = nullptr;
};

INT_PTR CALLBACK AboutDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The path of the running program's executable (GetModuleFileNameW), of any length.
std::wstring ProgramFilePath();

// One string of the version resource of the file at path, such as L"ProductVersion" or
// L"LegalCopyright", in the resource's first language and code page; empty when the file
// has no version resource or the resource no such string.
std::wstring VersionResourceString(const std::wstring& path, const wchar_t* name);

} // namespace mirvo
