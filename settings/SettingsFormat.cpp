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
  for (std::uint32_t& component : components) {
    std::optional<std::int32_t> value = ReadStreamInteger(line, position);
    if (!value || *value < 0 || *value > 0xFF)
      return std::nullopt;
    component = static_cast<std::uint32_t>(*value);
  }
  return components[0] + 256 * components[1] + 65536 * components[2];
}

// The words of line 7: UTF-8, and UTF-8 when the whole file is well-formed.
constexpr std::u16string_view EncodingWords[] = {u"utf-8", u"auto"};

std::optional<SettingsProblem> TakeSettings(const SettingsLines& file, Settings& settings) {
  if (file.LongLine() != 0)
    return SettingsProblem{SettingsProblem::Kind::LongLine, file.LongLine()};
  const std::vector<std::u16string>& lines = file.Lines();
  std::optional<SettingsProblem> problem;
  auto note = [&problem](SettingsProblem::Kind kind, std::size_t line) {
    if (!problem)
      problem = SettingsProblem{kind, line};
  };

  const Settings defaults;

  settings.fontFace = lines.empty() ? std::u16string() : lines[0];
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
  if (lines.size() > 6 && lines[6] == EncodingWords[0])
    settings.encoding = TextEncoding::Utf8;
  else if (lines.size() > 6 && lines[6] == EncodingWords[1])
    settings.encoding = TextEncoding::Auto;
  else if (lines.size() > 6 && !lines[6].empty())
    note(SettingsProblem::Kind::NotAnEncoding, 7);
  return problem;
}

std::optional<SettingsProblem> ParseSettings(std::string_view bytes, Settings& settings) {
  SettingsLines lines;
  lines.Add(bytes);
  lines.End();
  return TakeSettings(lines, settings);
}

std::optional<std::string> FormatSettings(const Settings& settings) {
  if (settings.fontFace.size() > MaximumFaceNameLength)
    return std::nullopt;
  std::string out;
  for (char16_t c : settings.fontFace) {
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
  if (settings.encoding == TextEncoding::Utf8 || settings.encoding == TextEncoding::Auto) {
    const std::u16string_view word = EncodingWords[settings.encoding == TextEncoding::Utf8 ? 0 : 1];
    out += std::string(word.begin(), word.end());
    out += "\r\n";
  }
  return out;
}

} // namespace mirvo
