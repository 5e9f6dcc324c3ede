/*
 * Divides an item between swatch and name: at (0, 0), 100 wide and 16 high with text 12 high, the
 * swatch spans (2, 2) to (25, 14) and the name starts at (27, 2).
 */
#include "dialogs/ColorItemLayout.h"

namespace mirvo {

ColorItemLayout LayOutColorItem(const PixelRect& item, int textHeight) {
  const int quarter = (item.right - item.left) / 4;
  ColorItemLayout layout;
  layout.text = {item.left + quarter + 2, item.top + (item.bottom - item.top - textHeight) / 2};
  layout.swatch = {item.left + 2, item.top + 2, item.left + quarter, item.bottom - 2};
  return layout;
}

} // namespace mirvo
