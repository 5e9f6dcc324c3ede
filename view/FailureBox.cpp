#include "view/FailureBox.h"

#include "text/MessageBoxText.h"
#include "view/MessageBoxes.h"

#include <exception>

namespace mirvo {

void ShowFailure(HWND owner) noexcept {
  try {
    try {
      throw;
    } catch (const std::exception& failure) {
      // The program's failures say why in UTF-8 (a system message, a path).
      ShowMessageBox(owner, MessageBoxText(failure.what()), L"Error", MB_OK | MB_ICONWARNING);
    } catch (...) {
      ShowMessageBox(owner, L"An unexpected failure occurred.", L"Error", MB_OK | MB_ICONWARNING);
    }
  } catch (...) {
    // The box itself failed (no memory for its text): there is nothing left to tell with.
  }
}

} // namespace mirvo
