#pragma once
// The Find dialog's record, held by the main window for the whole run.

#include "view/IFindNextEvent.h"

#include <windows.h>

#include <string>

namespace mirvo {

struct FindDialog {
  HWND owner = nullptr; // stays null: the dialog is unowned
  HWND hwnd = nullptr;  // null until first opened
  IFindNextEvent* listener = nullptr;
  std::wstring findText;
  bool matchCase = false;
  bool wholeWord = false;
  bool searchUp = false; // always false
};

} // namespace mirvo
