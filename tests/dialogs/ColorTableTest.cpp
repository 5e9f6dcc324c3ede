/*
 * Checks the names given to colours and the layout of one item in a colour list, with fixed
 * colours, the entries of ColorTable itself and worked rectangles.
 */
#include "dialogs/ColorItemLayout.h"
#include "dialogs/ColorTable.h"

#include <gtest/gtest.h>

namespace mirvo {
namespace {

std::string Narrow(std::u16string_view text) { return std::string(text.begin(), text.end()); }

TEST(ColorName, NamesTheSixteenColoursAndCallsTheRestCustom) {
  struct Case {
    Color color;
    const char* name;
  };
  // Blue is the high byte of the three and red the low one, so 0xFF0000 is blue. 0x01FF0000 is
  // Custom because the fourth byte counts in the match too.
  const Case cases[] = {
      {0xFF0000, "Blue"},      {0x0000FF, "Red"},    {0x808080, "Gray"},   {0xFFFFFF, "White"},
      {0x808000, "Emerald"},   {0x008080, "Olive"},  {0x000080, "Brown"},  {0x000000, "Black"},
      {0x800000, "Navy blue"}, {0x688C25, "Custom"}, {0x123456, "Custom"}, {0x01FF0000, "Custom"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Narrow(ColorName(c.color)), c.name) << std::hex << c.color;
}

TEST(ColorName, EveryNamedItemIsFoundUnderItsOwnName) {
  // Two entries with the same colour but different names would fail here, as the lookup goes by
  // colour alone.
  for (std::size_t i = 0; i < CustomColorItem; ++i)
    EXPECT_EQ(ColorName(ColorTable[i].color), ColorTable[i].name) << i;
  EXPECT_EQ(Narrow(ColorTable[CustomColorItem].name), "Custom");
}

TEST(LayOutColorItem, SwatchInTheLeftQuarterNameBesideIt) {
  struct Case {
    PixelRect item;
    int textHeight;
    PixelRect swatch;
    PixelPoint text;
  };
  // First row: a quarter of the width 120 ends the swatch at 30, with an inset of 2 on its other
  // sides. The name starts 2 further on, at 32, and (16 - 13) / 2 = 1 centres it vertically.
  const Case cases[] = {
      {{0, 0, 120, 16}, 13, {2, 2, 30, 14}, {32, 1}},
      {{3, 0, 123, 16}, 13, {5, 2, 33, 14}, {35, 1}},
      {{0, 32, 121, 50}, 13, {2, 34, 30, 48}, {32, 34}},
      {{-10, 0, 5, 10}, 20, {-8, 2, -7, 8}, {-5, -5}}, // (10 - 20) / 2 truncates to -5
  };
  for (const Case& c : cases) {
    ColorItemLayout layout = LayOutColorItem(c.item, c.textHeight);
    EXPECT_EQ(layout.swatch, c.swatch) << c.item.left << "," << c.item.right;
    EXPECT_EQ(layout.text, c.text) << c.item.left << "," << c.item.right;
  }
}

} // namespace
} // namespace mirvo
