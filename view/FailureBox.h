#pragma once
// The one way a failure that reached a window or dialog procedure is shown: the "Error" box,
// owned by that window, after which the window goes on.

#include <windows.h>

namespace mirvo {

// Call inside a catch block: shows the caught exception's text (what() of a standard
// exception, a general text for anything else) in the "Error" box owned by owner.
void ShowFailure(HWND owner) noexcept;

} // namespace mirvo
