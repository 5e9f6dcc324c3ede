#pragma once
// The Find dialog (template IDD_FIND): a modeless, always-on-top tool window, created once
// and then only shown and hidden. Its record is held by the main window for the whole run.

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

// findText follows every edit of the search box; the options are taken, and the listener
// called, only by "Find Next". Escape and the close box hide the dialog.
INT_PTR CALLBACK FindDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Puts text (or, when it is empty, the previous search text) into the search box, selects
// it whole and focuses it. A non-empty text becomes the search text.
void PresetFindText(const std::wstring& text, FindDialog& find);

} // namespace mirvo
