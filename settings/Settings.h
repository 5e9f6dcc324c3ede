#pragma once
// The six appearance settings of the result view and how files without a signature are read,
// with their built-in defaults and the range of the size.

#include "settings/Color.h"
#include "text/DecodeText.h"

#include <cstdint>
#include <string>

namespace mirvo {

// The sizes a rich edit control shows characters in, in points (EM_SETFONTSIZE keeps sizes
// from 1 to 1638).
inline constexpr std::int32_t MinimumFontSize = 1;
inline constexpr std::int32_t MaximumFontSize = 1638;

struct Settings {
  std::u16string fontFace = u"Courier New";
  std::int32_t fontSize = 11; // points
  Color unchangedColor = 0x00808080; // grey
  Color addedColor = 0x00FF0000;     // blue
  Color deletedColor = 0x000000FF;   // red
  Color backgroundColor = 0x00FFFFFF; // white
  TextEncoding encoding = TextEncoding::Latin1; // of files without a signature
};

} // namespace mirvo
