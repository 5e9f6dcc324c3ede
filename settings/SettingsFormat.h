#pragma once
// The text of "mirvoconfig.txt": six lines, one byte per character (ISO 8859-1).
//
//   1  the face name, verbatim
//   2  the size in points, a decimal integer
//   3  the Unchanged colour  } each as red, green and blue in decimal,
//   4  the Added colour      } separated by one space
//   5  the Deleted colour    }
//   6  the Background colour }
//   7  how files without a signature are read: "utf-8" or "auto" ("latin1", the default, is
//      what an empty line or none gives too); then, each after one space, "moved" when the
//      listing shows moved lines, and the MovedOut and MovedIn colours as "#rrggbb #rrggbb"
//      when either is not the default: "auto", "latin1 moved", "utf-8 #800080 #008080".
//      Written only when one of them is not the default, so that such a file is the six lines
//      it always was, and a reader of six lines ignores the seventh
//
// No line is longer than MaximumSettingsLineLength (31) characters, the face name's longest.
// Lines end in CR LF when written; CR LF and a lone LF both end a line when read.

#include "settings/Settings.h"
#include "settings/SettingsLines.h"
#include "settings/SettingsProblem.h"

#include <optional>
#include <string>
#include <string_view>

namespace mirvo {

// Three integers read as a formatted stream reads them (white space between them, an
// optional sign each) as red, green and blue; whatever follows the third is ignored. Null
// when the line does not start with three readable integers or one of them is outside 0 to
// 255, which no colour the dialogs give is written as.
std::optional<Color> ParseColor(std::u16string_view line);

// Takes the values of the file's lines into settings, which holds the values in effect
// before. Nothing is taken when a line is longer than any the file has (lines.LongLine()).
// Line 1 is always taken, so an empty file gives an empty face name. Line 2 is read by _wtoi
// rules; a size outside MinimumFontSize to MaximumFontSize, which a missing or unreadable
// line gives as 0, is replaced by the default size. A colour line that ParseColor refuses
// gives that colour's default; one missing at the end of the file keeps the colour held
// before. Line 7 gives the encoding, whether moved lines are shown and their colours; without
// it the defaults; with another first word the default encoding and nothing more is taken
// from it; with another word after the encoding the defaults of what follows. Lines after
// line 7 are not read. The result is the first line not taken as it stands: the long line, a
// size line present but out of range, a colour line refused, another word on line 7.
std::optional<SettingsProblem> TakeSettings(const SettingsLines& lines, Settings& settings);

// TakeSettings of the lines of a whole file's bytes.
std::optional<SettingsProblem> ParseSettings(std::string_view bytes, Settings& settings);

// The file's bytes for settings, or null when the face name cannot be stored: it is longer
// than MaximumFaceNameLength, or holds a character above U+00FF, a line feed, or the byte
// 0x1A that would end the file early.
std::optional<std::string> FormatSettings(const Settings& settings);

} // namespace mirvo
