#include "settings/SettingsFormat.h"

#include <gtest/gtest.h>

namespace mirvo {
namespace {

// Settings whose every value differs from the defaults, so that a value taken from a file
// and one kept from before can be told apart.
Settings Before() {
  Settings settings;
  settings.fontFace = u"Before";
  settings.fontSize = 99;
  settings.unchangedColor = 0x010101;
  settings.addedColor = 0x020202;
  settings.deletedColor = 0x030303;
  settings.backgroundColor = 0x040404;
  return settings;
}

Settings Parsed(std::string bytes, Settings settings = Settings()) {
  ParseSettings(std::move(bytes), settings);
  return settings;
}

void ExpectSame(const Settings& actual, const Settings& expected, const char* name) {
  EXPECT_EQ(actual.fontFace, expected.fontFace) << name;
  EXPECT_EQ(actual.fontSize, expected.fontSize) << name;
  EXPECT_EQ(actual.unchangedColor, expected.unchangedColor) << name;
  EXPECT_EQ(actual.addedColor, expected.addedColor) << name;
  EXPECT_EQ(actual.deletedColor, expected.deletedColor) << name;
  EXPECT_EQ(actual.backgroundColor, expected.backgroundColor) << name;
}

constexpr char DefaultFile[] = "Courier New\r\n11\r\n128 128 128\r\n0 0 255\r\n255 0 0\r\n"
                               "255 255 255\r\n";

TEST(ParseColor, TakesTheLowEightBitsOfThreeStreamIntegers) {
  struct Case {
    std::u16string_view line;
    std::optional<Color> expected;
  };
  const Case cases[] = {
      {u"255 255 0", 0x00FFFF},
      {u"300 -1 0", 0x00FF2C},
      {u"0 0 128 followed by more words", 0x800000},
      {u"  1\t2   3", 0x030201},
      {u"256 512 -256", 0},
      {u"1 2 3x", 0x030201},
      {u"", std::nullopt},
      {u"1,2,3", std::nullopt},
      {u"1 2", std::nullopt},
      {u"red green blue", std::nullopt},
      {u"1 2 99999999999", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ParseColor(c.line), c.expected) << std::string(c.line.begin(), c.line.end());
}

TEST(ParseSettings, ReadsTheSixLines) {
  Settings expected;
  expected.fontFace = u" Lucida Console ";
  expected.fontSize = 9;
  expected.unchangedColor = 0x00FFFF;
  expected.addedColor = 0x123456;
  expected.deletedColor = 0x000080;
  expected.backgroundColor = 0;
  ExpectSame(Parsed(" Lucida Console \r\n 9\r\n255 255 0\r\n86 52 18\r\n128 0 0\r\n0 0 0\r\n",
                    Before()),
             expected, "CR LF");
  ExpectSame(Parsed(" Lucida Console \n 9\n255 255 0\n86 52 18\n128 0 0\n0 0 0", Before()),
             expected, "LF, no final line end");
  ExpectSame(Parsed(" Lucida Console \n 9\n255 255 0\n86 52 18\n128 0 0\n0 0 0\nmore\nlines\n",
                    Before()),
             expected, "lines after the sixth are ignored");
}

TEST(ParseSettings, ShortAndOddFiles) {
  struct Case {
    const char* name;
    std::string bytes;
    Settings expected;
  };
  const Settings before = Before();
  auto with = [&](auto change) {
    Settings settings = before;
    change(settings);
    return settings;
  };
  const Case cases[] = {
      {"empty file: empty face, size 0, colours kept", "", with([](Settings& s) {
         s.fontFace.clear();
         s.fontSize = 0;
       })},
      {"one line: that face, size 0", "Arial\r\n", with([](Settings& s) {
         s.fontFace = u"Arial";
         s.fontSize = 0;
       })},
      {"size line without a number", "Arial\nabc\n", with([](Settings& s) {
         s.fontFace = u"Arial";
         s.fontSize = 0;
       })},
      {"size 12pt", "Arial\n12pt\n", with([](Settings& s) {
         s.fontFace = u"Arial";
         s.fontSize = 12;
       })},
      {"negative size", "Arial\n-3\n", with([](Settings& s) {
         s.fontFace = u"Arial";
         s.fontSize = -3;
       })},
      {"five lines: background kept", "A\n1\n1 1 1\n2 2 2\n3 3 3\n", with([](Settings& s) {
         s.fontFace = u"A";
         s.fontSize = 1;
         s.unchangedColor = 0x010101;
         s.addedColor = 0x020202;
         s.deletedColor = 0x030303;
       })},
      {"unreadable colour lines keep their colours", "A\n1\n\n5,6,7\n9 9 9\n1 2\n",
       with([](Settings& s) {
         s.fontFace = u"A";
         s.fontSize = 1;
         s.deletedColor = 0x090909;
       })},
      {"bytes are ISO 8859-1", "Caf\xE9 \xFF\n8\n", with([](Settings& s) {
         s.fontFace = u"Caf\u00E9 \u00FF";
         s.fontSize = 8;
       })},
      {"a lone CR belongs to the line", "A\rB\r\r\n8\n", with([](Settings& s) {
         s.fontFace = u"A\rB\r";
         s.fontSize = 8;
       })},
      {"a 0x1A byte ends the content", "A\n8\n\x1A" "1 1 1\n", with([](Settings& s) {
         s.fontFace = u"A";
         s.fontSize = 8;
       })},
  };
  for (const Case& c : cases)
    ExpectSame(Parsed(c.bytes, before), c.expected, c.name);
}

TEST(FormatSettings, DefaultsGiveTheDefaultFile) {
  EXPECT_EQ(FormatSettings(Settings()), DefaultFile);
  ExpectSame(Parsed(DefaultFile, Before()), Settings(), "read back");
}

TEST(FormatSettings, ListsTheColoursUnchangedFirst) {
  Settings settings;
  settings.fontFace = u"F";
  settings.fontSize = -12;
  settings.unchangedColor = 0x030201;
  settings.addedColor = 0x060504;
  settings.deletedColor = 0x090807;
  settings.backgroundColor = 0xFF0A00;
  EXPECT_EQ(FormatSettings(settings), "F\r\n-12\r\n1 2 3\r\n4 5 6\r\n7 8 9\r\n0 10 255\r\n");
}

TEST(FormatSettings, EveryStorableFaceReadsBackTheSame) {
  const std::u16string faces[] = {
      u"  Courier New  ", u"", u"\u00E9\u00FF\u00A0", u"tab\there", u"A\rB", u"ends in CR\r",
      std::u16string(u"nul\0inside", 10), std::u16string(300, u'x')};
  for (const std::u16string& face : faces) {
    Settings settings;
    settings.fontFace = face;
    settings.fontSize = 2147483647;
    settings.backgroundColor = 0x563412;
    std::optional<std::string> bytes = FormatSettings(settings);
    ASSERT_TRUE(bytes) << face.size();
    ExpectSame(Parsed(*bytes, Before()), settings, "round trip");
  }
}

TEST(FormatSettings, RefusesFacesTheFileCannotHold) {
  for (std::u16string_view face : {u"\u0100", u"Segoe \u20AC", u"two\nlines", u"end\x1A"}) {
    Settings settings;
    settings.fontFace = face;
    EXPECT_EQ(FormatSettings(settings), std::nullopt) << face.size();
  }
}

} // namespace
} // namespace mirvo
