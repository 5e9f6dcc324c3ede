#pragma once
// Where an item of a colour combo draws its swatch and its name.

#include "dialogs/PixelRect.h"

namespace mirvo {

struct ColorItemLayout {
  PixelRect swatch; // the left quarter of the item, inside a 2-pixel margin
  PixelPoint text;  // origin of the name, 2 pixels right of that quarter, centred vertically
};

// For an item rectangle and the height of the item font's text (the extent of "I"); the
// divisions truncate toward zero.
ColorItemLayout LayOutColorItem(const PixelRect& item, int textHeight);

} // namespace mirvo
