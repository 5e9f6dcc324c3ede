/*
 * Fetches a control's text in two steps, its length first and then the characters.
 */
#include "dialogs/ReadItemText.h"

namespace mirvo {

void ReadItemText(HWND dialog, int controlId, std::wstring& target) {
  HWND control = GetDlgItem(dialog, controlId);
  if (control == nullptr) {
    target.clear();
    return;
  }
  const int length = GetWindowTextLengthW(control);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const int read = GetWindowTextW(control, text.data(), length + 1);
  // The length asked for can exceed the text copied; cutting to read also drops the terminator's
  // slot.
  text.resize(static_cast<std::size_t>(read > 0 ? read : 0));
  target = std::move(text);
}

} // namespace mirvo
