/*
 * Names a colour by linear search, stopping before the custom item so that it serves as the
 * fallback.
 */
#include "dialogs/ColorTable.h"

namespace mirvo {

std::u16string_view ColorName(Color color) {
  for (std::size_t i = 0; i < CustomColorItem; ++i) {
    if (ColorTable[i].color == color)
      return ColorTable[i].name;
  }
  return ColorTable[CustomColorItem].name;
}

} // namespace mirvo
