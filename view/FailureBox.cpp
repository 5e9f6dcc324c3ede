#include "view/FailureBox.h"

#include "view/MessageBoxes.h"

#include <exception>

namespace mirvo {

void ShowFailure(HWND owner) noexcept {
  try {
    try {
      throw;
    } catch (const std::exception& failure) {
      ShowMessageBoxA(owner, failure.what(), "Error", MB_OK | MB_ICONWARNING);
    } catch (...) {
      ShowMessageBoxA(owner, "An unexpected failure occurred.", "Error", MB_OK | MB_ICONWARNING);
    }
  } catch (...) {
    // The box itself failed (no memory for its text): there is nothing left to tell with.
  }
}

} // namespace mirvo
