#pragma once
// The whole text of a dialog control.

#include <windows.h>

#include <string>

namespace mirvo {

// target becomes the control's window text, or empty when the dialog has no such control.
void ReadItemText(HWND dialog, int controlId, std::wstring& target);

} // namespace mirvo
