#pragma once
// Centring a dialog over the window it belongs to.

#include <windows.h>

namespace mirvo {

// Centres window over centre (its parent or owner when null), kept inside the parent's
// client area for a child window, else inside the work area of the nearest monitor. A
// hidden or minimised centre window counts as none: the dialog is then centred in the work
// area of the monitor nearest to it.
void CenterOverOwner(HWND window, HWND centre);

} // namespace mirvo
