/*
 * Reads the system's message font and converts its pixel height to points, returning the defaults
 * of DialogFont on either failure.
 */
#include "dialogs/DialogFont.h"

#include <windows.h>

#include <cstddef>

namespace mirvo {

// A character height is negative, hence the sign change: -12 at 96 pixels per inch gives 9 points.
int PointSizeOfHeight(int height, int pixelsPerInch) { return -MulDiv(height, 72, pixelsPerInch); }

DialogFont GetDialogFont() {
  DialogFont font;
  OSVERSIONINFOW version = {};
  version.dwOSVersionInfoSize = sizeof version;
  GetVersionExW(&version);

  // Before Windows Vista the structure ends before iPaddedBorderWidth.
  NONCLIENTMETRICSW metrics = {};
  // The system tells structure versions apart by cbSize, and the call fails for a size it does not
  // know.
  metrics.cbSize = version.dwMajorVersion < 6
                       ? static_cast<UINT>(offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth))
                       : static_cast<UINT>(sizeof metrics);
  if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
    return font;

  HDC screen = GetDC(nullptr);
  const int pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  if (pixelsPerInch <= 0) // no screen context: MulDiv would divide by zero
    return font;
  font.pointSize = PointSizeOfHeight(metrics.lfMessageFont.lfHeight, pixelsPerInch);
  font.face = metrics.lfMessageFont.lfFaceName;
  return font;
}

} // namespace mirvo
