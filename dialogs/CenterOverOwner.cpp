/*
 * Collects three rectangles in one coordinate space (the window, what it is centred on and the
 * area it must stay in), leaves the arithmetic to CenteredPosition and moves the window there. A
 * child is placed in its parent's client coordinates, any other window in screen coordinates, as
 * SetWindowPos expects for each.
 */
#include "dialogs/CenterOverOwner.h"

#include "dialogs/CenteredPosition.h"

namespace mirvo {
namespace {

PixelRect ToPixelRect(const RECT& rect) { return {rect.left, rect.top, rect.right, rect.bottom}; }

} // namespace

void CenterOverOwner(HWND window, HWND centre) {
  const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
  const bool child = (style & WS_CHILD) != 0;
  if (centre == nullptr)
    centre = child ? GetParent(window) : GetWindow(window, GW_OWNER);

  RECT windowRect = {};
  GetWindowRect(window, &windowRect);
  RECT area = {};
  RECT centreRect = {};
  if (child) {
    HWND parent = GetParent(window);
    GetClientRect(parent, &area);
    GetClientRect(centre, &centreRect);
    // The 2 makes the call treat the RECT as two corner points, taken from centre's client
    // coordinates to the parent's. When centre is the parent itself, nothing shifts.
    MapWindowPoints(centre, parent, reinterpret_cast<POINT*>(&centreRect), 2);
  } else {
    if (centre != nullptr) {
      const LONG_PTR centreStyle = GetWindowLongPtrW(centre, GWL_STYLE);
      if (!(centreStyle & WS_VISIBLE) || (centreStyle & WS_MINIMIZE))
        centre = nullptr;
    }
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(
        MonitorFromWindow(centre != nullptr ? centre : window, MONITOR_DEFAULTTONEAREST), &monitor);
    area = monitor.rcWork;
    if (centre != nullptr)
      GetWindowRect(centre, &centreRect);
    else
      centreRect = area;
  }
  const PixelPoint position =
      CenteredPosition(ToPixelRect(windowRect), ToPixelRect(centreRect), ToPixelRect(area));
  // SWP_NOSIZE makes the call ignore both -1 sizes.
  SetWindowPos(window, nullptr, position.x, position.y, -1, -1,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace mirvo
