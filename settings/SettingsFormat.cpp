#include "settings/SettingsFormat.h"

#include "settings/LeadingInteger.h"
#include "text/TextMode.h"

#include <array>
#include <vector>

namespace mirvo {
namespace {

// The lines a line-by-line reader gets: a final line feed does not start another line.
std::vector<std::u16string> SplitLines(std::string_view content) {
  std::vector<std::u16string> lines;
  std::size_t start = 0;
  while (start < content.size()) {
    std::size_t end = content.find('\n', start);
    if (end == std::string_view::npos)
      end = content.size();
    std::u16string& line = lines.emplace_back();
    line.reserve(end - start);
    for (std::size_t i = start; i < end; ++i)
      line.push_back(static_cast<unsigned char>(content[i])); // ISO 8859-1
    start = end + 1;
  }
  return lines;
}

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

void ParseSettings(std::string bytes, Settings& settings) {
  std::vector<std::u16string> lines = SplitLines(ApplyTextMode(bytes));

  const Settings defaults;

  settings.fontFace = lines.empty() ? std::u16string() : lines[0];
  const std::int32_t size = lines.size() > 1 ? ParseLeadingInteger(lines[1]) : 0;
  settings.fontSize = size >= MinimumFontSize && size <= MaximumFontSize ? size : defaults.fontSize;

  Color Settings::*const colorFields[] = {&Settings::unchangedColor, &Settings::addedColor,
                                          &Settings::deletedColor, &Settings::backgroundColor};
  for (std::size_t i = 0; i < std::size(colorFields) && 2 + i < lines.size(); ++i)
    settings.*colorFields[i] = ParseColor(lines[2 + i]).value_or(defaults.*colorFields[i]);

  settings.encoding = defaults.encoding;
  if (lines.size() > 6 && lines[6] == EncodingWords[0])
    settings.encoding = TextEncoding::Utf8;
  else if (lines.size() > 6 && lines[6] == EncodingWords[1])
    settings.encoding = TextEncoding::Auto;
}

std::optional<std::string> FormatSettings(const Settings& settings) {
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
