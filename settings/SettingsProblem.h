#pragma once
// A line of the settings file that is not taken as it stands, and the words that say why.

#include <cstddef>
#include <string>

namespace mirvo {

struct SettingsProblem {
  enum class Kind {
    LongLine,      // longer than any line of the file (MaximumSettingsLineLength): none is taken
    NotASize,      // line 2: no size from MinimumFontSize to MaximumFontSize
    NotAColour,    // lines 3 to 6: not three numbers from 0 to 255
    NotAnEncoding, // line 7: neither "utf-8" nor "auto", nor empty
    NotMovedLines, // line 7, after the encoding: neither "moved" nor two colours "#rrggbb"
  };
  Kind kind = Kind::LongLine;
  std::size_t line = 0; // from 1
  bool operator==(const SettingsProblem&) const = default;
};

// One sentence: which line and what it should hold, such as "Line 4, the Added colour, is
// not three numbers from 0 to 255 (red, green and blue) such as \"0 0 255\"."
std::u16string DescribeSettingsProblem(const SettingsProblem& problem);

} // namespace mirvo
