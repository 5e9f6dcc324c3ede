// The settings file (settings/SettingsFormat.h) and the integer readers under it
// (settings/LeadingInteger.h): the input as the bytes of "mirvoconfig.txt", and as the
// values of a settings record.
//
// Properties:
// - ParseSettings takes what SettingsFormat.h says, computed here plainly from the file's
//   lines (text mode: the first 0x1A ends the content, CR LF is LF): nothing when one of the
//   first seven lines is longer than 31 characters; else the face verbatim, a size in range
//   or the default, each colour line ParseColor reads or the colour's default, missing
//   colour lines keeping the colours held before, the encoding the first word of line 7
//   ("utf-8", "auto" or "latin1") or the default, and after it "moved" and two "#rrggbb"
//   colours or, when anything else follows, the defaults of the moved lines' settings; and it
//   names the first line not taken as it stands;
// - what was parsed formats (the face of a file can always be stored), and the formatted
//   bytes parse back to the same settings, from any settings held before, and format to the
//   same bytes again;
// - any record formats unless its face is longer than 31 characters or holds a character
//   above U+00FF, a line feed or 0x1A, and parses back to itself, its size replaced by the default
//   outside the range and its colours as 24-bit values;
// - ParseColor is three ReadStreamInteger reads of 0 to 255; ParseLeadingInteger and
//   ReadStreamInteger read as the C run-time does: C white space, a sign, decimal digits,
//   _wtoi saturating at the ends of the 32-bit range, the stream failing beyond them.

#include "fuzz/FuzzSupport.h"

#include "settings/LeadingInteger.h"
#include "settings/Settings.h"
#include "settings/SettingsFormat.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace mirvo::fuzz {
namespace {

bool SameSettings(const Settings& a, const Settings& b) {
  return a.fontFace == b.fontFace && a.fontSize == b.fontSize &&
         a.unchangedColor == b.unchangedColor && a.addedColor == b.addedColor &&
         a.deletedColor == b.deletedColor && a.backgroundColor == b.backgroundColor &&
         a.encoding == b.encoding && a.showMovedLines == b.showMovedLines &&
         a.movedOutColor == b.movedOutColor && a.movedInColor == b.movedInColor;
}

std::string Describe(const Settings& s) {
  return Shown(s.fontFace) + " " + std::to_string(s.fontSize) + " " +
         std::to_string(s.unchangedColor) + " " + std::to_string(s.addedColor) + " " +
         std::to_string(s.deletedColor) + " " + std::to_string(s.backgroundColor) + " " +
         std::to_string(static_cast<int>(s.encoding)) + (s.showMovedLines ? " moved " : " ") +
         std::to_string(s.movedOutColor) + " " + std::to_string(s.movedInColor);
}

// Line 7 read plainly, word by word between single spaces.
struct SeventhLine {
  bool encodingKnown = true; // its first word is an encoding (or the line is empty)
  TextEncoding encoding = TextEncoding::Latin1;
  bool movedKnown = true; // every word after the first is understood
  bool shown = false;
  std::vector<Color> colors;
};

std::optional<Color> HexColor(std::u16string_view word) {
  if (word.size() != 7 || word[0] != u'#')
    return std::nullopt;
  std::string digits;
  for (const char16_t c : word.substr(1)) {
    if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f')))
      return std::nullopt;
    digits += static_cast<char>(c);
  }
  const unsigned long rgb = std::stoul(digits, nullptr, 16);
  return static_cast<Color>(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
}

SeventhLine ReadSeventh(const std::u16string& line) {
  SeventhLine seventh;
  std::vector<std::u16string> words(1);
  for (const char16_t c : line) {
    if (c == u' ')
      words.emplace_back();
    else
      words.back() += c;
  }
  if (words[0] == u"utf-8")
    seventh.encoding = TextEncoding::Utf8;
  else if (words[0] == u"auto")
    seventh.encoding = TextEncoding::Auto;
  else if (words[0] != u"latin1" && line != u"")
    seventh.encodingKnown = false;
  for (std::size_t i = 1; i < words.size(); ++i) {
    if (i == 1 && words[i] == u"moved")
      seventh.shown = true;
    else if (const std::optional<Color> color = HexColor(words[i]))
      seventh.colors.push_back(*color);
    else
      seventh.movedKnown = false;
  }
  if (seventh.colors.size() != 0 && seventh.colors.size() != 2)
    seventh.movedKnown = false;
  return seventh;
}

// A plain reading of a decimal integer: C white space, a sign, digits. Its value, whether it
// had a digit, and where it stopped.
struct PlainInteger {
  bool anyDigit = false;
  bool negative = false;
  std::string digits; // without leading zeros
  std::size_t end = 0;
};

PlainInteger ReadPlainInteger(std::u16string_view text, std::size_t position) {
  PlainInteger read;
  while (position < text.size() &&
         (text[position] == u' ' || (text[position] >= u'\t' && text[position] <= u'\r')))
    ++position;
  if (position < text.size() && (text[position] == u'+' || text[position] == u'-'))
    read.negative = text[position++] == u'-';
  for (; position < text.size() && text[position] >= u'0' && text[position] <= u'9'; ++position) {
    read.anyDigit = true;
    if (!read.digits.empty() || text[position] != u'0')
      read.digits += static_cast<char>(text[position]);
  }
  read.end = position;
  return read;
}

// The value when it fits in 32 bits.
std::optional<std::int32_t> ValueOf(const PlainInteger& read) {
  if (read.digits.size() > 10)
    return std::nullopt;
  const long long magnitude = read.digits.empty() ? 0 : std::stoll(read.digits);
  const long long value = read.negative ? -magnitude : magnitude;
  if (value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(value);
}

void CheckIntegers(std::u16string_view text) {
  const PlainInteger read = ReadPlainInteger(text, 0);
  const std::optional<std::int32_t> value = ValueOf(read);
  const std::int32_t wtoi = value           ? *value
                            : read.negative ? std::numeric_limits<std::int32_t>::min()
                                            : std::numeric_limits<std::int32_t>::max();
  MIRVO_CHECK(ParseLeadingInteger(text) == wtoi, "ParseLeadingInteger(" + Shown(text) + ") is " +
                                                     std::to_string(ParseLeadingInteger(text)) +
                                                     ", not " + std::to_string(wtoi));
  std::size_t position = 0;
  const std::optional<std::int32_t> streamed = ReadStreamInteger(text, position);
  if (read.anyDigit && value) {
    MIRVO_CHECK(streamed == value && position == read.end,
                "ReadStreamInteger(" + Shown(text) + ") does not read " + std::to_string(*value));
  } else {
    MIRVO_CHECK(!streamed, "ReadStreamInteger(" + Shown(text) + ") reads a value");
  }

  std::optional<Color> color = Color{0};
  std::size_t at = 0;
  for (int place = 0; place < 3 && color; ++place) {
    const PlainInteger component = ReadPlainInteger(text, at);
    const std::optional<std::int32_t> number = ValueOf(component);
    if (!component.anyDigit || !number || *number < 0 || *number > 255) {
      color.reset();
      break;
    }
    *color |= static_cast<Color>(*number) << (8 * place);
    at = component.end;
  }
  MIRVO_CHECK(ParseColor(text) == color, "ParseColor(" + Shown(text) + ") reads another colour");
}

// The lines of the file as SettingsFormat.h reads them.
std::vector<std::u16string> FileLines(std::string_view bytes) {
  bytes = bytes.substr(0, bytes.find('\x1A'));
  std::string content;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n'))
      content += bytes[i];
  }
  std::vector<std::u16string> lines;
  std::size_t start = 0;
  while (start < content.size()) {
    std::size_t end = content.find('\n', start);
    if (end == std::string::npos)
      end = content.size();
    std::u16string line;
    for (std::size_t i = start; i < end; ++i)
      line += static_cast<char16_t>(static_cast<unsigned char>(content[i]));
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

// The first of the seven lines the file has that is longer than any setting; 0 for none.
std::size_t LongLineOf(const std::vector<std::u16string>& lines) {
  for (std::size_t i = 0; i < lines.size() && i < 7; ++i) {
    if (lines[i].size() > 31)
      return i + 1;
  }
  return 0;
}

// The first line not taken as it stands.
std::optional<SettingsProblem> ExpectedProblem(const std::vector<std::u16string>& lines) {
  using Kind = SettingsProblem::Kind;
  if (const std::size_t longLine = LongLineOf(lines))
    return SettingsProblem{Kind::LongLine, longLine};
  if (lines.size() > 1) {
    const std::int32_t size = ParseLeadingInteger(lines[1]);
    if (size < MinimumFontSize || size > MaximumFontSize)
      return SettingsProblem{Kind::NotASize, 2};
  }
  for (std::size_t line = 3; line <= 6 && line <= lines.size(); ++line) {
    if (!ParseColor(lines[line - 1]))
      return SettingsProblem{Kind::NotAColour, line};
  }
  if (lines.size() > 6 && !ReadSeventh(lines[6]).encodingKnown)
    return SettingsProblem{Kind::NotAnEncoding, 7};
  if (lines.size() > 6 && !ReadSeventh(lines[6]).movedKnown)
    return SettingsProblem{Kind::NotMovedLines, 7};
  return std::nullopt;
}

Settings Expected(const std::vector<std::u16string>& lines, const Settings& before) {
  const Settings defaults;
  Settings expected = before;
  if (LongLineOf(lines) != 0)
    return expected;
  expected.fontFace = lines.empty() ? std::u16string() : lines[0];
  const std::int32_t size = lines.size() > 1 ? ParseLeadingInteger(lines[1]) : 0;
  expected.fontSize = size >= MinimumFontSize && size <= MaximumFontSize ? size : defaults.fontSize;
  Color Settings::*const colors[] = {&Settings::unchangedColor, &Settings::addedColor,
                                     &Settings::deletedColor, &Settings::backgroundColor};
  for (std::size_t i = 0; i < 4; ++i) {
    if (lines.size() > 2 + i)
      expected.*colors[i] = ParseColor(lines[2 + i]).value_or(defaults.*colors[i]);
  }
  const SeventhLine seventh = lines.size() > 6 ? ReadSeventh(lines[6]) : SeventhLine{};
  expected.encoding = seventh.encodingKnown ? seventh.encoding : defaults.encoding;
  const bool moved = seventh.encodingKnown && seventh.movedKnown;
  expected.showMovedLines = moved && seventh.shown;
  expected.movedOutColor = moved && !seventh.colors.empty() ? seventh.colors[0]
                                                            : defaults.movedOutColor;
  expected.movedInColor = moved && !seventh.colors.empty() ? seventh.colors[1]
                                                           : defaults.movedInColor;
  return expected;
}

Settings Parsed(const std::string& bytes, const Settings& before) {
  Settings settings = before;
  ParseSettings(bytes, settings);
  return settings;
}

// Settings held before a parse that no file gives: every field other than the defaults.
Settings Unusual() {
  Settings s;
  s.fontFace = u"\u0100held";
  s.fontSize = -7;
  s.unchangedColor = 0x01020304;
  s.addedColor = 0x05060708;
  s.deletedColor = 0x090A0B0C;
  s.backgroundColor = 0x0D0E0F10;
  s.encoding = TextEncoding::Auto;
  s.showMovedLines = true;
  s.movedOutColor = 0x11121314;
  s.movedInColor = 0x15161718;
  return s;
}

void CheckFile(const std::string& bytes) {
  const std::vector<std::u16string> lines = FileLines(bytes);
  for (const std::u16string& line : lines)
    CheckIntegers(line);

  for (const Settings& before : {Settings{}, Unusual()}) {
    const Settings parsed = Parsed(bytes, before);
    const Settings expected = Expected(lines, before);
    MIRVO_CHECK(SameSettings(parsed, expected), "the file " + Hex(bytes) + " gives " +
                                                    Describe(parsed) + ", expected " +
                                                    Describe(expected));
  }
  Settings settings;
  const std::optional<SettingsProblem> problem = ParseSettings(bytes, settings);
  const std::optional<SettingsProblem> expectedProblem = ExpectedProblem(lines);
  MIRVO_CHECK(problem == expectedProblem,
              "the file " + Hex(bytes) + " names line " +
                  std::to_string(problem ? problem->line : 0) + " as not taken, expected line " +
                  std::to_string(expectedProblem ? expectedProblem->line : 0));

  const Settings parsed = Parsed(bytes, Settings{});
  const std::optional<std::string> formatted = FormatSettings(parsed);
  MIRVO_CHECK(formatted.has_value(),
              "the face of a file cannot be stored: " + Shown(parsed.fontFace));
  for (const Settings& before : {Settings{}, Unusual()}) {
    const Settings again = Parsed(*formatted, before);
    MIRVO_CHECK(SameSettings(again, parsed), "the formatted settings " + Hex(*formatted) +
                                                 " parse to " + Describe(again) + ", not " +
                                                 Describe(parsed));
  }
  MIRVO_CHECK(FormatSettings(Parsed(*formatted, Settings{})) == formatted,
              "the formatted settings format to other bytes once parsed");
}

// A record made of the input's bytes: the first 16 the size and colours, the rest the face
// in UTF-16 units.
void CheckRecord(Bytes input) {
  if (input.size() < 20)
    return;
  Settings record;
  std::uint32_t values[5];
  std::memcpy(values, input.data(), sizeof values);
  record.fontSize = static_cast<std::int32_t>(values[0]);
  record.unchangedColor = values[1];
  record.addedColor = values[2];
  record.deletedColor = values[3];
  record.backgroundColor = values[4];
  constexpr TextEncoding Encodings[] = {TextEncoding::Latin1, TextEncoding::Utf8,
                                        TextEncoding::Auto};
  record.encoding = Encodings[input[0] % 3];
  record.showMovedLines = (input[1] & 1) != 0;
  // The moved lines' colours the defaults or of the input, as bit 1 and 2 of its second byte say.
  if ((input[1] & 2) != 0)
    record.movedOutColor = values[2] ^ values[3];
  if ((input[1] & 4) != 0)
    record.movedInColor = values[3] ^ values[4];
  record.fontFace.clear();
  for (std::size_t i = 20; i + 1 < input.size() && record.fontFace.size() < 40; i += 2)
    record.fontFace += static_cast<char16_t>(input[i] | input[i + 1] << 8);

  const bool storable =
      record.fontFace.size() <= 31 &&
      std::none_of(record.fontFace.begin(), record.fontFace.end(),
                   [](char16_t c) { return c > 0xFF || c == u'\n' || c == 0x1A; });
  const std::optional<std::string> formatted = FormatSettings(record);
  MIRVO_CHECK(formatted.has_value() == storable,
              std::string("the face ") + Shown(record.fontFace) +
                  (storable ? " cannot be stored" : " is stored"));
  if (!formatted)
    return;
  Settings expected = record;
  if (expected.fontSize < MinimumFontSize || expected.fontSize > MaximumFontSize)
    expected.fontSize = Settings{}.fontSize;
  for (Color* color : {&expected.unchangedColor, &expected.addedColor, &expected.deletedColor,
                       &expected.backgroundColor, &expected.movedOutColor, &expected.movedInColor})
    *color &= 0xFFFFFF;
  const Settings parsed = Parsed(*formatted, Unusual());
  MIRVO_CHECK(SameSettings(parsed, expected),
              "the record " + Describe(record) + " parses back as " + Describe(parsed));
}

} // namespace
} // namespace mirvo::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace mirvo::fuzz;
  CheckFile(std::string(reinterpret_cast<const char*>(data), size));
  CheckRecord(Bytes(data, size));
  return 0;
}
