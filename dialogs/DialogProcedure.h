#pragma once
// The procedure skeleton every dialog shares: it records the active dialog, binds the
// caller's record at WM_INITDIALOG, centres the dialog, and hands commands to the dialog's
// own handler.

#include "dialogs/ActiveDialog.h"
#include "dialogs/CenterOverOwner.h"
#include "view/FailureBox.h"

#include <windows.h>

namespace mirvo {

// Handlers provides:
//   using Record = ...;  a record that begins with HWND owner and HWND hwnd;
//   static void Initialize(Record&);  the dialog's own initialisation, which sets the focus;
//   static void OnCommand(Record&, int controlId, int notification);
//   static INT_PTR OnMessage(Record&, UINT, WPARAM, LPARAM);  any other message: FALSE
//       unless handled.
//
// The record lives in the pointer-sized user data slot (GWLP_USERDATA): the 32-bit
// GWL_USERDATA would cut the pointer in half on x64. No exception leaves the procedure: one
// that reaches it is shown in the "Error" box and the dialog goes on. At WM_NCDESTROY the
// record lets go of the dialog.
template <class Handlers>
INT_PTR CALLBACK DialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  using Record = typename Handlers::Record;
  try {
    if (message == WM_ACTIVATE) {
      activeDialog = wParam != 0 ? dialog : nullptr;
      return FALSE;
    }
    if (message == WM_INITDIALOG) {
      auto* record = reinterpret_cast<Record*>(lParam);
      if (record == nullptr)
        return FALSE;
      SetWindowLongPtrW(dialog, GWLP_USERDATA, lParam);
      record->hwnd = dialog;
      CenterOverOwner(dialog, record->owner);
      Handlers::Initialize(*record);
      return FALSE;
    }
    auto* record = reinterpret_cast<Record*>(GetWindowLongPtrW(dialog, GWLP_USERDATA));
    if (record == nullptr)
      return FALSE;
    if (message == WM_NCDESTROY) {
      SetWindowLongPtrW(dialog, GWLP_USERDATA, 0);
      record->hwnd = nullptr;
      return FALSE;
    }
    if (message == WM_COMMAND) {
      Handlers::OnCommand(*record, LOWORD(wParam), HIWORD(wParam));
      return TRUE;
    }
    return Handlers::OnMessage(*record, message, wParam, lParam);
  } catch (...) {
    ShowFailure(dialog);
    return FALSE;
  }
}

// For dialogs that handle no message beyond WM_INITDIALOG and WM_COMMAND.
struct NoOtherMessages {
  template <class Record>
  static INT_PTR OnMessage(Record&, UINT, WPARAM, LPARAM) {
    return FALSE;
  }
};

} // namespace mirvo
