#include "text/TextConversion.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>
#include <string_view>

namespace mirvo {
namespace {

TEST(Utf16ToUtf8, EncodesPairsAndReplacesLoneSurrogates) {
  EXPECT_EQ(Utf16ToUtf8(u"a\u00E9\u20AC\U0001F600"), "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
  EXPECT_EQ(Utf16ToUtf8(u"\xD800x"), "\xEF\xBF\xBDx");
  EXPECT_EQ(Utf16ToUtf8(u"x\xDC00"), "x\xEF\xBF\xBD");
  EXPECT_EQ(DecodeUtf8KeepingBytes(Utf16ToUtf8(u"round \U0001F600 trip")),
            u"round \U0001F600 trip");
}

TEST(PathFromNative, AnyBytesComeBackTheSame) {
  const std::pair<std::string, std::u16string> cases[] = {
      {"plain.txt", u"plain.txt"},
      {"\xC3\xA9t\xC3\xA9", u"\u00E9t\u00E9"},
      {"a\xFF.txt", u"a\xDCFF.txt"},
      {"\xC0\xAF", u"\xDCC0\xDCAF"},           // an overlong form is two bytes
      {"\xED\xA0\x80", u"\xDCED\xDCA0\xDC80"}, // so is an encoded surrogate
      {"\xE2\x82", u"\xDCE2\xDC82"},           // a cut-off sequence
      {"\xF0\x9F\x98\x80", u"\U0001F600"},
  };
  for (const auto& [name, path] : cases) {
    EXPECT_EQ(PathFromNative(name), path);
    EXPECT_EQ(NativePathOf(path), name);
  }
  // Every two-byte name comes back.
  for (int first = 0; first < 256; ++first) {
    for (int second = 0; second < 256; ++second) {
      const std::string name{static_cast<char>(first), static_cast<char>(second)};
      ASSERT_EQ(NativePathOf(PathFromNative(name)), name) << first << " " << second;
    }
  }
}

} // namespace
} // namespace mirvo

namespace mirvo {
namespace {

// UTF-8 one unit at a time: the form the conversion's stretches of ASCII must give.
std::string Utf8UnitByUnit(std::u16string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t value = text[i];
    if (value >= 0xD800 && value < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] < 0xE000)
      value = 0x10000 + ((value - 0xD800) << 10) + (text[++i] - 0xDC00);
    else if (value >= 0xD800 && value < 0xE000)
      value = 0xFFFD;
    if (value < 0x80) {
      out += static_cast<char>(value);
    } else if (value < 0x800) {
      out += static_cast<char>(0xC0 | (value >> 6));
      out += static_cast<char>(0x80 | (value & 0x3F));
    } else if (value < 0x10000) {
      out += static_cast<char>(0xE0 | (value >> 12));
      out += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (value & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (value >> 18));
      out += static_cast<char>(0x80 | ((value >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (value & 0x3F));
    }
  }
  return out;
}

TEST(Utf16ToUtf8, GivesTheUnitByUnitFormOnRandomTextsOfMostlyAscii) {
  std::mt19937 random(5);
  // ASCII at both ends of its range, the first units past it, and surrogates.
  const char16_t alphabet[] = {u'a',    u'\x7F',  u'\0',     u'\n',     u'\x80',
                               u'\xFF', u'\x100', u'\xFF80', u'\xD83D', u'\xDE00'};
  for (int round = 0; round < 5000; ++round) {
    // Now and then a text longer than the stretches written at once.
    std::u16string text(random() % (round % 10 == 0 ? 1200 : 40), u'a');
    for (char16_t& unit : text)
      if (random() % 4 == 0)
        unit = alphabet[random() % std::size(alphabet)];
    ASSERT_EQ(Utf16ToUtf8(text), Utf8UnitByUnit(text)) << round;
  }
}

} // namespace
} // namespace mirvo
