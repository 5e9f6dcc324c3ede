#pragma once
// The dialog whose keyboard messages the message loop hands to IsDialogMessageW.

#include <windows.h>

namespace mirvo {

// Set by a dialog procedure when its dialog is activated, cleared when it is deactivated;
// read only by the message loop.
extern HWND activeDialog;

} // namespace mirvo
