#pragma once
// The screen's pixels per inch, read once per process and shared by every font the program
// creates from a point size (the result font and the Options dialog's sample font).

namespace mirvo {

struct ScreenResolution {
  int pixelsPerInchX = 96;
  int pixelsPerInchY = 96;
};

// Reads LOGPIXELSX and LOGPIXELSY from the screen on the first call; 96 and 96 when the
// screen's device context cannot be had. Later calls return the same values.
const ScreenResolution& GetScreenResolution();

} // namespace mirvo
