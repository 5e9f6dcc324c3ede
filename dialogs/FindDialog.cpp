/*
 * Runs a search dialog that is hidden rather than destroyed, so its controls and record keep their
 * contents between uses. Messages pass through the shared DialogProcedure, which binds the record
 * and calls OnCommand; that copies the controls into the record and then notifies the listener, if
 * there is one. PresetFindText works from outside and needs the dialog to exist already.
 */
#include "dialogs/FindDialog.h"

#include "dialogs/DialogProcedure.h"
#include "dialogs/ReadItemText.h"
#include "resources/ResourceIds.h"

namespace mirvo {
namespace {

struct FindHandlers : NoOtherMessages {
  using Record = FindDialog;

  // Sets neither text nor focus; PresetFindText does both.
  static void Initialize(FindDialog&) {}

  static bool IsChecked(const FindDialog& find, int checkBoxId) {
    return SendDlgItemMessageW(find.hwnd, checkBoxId, BM_GETCHECK, 0, 0) == BST_CHECKED;
  }

  static void OnCommand(FindDialog& find, int controlId, int notification) {
    switch (controlId) {
    case IDOK: // "Find Next" or Enter; the dialog stays open
      find.matchCase = IsChecked(find, IDC_MATCH_CASE);
      find.wholeWord = IsChecked(find, IDC_MATCH_WHOLE_WORD);
      find.searchUp = false;
      ReadItemText(find.hwnd, IDC_FIND_TEXT, find.findText);
      if (find.listener != nullptr)
        find.listener->OnFindNext(find.findText, find.matchCase, find.wholeWord, find.searchUp);
      break;
    case IDCANCEL: // Escape or the close box
      // The window handle stays valid, so the dialog can be shown again without being created
      // anew.
      ShowWindow(find.hwnd, SW_HIDE);
      if (find.listener != nullptr)
        find.listener->OnFindHidden();
      break;
    case IDC_FIND_TEXT:
      if (notification == EN_CHANGE) {
        ReadItemText(find.hwnd, IDC_FIND_TEXT, find.findText);
        // Disabling the button for an empty box keeps a click from starting a search for nothing.
        EnableWindow(GetDlgItem(find.hwnd, IDOK), !find.findText.empty());
      }
      break;
    default: break;
    }
  }
};

} // namespace

INT_PTR CALLBACK FindDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return DialogProcedure<FindHandlers>(dialog, message, wParam, lParam);
}

void PresetFindText(const std::wstring& text, FindDialog& find) {
  if (!text.empty())
    find.findText = text;
  // Sends EN_CHANGE, which sets the state of "Find Next".
  SetDlgItemTextW(find.hwnd, IDC_FIND_TEXT, find.findText.c_str());
  HWND edit = GetDlgItem(find.hwnd, IDC_FIND_TEXT);
  // From 0 to -1 selects the whole text, so typing replaces it.
  SendMessageW(edit, EM_SETSEL, 0, -1);
  SetFocus(edit);
}

} // namespace mirvo
