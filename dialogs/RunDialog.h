#pragma once
// Creating a dialog from one of the executable's templates, in the system's message font,
// with the caller's record as the creation parameter.

#include <windows.h>

namespace mirvo {

// Runs the dialog modally. Gives the value passed to EndDialog; 0 when the template cannot
// be found or loaded (the thread's last error as the failing call left it); -1 when the
// dialog cannot be created.
INT_PTR RunModal(int templateId, DLGPROC procedure, HWND owner, void* record);

// Creates the dialog modeless; null when the template is missing or creation fails.
HWND CreateModeless(int templateId, DLGPROC procedure, HWND owner, void* record);

} // namespace mirvo
