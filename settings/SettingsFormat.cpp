#include "settings/SettingsFormat.h"

#include "settings/LeadingInteger.h"

#include <array>
#include <vector>

namespace mirvo {
namespace {

void AppendColorLine(std::string& out, Color color) {
  out += std::to_string(color & 0xFF);
  out += ' ';
  out += std::to_string((color >> 8) & 0xFF);
  out += ' ';
  out += std::to_string((color >> 16) & 0xFF);
  out += "\r\n";
}

} // namespace

std::optional<Color> ParseColor(std::u16string_view line) {
  std::array<std::uint32_t, 3> components{};
  std::size_t position = 0;
  // Each read goes on where the last one stopped: in "0 0 255" position moves to 1, 3 and 7, and
  // the result is 255 * 65536, or 0xFF0000. "0,0,255" is refused, as the second read meets the
  // comma instead of a digit.
  for (std::uint32_t& component : components) {
    std::optional<std::int32_t> value = ReadStreamInteger(line, position);
    if (!value || *value < 0 || *value > 0xFF)
      return std::nullopt;
    component = static_cast<std::uint32_t>(*value);
  }
  return components[0] + 256 * components[1] + 65536 * components[2];
}

// The words of line 7: UTF-8, and UTF-8 when the whole file is well-formed; one byte per
// character, the default, which the line needs only before the moved lines' words.
constexpr std::u16string_view EncodingWords[] = {u"utf-8", u"auto"};
constexpr std::u16string_view DefaultEncodingWord = u"latin1";
constexpr std::u16string_view MovedWord = u"moved";

// "#rrggbb" as a colour; none for anything else.
std::optional<Color> ParseHexColor(std::u16string_view word) {
  // The digits a to f count only in lower case, so "#FF0000" gives none.
  if (word.size() != 7 || word[0] != u'#')
    return std::nullopt;
  // Red is read first and ends up in the high byte, so the return swaps red and blue: "#008040" is
  // 0x008040 after the loop and 0x408000 as the result.
  Color rgb = 0;
  for (const char16_t c : word.substr(1)) {
    int digit = 0;
    if (c >= u'0' && c <= u'9')
      digit = c - u'0';
    else if (c >= u'a' && c <= u'f')
      digit = c - u'a' + 10;
    else
      return std::nullopt;
    rgb = rgb * 16 + static_cast<Color>(digit);
  }
  // Kept as 0x00BBGGRR.
  return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
}

// Starts from the low byte, which is red, so 0x408000 becomes "#008040", in the lower case that
// ParseHexColor requires.
void AppendHexColor(std::string& out, Color color) {
  constexpr char digits[] = "0123456789abcdef";
  out += '#';
  for (const unsigned component : {color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF}) {
    out += digits[component >> 4];
    out += digits[component & 0xF];
  }
}

// The words of line, split at each space.
std::vector<std::u16string_view> Words(std::u16string_view line) {
  // There is at least one word, so callers may use words[0]: an empty line gives one empty word.
  // Two spaces in a row, or one at the end, give an empty word too. The words are views into
  // line's text and last no longer than it.
  std::vector<std::u16string_view> words;
  for (std::size_t start = 0;;) {
    const std::size_t space = line.find(u' ', start);
    words.push_back(line.substr(start, space == line.npos ? line.npos : space - start));
    if (space == line.npos)
      return words;
    start = space + 1;
  }
}

// Takes line 7: false when its first word is no encoding (nothing is taken then);
// movedUnderstood says whether the words after the encoding were all understood (when not,
// none of them is taken).
bool TakeSeventhLine(std::u16string_view line, Settings& settings, bool& movedUnderstood) {
  // "latin1" and an empty line leave the encoding untouched, so the caller must have set the
  // default before. An empty first word counts only when it is alone: " moved" is refused.
  const std::vector<std::u16string_view> words = Words(line);
  if (words[0] == EncodingWords[0])
    settings.encoding = TextEncoding::Utf8;
  else if (words[0] == EncodingWords[1])
    settings.encoding = TextEncoding::Auto;
  else if (words[0] != DefaultEncodingWord && !(words.size() == 1 && words[0].empty()))
    return false;
  movedUnderstood = true;
  std::vector<Color> colors;
  for (std::size_t i = 1; i < words.size(); ++i) {
    // "moved" is understood only directly after the encoding; behind the colours it spoils the
    // whole group, as does an empty word from a trailing space.
    if (words[i] == MovedWord && i == 1) {
      settings.showMovedLines = true;
    } else if (const std::optional<Color> color = ParseHexColor(words[i])) {
      colors.push_back(*color);
    } else {
      movedUnderstood = false;
    }
  }
  // The colours come as a pair or not at all; one or three of them are not understood.
  if (colors.size() == 2) {
    settings.movedOutColor = colors[0];
    settings.movedInColor = colors[1];
  } else if (!colors.empty()) {
    movedUnderstood = false;
  }
  if (!movedUnderstood) { // all or nothing of the moved lines' words
    const Settings defaults;
    settings.showMovedLines = defaults.showMovedLines;
    settings.movedOutColor = defaults.movedOutColor;
    settings.movedInColor = defaults.movedInColor;
  }
  return true;
}

std::optional<SettingsProblem> TakeSettings(const SettingsLines& file, Settings& settings) {
  if (file.LongLine() != 0)
    return SettingsProblem{SettingsProblem::Kind::LongLine, file.LongLine()};
  const std::vector<std::u16string>& lines = file.Lines();
  std::optional<SettingsProblem> problem;
  // Keeps the first problem only. The checks below run in line order, so that is the one with the
  // lowest line number.
  auto note = [&problem](SettingsProblem::Kind kind, std::size_t line) {
    if (!problem)
      problem = SettingsProblem{kind, line};
  };

  const Settings defaults;

  settings.fontFace = lines.empty() ? std::u16string() : lines[0];
  // A missing line gives 0, which is out of range and so leads to the default size, but is not
  // noted as a problem.
  const std::int32_t size = lines.size() > 1 ? ParseLeadingInteger(lines[1]) : 0;
  const bool sizeInRange = size >= MinimumFontSize && size <= MaximumFontSize;
  settings.fontSize = sizeInRange ? size : defaults.fontSize;
  if (lines.size() > 1 && !sizeInRange)
    note(SettingsProblem::Kind::NotASize, 2);

  Color Settings::*const colorFields[] = {&Settings::unchangedColor, &Settings::addedColor,
                                          &Settings::deletedColor, &Settings::backgroundColor};
  for (std::size_t i = 0; i < std::size(colorFields) && 2 + i < lines.size(); ++i) {
    const std::optional<Color> color = ParseColor(lines[2 + i]);
    settings.*colorFields[i] = color.value_or(defaults.*colorFields[i]);
    if (!color)
      note(SettingsProblem::Kind::NotAColour, 3 + i);
  }

  settings.encoding = defaults.encoding;
  settings.showMovedLines = defaults.showMovedLines;
  settings.movedOutColor = defaults.movedOutColor;
  settings.movedInColor = defaults.movedInColor;
  bool movedUnderstood = true;
  if (lines.size() > 6 && !TakeSeventhLine(lines[6], settings, movedUnderstood)) {
    settings.encoding = defaults.encoding;
    note(SettingsProblem::Kind::NotAnEncoding, 7);
  } else if (!movedUnderstood) {
    note(SettingsProblem::Kind::NotMovedLines, 7);
  }
  return problem;
}

std::optional<SettingsProblem> ParseSettings(std::string_view bytes, Settings& settings) {
  SettingsLines lines;
  lines.Add(bytes);
  // Without this a last line that has no line feed would not be among the lines.
  lines.End();
  return TakeSettings(lines, settings);
}

std::optional<std::string> FormatSettings(const Settings& settings) {
  if (settings.fontFace.size() > MaximumFaceNameLength)
    return std::nullopt;
  std::string out;
  for (char16_t c : settings.fontFace) {
    // A line feed would split the name over two lines and 0x1A would end the content. A CR can
    // stay: "A" and CR, written with CR LF after it, reads back as the same two characters.
    if (c > 0xFF || c == u'\n' || c == 0x1A)
      return std::nullopt;
    out += static_cast<char>(c);
  }
  out += "\r\n";
  out += std::to_string(settings.fontSize);
  out += "\r\n";
  for (Color color : {settings.unchangedColor, settings.addedColor, settings.deletedColor,
                      settings.backgroundColor})
    AppendColorLine(out, color);
  const Settings defaults;
  // One changed colour is enough to write both, since the reader takes only a pair.
  const bool colorsGiven = settings.movedOutColor != defaults.movedOutColor ||
                           settings.movedInColor != defaults.movedInColor;
  if (settings.encoding == TextEncoding::Latin1 && !settings.showMovedLines && !colorsGiven)
    return out;
  // The encoding word is needed even for the default, because the reader takes the first word as
  // the encoding. The longest line this gives, "latin1 moved #800080 #008080", has 28 characters,
  // within the limit of 31.
  const std::u16string_view word = settings.encoding == TextEncoding::Utf8   ? EncodingWords[0]
                                   : settings.encoding == TextEncoding::Auto ? EncodingWords[1]
                                                                             : DefaultEncodingWord;
  out += std::string(word.begin(), word.end());
  if (settings.showMovedLines) {
    out += ' ';
    out += std::string(MovedWord.begin(), MovedWord.end());
  }
  if (colorsGiven) {
    out += ' ';
    AppendHexColor(out, settings.movedOutColor);
    out += ' ';
    AppendHexColor(out, settings.movedInColor);
  }
  out += "\r\n";
  return out;
}

} // namespace mirvo
