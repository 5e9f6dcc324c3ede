#pragma once
// The About dialog (template IDD_ABOUT): the program's icon and name, and "OK".

#include <windows.h>

namespace mirvo {

struct AboutDialog {
  HWND owner = nullptr; // the main window
  HWND hwnd = nullptr;
};

INT_PTR CALLBACK AboutDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace mirvo
