#pragma once
// The built-in look of the listing: the colours and the font the window starts with, which the
// console's ANSI format and the HTML page take as their own. Colours as Win32 keeps them,
// 0x00BBGGRR.

#include "settings/Color.h"

#include <cstdint>
#include <string_view>

namespace mirvo {

struct Palette {
  Color addedColor = 0;
  Color deletedColor = 0;
  Color unchangedColor = 0;
  Color backgroundColor = 0;
  Color movedOutColor = 0; // a deleted line that moved elsewhere
  Color movedInColor = 0;  // an added line that came from elsewhere
};

inline constexpr Palette DefaultPalette = {
    .addedColor = 0x00FF0000,      // blue
    .deletedColor = 0x000000FF,    // red
    .unchangedColor = 0x00808080,  // grey
    .backgroundColor = 0x00FFFFFF, // white
    .movedOutColor = 0x00800080,   // purple
    .movedInColor = 0x00808000,    // teal
};

inline constexpr std::u16string_view DefaultFontFace = u"Courier New";
inline constexpr std::int32_t DefaultFontSize = 11; // points

constexpr std::uint8_t RedOf(Color color) { return static_cast<std::uint8_t>(color & 0xFF); }
constexpr std::uint8_t GreenOf(Color color) {
  return static_cast<std::uint8_t>((color >> 8) & 0xFF);
}
constexpr std::uint8_t BlueOf(Color color) {
  return static_cast<std::uint8_t>((color >> 16) & 0xFF);
}

} // namespace mirvo
