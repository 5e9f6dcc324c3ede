#pragma once
// The six appearance settings of the result view, how files without a signature are read, and
// whether the listing shows moves and in which two colours, with their built-in defaults and
// the range of the size.

#include "settings/Color.h"
#include "settings/DefaultPalette.h"
#include "text/DecodeText.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace mirvo {

// The sizes a rich edit control shows characters in, in points (EM_SETFONTSIZE keeps sizes
// from 1 to 1638).
inline constexpr std::int32_t MinimumFontSize = 1;
inline constexpr std::int32_t MaximumFontSize = 1638;

// The longest face name a font has: LOGFONTW's 32 characters less the final NUL.
inline constexpr std::size_t MaximumFaceNameLength = 31;

struct Settings {
  std::u16string fontFace = std::u16string(DefaultFontFace);
  std::int32_t fontSize = DefaultFontSize; // points
  Color unchangedColor = DefaultPalette.unchangedColor;
  Color addedColor = DefaultPalette.addedColor;
  Color deletedColor = DefaultPalette.deletedColor;
  Color backgroundColor = DefaultPalette.backgroundColor;
  Color movedOutColor = DefaultPalette.movedOutColor;
  Color movedInColor = DefaultPalette.movedInColor;
  TextEncoding encoding = TextEncoding::Latin1; // of files without a signature
  bool showMovedLines = false;                  // the listing shows moved blocks as moves
};

} // namespace mirvo
