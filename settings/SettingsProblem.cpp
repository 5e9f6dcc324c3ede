#include "settings/SettingsProblem.h"

#include "settings/Settings.h"
#include "settings/SettingsLines.h"

#include <string_view>

namespace mirvo {
namespace {

std::u16string Ascii(std::string_view text) { return std::u16string(text.begin(), text.end()); }

// What the line holds, after "Line N, ".
std::u16string_view LineContent(std::size_t line) {
  // These numbers follow the order in which TakeSettings reads the lines, and must change with it.
  switch (line) {
  case 1: return u"the font name";
  case 2: return u"the font size";
  case 3: return u"the Unchanged colour";
  case 4: return u"the Added colour";
  case 5: return u"the Deleted colour";
  case 6: return u"the Background colour";
  case 7: return u"how files without a signature are read";
  }
  return u"";
}

} // namespace

std::u16string DescribeSettingsProblem(const SettingsProblem& problem) {
  std::u16string text = u"Line " + Ascii(std::to_string(problem.line));
  const std::u16string_view content = LineContent(problem.line);
  if (!content.empty())
    text += u", " + std::u16string(content) + u",";
  switch (problem.kind) {
  case SettingsProblem::Kind::LongLine:
    return text + u" is longer than any setting: more than " +
           Ascii(std::to_string(MaximumSettingsLineLength)) + u" characters.";
  case SettingsProblem::Kind::NotASize:
    return text + u" is not a size in points from " + Ascii(std::to_string(MinimumFontSize)) +
           u" to " + Ascii(std::to_string(MaximumFontSize)) + u".";
  case SettingsProblem::Kind::NotAColour:
    return text + u" is not three numbers from 0 to 255 (red, green and blue) such as "
                  u"\"0 0 255\".";
  case SettingsProblem::Kind::NotAnEncoding: return text + u" is neither \"utf-8\" nor \"auto\".";
  case SettingsProblem::Kind::NotMovedLines:
    return text + u" has after the encoding neither \"moved\" nor two colours such as "
                  u"\"#800080 #008080\".";
  }
  // Reached only by a kind that has no case above.
  return text + u" is not understood.";
}

} // namespace mirvo
