#pragma once
// The colours the Options dialog's colour combos offer, in item order, with the program's
// own names for them.

#include "settings/Color.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace mirvo {

struct NamedColor {
  std::u16string_view name;
  Color color; // 0x00BBGGRR
};

// Sixteen named colours and, last, "Custom", whose colour is only where a combo starts:
// each combo keeps its own custom colour in the data of that item.
inline constexpr std::array<NamedColor, 17> ColorTable = {{
    {u"White", 0xFFFFFF},
    {u"Aqua", 0xFFFF00},
    {u"Pink", 0xFF00FF},
    {u"Blue", 0xFF0000},
    {u"Yellow", 0x00FFFF},
    {u"Lime", 0x00FF00},
    {u"Red", 0x0000FF},
    {u"Silver", 0xC0C0C0},
    {u"Gray", 0x808080},
    {u"Emerald", 0x808000},
    {u"Purple", 0x800080},
    {u"Navy blue", 0x800000},
    {u"Olive", 0x008080},
    {u"Green", 0x008000},
    {u"Brown", 0x000080},
    {u"Black", 0x000000},
    {u"Custom", 0x688C25},
}};

inline constexpr std::size_t CustomColorItem = ColorTable.size() - 1;

// The name of the first of the sixteen named colours equal to color; "Custom" for any other
// colour, the custom item's starting colour included.
std::u16string_view ColorName(Color color);

} // namespace mirvo
