#pragma once
// The font every dialog is shown in: the system's current message font.

#include <string>

namespace mirvo {

struct DialogFont {
  std::wstring face = L"MS Shell Dlg";
  int pointSize = 8;
};

// The message font of the non-client metrics, its height turned into points at the
// screen's vertical resolution; "MS Shell Dlg" at 8 points when the metrics cannot be read.
DialogFont GetDialogFont();

// Points of a font height in pixels (negative: the character height) at pixelsPerInch,
// rounded as MulDiv rounds; not clamped.
int PointSizeOfHeight(int height, int pixelsPerInch);

} // namespace mirvo
