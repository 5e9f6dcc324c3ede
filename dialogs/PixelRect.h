#pragma once
// Rectangles and points in pixels, as Win32's RECT and POINT hold them, for the geometry
// that is worked out apart from the windows it is applied to.

namespace mirvo {

struct PixelRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

struct PixelPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

} // namespace mirvo
