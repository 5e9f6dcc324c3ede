/*
 * Reads the desktop's device context inside a static's initializer, so even concurrent first calls
 * run the lambda just once.
 */
#include "view/ScreenResolution.h"

#include <windows.h>

namespace mirvo {

const ScreenResolution& GetScreenResolution() {
  static const ScreenResolution resolution = [] {
    ScreenResolution read;
    if (HDC screen = GetDC(nullptr)) {
      read.pixelsPerInchX = GetDeviceCaps(screen, LOGPIXELSX);
      read.pixelsPerInchY = GetDeviceCaps(screen, LOGPIXELSY);
      ReleaseDC(nullptr, screen);
    }
    return read;
  }();
  return resolution;
}

} // namespace mirvo
