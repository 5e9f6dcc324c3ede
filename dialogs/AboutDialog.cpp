#include "dialogs/AboutDialog.h"

#include "dialogs/DialogProcedure.h"

namespace mirvo {
namespace {

struct AboutHandlers : NoOtherMessages {
  using Record = AboutDialog;

  static void Initialize(AboutDialog& about) { SetFocus(about.hwnd); }

  // OK, Enter, Escape and the close box.
  static void OnCommand(AboutDialog& about, int controlId, int) {
    if (controlId == IDOK || controlId == IDCANCEL)
      EndDialog(about.hwnd, controlId);
  }
};

} // namespace

INT_PTR CALLBACK AboutDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return DialogProcedure<AboutHandlers>(dialog, message, wParam, lParam);
}

} // namespace mirvo
