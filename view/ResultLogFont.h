#pragma once
// The description of the font the listing is shown in, shared by the result view and the
// Options dialog's sample, so that the sample looks as the listing will.

#include <windows.h>

#include <string>

namespace mirvo {

// A fixed-pitch, normal-weight ANSI font of faceName (cut to the 31 characters LOGFONTW
// holds) at pointSize on the screen (GetScreenResolution).
LOGFONTW ResultLogFont(const std::wstring& faceName, int pointSize);

} // namespace mirvo
