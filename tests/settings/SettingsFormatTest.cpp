/*
 * Checks the text form of the settings in memory, without touching a disk. ParseSettings reads
 * bytes into a Settings and returns the first problem if there is one, FormatSettings goes the
 * other way and gives nothing when the face cannot be stored, and DescribeSettingsProblem turns a
 * problem into a sentence. The lines hold the face, the size, the unchanged, added, deleted and
 * background colours, and an optional seventh line for the encoding and moved lines. Many tests
 * parse over values set beforehand, because a result can come from the file, from a default or
 * from what was there before, and the rules for the three differ.
 */
#include "settings/SettingsFormat.h"

#include <gtest/gtest.h>

namespace mirvo {
namespace {

// Settings whose every value differs from the defaults, so that a value taken from a file
// and one kept from before can be told apart.
Settings Before() {
  Settings settings;
  settings.fontFace = u"Before";
  // A valid size that is not the default of 11, so a kept size cannot be mistaken for either a
  // default or a refused value.
  settings.fontSize = 99;
  settings.unchangedColor = 0x010101;
  settings.addedColor = 0x020202;
  settings.deletedColor = 0x030303;
  settings.backgroundColor = 0x040404;
  return settings;
}

// Works on its own copy, so the caller's settings stay as they were and can be used again for the
// next case. The returned problem is dropped; tests that care about it call ParseSettings
// directly.
Settings Parsed(std::string bytes, Settings settings = Settings()) {
  ParseSettings(std::move(bytes), settings);
  return settings;
}

// Does not compare the settings for moved lines, so tests that change those check them separately.
void ExpectSame(const Settings& actual, const Settings& expected, const char* name) {
  EXPECT_EQ(actual.fontFace, expected.fontFace) << name;
  EXPECT_EQ(actual.fontSize, expected.fontSize) << name;
  EXPECT_EQ(actual.unchangedColor, expected.unchangedColor) << name;
  EXPECT_EQ(actual.addedColor, expected.addedColor) << name;
  EXPECT_EQ(actual.deletedColor, expected.deletedColor) << name;
  EXPECT_EQ(actual.backgroundColor, expected.backgroundColor) << name;
  EXPECT_EQ(actual.encoding, expected.encoding) << name;
}

// The text of a Settings left at its defaults. It has no seventh line, which is why tests can
// append one to it.
constexpr char DefaultFile[] = "Courier New\r\n11\r\n128 128 128\r\n0 0 255\r\n255 0 0\r\n"
                               "255 255 255\r\n";

TEST(ParseColor, ReadsThreeStreamIntegersOfZeroTo255) {
  struct Case {
    std::u16string_view line;
    std::optional<Color> expected;
  };
  // Numbers are read as a stream reads them: leading blanks, tabs and a sign are accepted, and
  // whatever follows the third number is ignored, so "1 2 3x" is a colour. A part outside 0 to 255
  // refuses the whole line instead of being clamped. Red goes into the low byte, so "255 255 0" is
  // 0x00FFFF.
  const Case cases[] = {
      {u"255 255 0", 0x00FFFF},
      {u"0 0 0", 0},
      {u"+255 -0 +0", 0x0000FF},
      {u"0 0 128 followed by more words", 0x800000},
      {u"  1\t2   3", 0x030201},
      {u"1 2 3x", 0x030201},
      {u"256 0 0", std::nullopt},
      {u"0 256 0", std::nullopt},
      {u"0 0 256", std::nullopt},
      {u"-1 0 0", std::nullopt},
      {u"0 0 -1", std::nullopt},
      {u"300 -1 0", std::nullopt},
      {u"16777215 0 0", std::nullopt},
      {u"-2147483648 0 0", std::nullopt},
      {u"", std::nullopt},
      {u"1,2,3", std::nullopt},
      {u"1 2", std::nullopt},
      {u"red green blue", std::nullopt},
      {u"1 2 99999999999", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ParseColor(c.line), c.expected) << std::string(c.line.begin(), c.line.end());
}

// The same six values must come out with CR LF, with LF, and without a final line end.
TEST(ParseSettings, ReadsTheSixLines) {
  Settings expected;
  // The face keeps its blanks at both ends, while the size line " 9" below is read as a number and
  // loses its own.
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
  // The seventh line, "more", is no encoding word, so the encoding comes out as the default and
  // the six lines before it are unaffected.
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
  // Builds an expected result from the values set beforehand plus the changes a case makes, so a
  // case lists just what the file should alter.
  auto with = [&](auto change) {
    Settings settings = before;
    change(settings);
    return settings;
  };
  const Case cases[] = {
      {"empty file: empty face, default size, colours kept", "", with([](Settings& s) {
         // A missing line is treated differently by kind: the face becomes empty and the size goes
         // to its default, but the colours stay as they were.
         s.fontFace.clear();
         s.fontSize = 11;
       })},
      {"one line: that face, default size", "Arial\r\n", with([](Settings& s) {
         s.fontFace = u"Arial";
         s.fontSize = 11;
       })},
      {"size 12pt", "Arial\n12pt\n", with([](Settings& s) {
         // The number ends at the first character that does not belong to it, so "12pt" is 12.
         s.fontFace = u"Arial";
         s.fontSize = 12;
       })},
      {"five lines: background kept", "A\n1\n1 1 1\n2 2 2\n3 3 3\n", with([](Settings& s) {
         // The file ends before the background's line, so 0x040404 stays from before.
         s.fontFace = u"A";
         s.fontSize = 1;
         s.unchangedColor = 0x010101;
         s.addedColor = 0x020202;
         s.deletedColor = 0x030303;
       })},
      {"unreadable colour lines give the default colours", "A\n1\n\n5,6,7\n9 9 9\n1 2\n",
       with([](Settings& s) {
         // Here the colour lines are present but unreadable, which gives the defaults and not the
         // earlier values: an empty line gives 0x808080, "5,6,7" gives 0xFF0000 and "1 2" gives
         // 0xFFFFFF. The good line between them is still taken.
         s.fontFace = u"A";
         s.fontSize = 1;
         s.unchangedColor = 0x808080;
         s.addedColor = 0xFF0000;
         s.deletedColor = 0x090909;
         s.backgroundColor = 0xFFFFFF;
       })},
      {"bytes are ISO 8859-1", "Caf\xE9 \xFF\n8\n", with([](Settings& s) {
         // Each byte stands for the character of the same number, so 0xE9 becomes U+00E9 and 0xFF
         // becomes U+00FF. As UTF-8 these bytes would be invalid.
         s.fontFace = u"Caf\u00E9 \u00FF";
         s.fontSize = 8;
       })},
      {"a lone CR belongs to the line", "A\rB\r\r\n8\n", with([](Settings& s) {
         // Just the one CR directly before the LF belongs to the line end. Of "A\rB\r\r\n",
         // "A\rB\r" remains as the face.
         s.fontFace = u"A\rB\r";
         s.fontSize = 8;
       })},
      {"a 0x1A byte ends the content",
       "A\n8\n\x1A"
       "1 1 1\n",
       with([](Settings& s) {
         // The content ends after "8\n", and the empty rest after that LF is no line; otherwise
         // the unchanged colour would turn into its default 0x808080. The literal is split after
         // \x1A because a hex escape would take the digit that follows as part of itself.
         s.fontFace = u"A";
         s.fontSize = 8;
       })},
  };
  for (const Case& c : cases)
    ExpectSame(Parsed(c.bytes, before), c.expected, c.name);
}

TEST(ParseSettings, ASizeOutsideWhatTheListingShowsGivesTheDefault) {
  struct Case {
    const char* line;
    std::int32_t expected;
  };
  // Sizes from 1 to 1638 are taken; anything else gives 11, neither the nearest limit nor the
  // earlier 99. "0x10" is read as 0, since the number stops at the x, and 0 is out of range.
  // Numbers too large for 32 bits must give the default too, and not wrap round into the valid
  // range.
  const Case cases[] = {
      {"1", 1},           {"8", 8},           {"16", 16},          {"1638", 1638},
      {"0", 11},          {"-1", 11},         {"-12", 11},         {"1639", 11},
      {"2147483647", 11}, {"2147483648", 11}, {"-2147483648", 11}, {"99999999999999999999", 11},
      {"", 11},           {"abc", 11},        {"- 5", 11},         {"+0", 11},
      {" 14pt", 14},      {"0x10", 11},
  };
  for (const Case& c : cases) {
    // Full colour lines follow the size so that a refused size can be seen not to shift or stop
    // the reading of the rest.
    const Settings parsed =
        Parsed(std::string("Arial\n") + c.line + "\n1 2 3\n4 5 6\n7 8 9\n10 11 12\n", Before());
    EXPECT_EQ(parsed.fontSize, c.expected) << '"' << c.line << '"';
    EXPECT_EQ(parsed.unchangedColor, 0x030201u) << "the colours are still read";
  }
}

// A colour line that is present but unusable gives 0xFF0000, not the 0x020202 held before the
// read.
TEST(ParseSettings, AColourOutsideWhatTheDialogsGiveGivesItsDefault) {
  struct Case {
    const char* line;
    Color expected; // as the Added colour, whose default is 0xFF0000
  };
  const Case cases[] = {
      {"0 0 0", 0x000000},
      {"255 255 255", 0xFFFFFF},
      {"1 2 3", 0x030201},
      {"256 0 0", 0xFF0000},
      {"0 0 256", 0xFF0000},
      {"-1 0 0", 0xFF0000},
      {"0 -1 255", 0xFF0000},
      {"2147483647 0 0", 0xFF0000},
      {"99999999999 0 0", 0xFF0000},
      {"1 2", 0xFF0000},
      {"", 0xFF0000},
      {"blue", 0xFF0000},
  };
  for (const Case& c : cases) {
    // Puts the line under test fourth, between good lines, so the three checks on the other
    // colours show that a bad line spoils nothing but its own value.
    const Settings parsed =
        Parsed(std::string("A\n9\n1 1 1\n") + c.line + "\n3 3 3\n4 4 4\n", Before());
    EXPECT_EQ(parsed.addedColor, c.expected) << '"' << c.line << '"';
    EXPECT_EQ(parsed.unchangedColor, 0x010101u) << c.line;
    EXPECT_EQ(parsed.deletedColor, 0x030303u) << c.line;
    EXPECT_EQ(parsed.backgroundColor, 0x040404u) << c.line;
  }
}

TEST(ParseSettings, TheSeventhLineSaysHowFilesWithoutSignatureAreRead) {
  const std::string six = "F\r\n9\r\n1 2 3\r\n4 5 6\r\n7 8 9\r\n0 10 255\r\n";
  // The word has to match exactly, capitals included: "utf-8" is taken and "UTF-8" is not. An
  // absent line, an empty one and an unknown word lead to the same default.
  const std::pair<std::string, TextEncoding> cases[] = {
      {"", TextEncoding::Latin1}, // a file of six lines
      {"utf-8\r\n", TextEncoding::Utf8},   {"auto", TextEncoding::Auto},
      {"UTF-8\r\n", TextEncoding::Latin1}, // another word: the default
      {"\r\n", TextEncoding::Latin1},
  };
  for (const auto& [seventh, encoding] : cases) {
    Settings settings;
    settings.encoding = TextEncoding::Auto; // not kept from before
    ParseSettings(six + seventh, settings);
    EXPECT_EQ(settings.encoding, encoding) << seventh;
    EXPECT_EQ(settings.fontSize, 9) << seventh; // the six lines read as ever
  }
}

TEST(FormatSettings, WritesTheSeventhLineOnlyForAnEncodingOtherThanTheDefault) {
  Settings settings;
  EXPECT_EQ(FormatSettings(settings), DefaultFile); // six lines, as ever
  // As soon as the encoding is not the default, the seventh line appears; the first six stay byte
  // for byte the same.
  settings.encoding = TextEncoding::Utf8;
  EXPECT_EQ(FormatSettings(settings), std::string(DefaultFile) + "utf-8\r\n");
  settings.encoding = TextEncoding::Auto;
  const std::optional<std::string> bytes = FormatSettings(settings);
  // Has to come before the dereference below, since FormatSettings returns an empty optional when
  // it refuses.
  ASSERT_TRUE(bytes);
  EXPECT_EQ(*bytes, std::string(DefaultFile) + "auto\r\n");
  ExpectSame(Parsed(*bytes, Before()), settings, "read back");
}

TEST(ParseSettings, TheSeventhLineSaysAfterTheEncodingWhetherAndHowMovedLinesAreShown) {
  const std::string six = "F\r\n9\r\n1 2 3\r\n4 5 6\r\n7 8 9\r\n0 10 255\r\n";
  const Settings defaults;
  struct Case {
    std::string seventh;
    TextEncoding encoding;
    bool shown;
    Color movedOut;
    Color movedIn;
    std::optional<SettingsProblem::Kind> problem;
  };
  using Kind = SettingsProblem::Kind;
  const Color out = defaults.movedOutColor, in = defaults.movedInColor;
  // The line holds an encoding word, then optionally "moved", then optionally two colours, in that
  // order and with single blanks. A colour is '#' and six lower-case hex digits, red first, so
  // "#102030" is 0x302010. One colour alone, a capital letter or a blank at the end spoils all
  // that follows the encoding, but the encoding itself is still taken.
  const Case cases[] = {
      {"", TextEncoding::Latin1, false, out, in, {}},
      {"latin1", TextEncoding::Latin1, false, out, in, {}},
      {"latin1 moved", TextEncoding::Latin1, true, out, in, {}},
      {"auto moved", TextEncoding::Auto, true, out, in, {}},
      {"utf-8 #102030 #a0b0c0", TextEncoding::Utf8, false, 0x302010, 0xC0B0A0, {}},
      {"latin1 moved #000000 #ffffff", TextEncoding::Latin1, true, 0, 0xFFFFFF, {}},
      // What is not understood after the encoding leaves every moved lines' setting default.
      {"auto moved #102030", TextEncoding::Auto, false, out, in, Kind::NotMovedLines},
      {"auto Moved", TextEncoding::Auto, false, out, in, Kind::NotMovedLines},
      {"auto #102030 #a0b0c0 moved", TextEncoding::Auto, false, out, in, Kind::NotMovedLines},
      {"utf-8 moved #10203 #a0b0c0", TextEncoding::Utf8, false, out, in, Kind::NotMovedLines},
      {"utf-8 moved #A0B0C0 #a0b0c0", TextEncoding::Utf8, false, out, in, Kind::NotMovedLines},
      {"utf-8 ", TextEncoding::Utf8, false, out, in, Kind::NotMovedLines},
      // Another first word takes nothing of the line.
      {"UTF-8 moved", TextEncoding::Latin1, false, out, in, Kind::NotAnEncoding},
      {" moved", TextEncoding::Latin1, false, out, in, Kind::NotAnEncoding},
      {"moved", TextEncoding::Latin1, false, out, in, Kind::NotAnEncoding},
  };
  for (const Case& c : cases) {
    Settings settings;
    // Starts from the opposite of the expected value, so the check passes only if the parser sets
    // the flag.
    settings.showMovedLines = !c.shown; // not kept from before
    settings.movedOutColor = 1;
    const std::optional<SettingsProblem> problem =
        ParseSettings(six + c.seventh + "\r\n", settings);
    EXPECT_EQ(settings.encoding, c.encoding) << c.seventh;
    EXPECT_EQ(settings.showMovedLines, c.shown) << c.seventh;
    EXPECT_EQ(settings.movedOutColor, c.movedOut) << c.seventh;
    EXPECT_EQ(settings.movedInColor, c.movedIn) << c.seventh;
    // Compares just the kind, as the line is 7 in all these cases; no problem maps to an empty
    // optional.
    EXPECT_EQ(problem ? std::optional(problem->kind) : std::nullopt, c.problem) << c.seventh;
    EXPECT_EQ(settings.fontSize, 9) << c.seventh; // the six lines read as ever
  }
}

TEST(FormatSettings, WritesTheMovedLinesSettingsAfterTheEncodingOnlyWhenNotTheDefaults) {
  struct Case {
    TextEncoding encoding;
    bool shown;
    Color movedOut;
    Color movedIn;
    std::string seventh;
  };
  const Settings defaults;
  // An encoding at its default is still written when something follows it, because the parser
  // expects an encoding word first. Likewise both colours are written when one differs: with just
  // the first changed, the default second one appears as #008080.
  const Case cases[] = {
      {TextEncoding::Latin1, false, defaults.movedOutColor, defaults.movedInColor, ""},
      {TextEncoding::Latin1, true, defaults.movedOutColor, defaults.movedInColor,
       "latin1 moved\r\n"},
      {TextEncoding::Auto, true, defaults.movedOutColor, defaults.movedInColor, "auto moved\r\n"},
      {TextEncoding::Latin1, false, 0x302010, defaults.movedInColor, "latin1 #102030 #008080\r\n"},
      {TextEncoding::Utf8, true, 0xFFFFFF, 0, "utf-8 moved #ffffff #000000\r\n"},
  };
  for (const Case& c : cases) {
    Settings settings;
    settings.encoding = c.encoding;
    settings.showMovedLines = c.shown;
    settings.movedOutColor = c.movedOut;
    settings.movedInColor = c.movedIn;
    const std::optional<std::string> bytes = FormatSettings(settings);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, std::string(DefaultFile) + c.seventh);
    // Reads back over other values, so that equality with the written settings comes from the file
    // or the defaults and not from what was there before.
    Settings back = Before();
    EXPECT_EQ(ParseSettings(*bytes, back), std::nullopt) << c.seventh;
    ExpectSame(back, settings, c.seventh.c_str());
    EXPECT_EQ(back.showMovedLines, c.shown) << c.seventh;
    EXPECT_EQ(back.movedOutColor, c.movedOut) << c.seventh;
    EXPECT_EQ(back.movedInColor, c.movedIn) << c.seventh;
    // The 2 is for CR LF. A seventh line above the limit would be refused on reading together with
    // the whole file; the longest here, "utf-8 moved #ffffff #000000", has 27 characters.
    EXPECT_LE(bytes->size() - std::string(DefaultFile).size(), MaximumSettingsLineLength + 2);
  }
}

TEST(FormatSettings, DefaultsGiveTheDefaultFile) {
  EXPECT_EQ(FormatSettings(Settings()), DefaultFile);
  // The text for the defaults must also restore them over other values, which makes the two
  // directions agree on what a default is.
  ExpectSame(Parsed(DefaultFile, Before()), Settings(), "read back");
}

TEST(FormatSettings, ListsTheColoursUnchangedFirst) {
  Settings settings;
  settings.fontFace = u"F";
  // Writing does not check the range: -12 goes out as it stands, although reading it back would
  // give the default 11.
  settings.fontSize = -12;
  settings.unchangedColor = 0x030201;
  settings.addedColor = 0x060504;
  settings.deletedColor = 0x090807;
  // Blue is the high byte, so 0xFF0A00 is written as 0 10 255.
  settings.backgroundColor = 0xFF0A00;
  EXPECT_EQ(FormatSettings(settings), "F\r\n-12\r\n1 2 3\r\n4 5 6\r\n7 8 9\r\n0 10 255\r\n");
}

TEST(FormatSettings, EveryStorableFaceReadsBackTheSame) {
  // These are faces at the edge of what a line can hold. "ends in CR\r" is written with CR CR LF,
  // and reading takes off just one CR. The face with a nul needs its length of 10 given, since the
  // constructor would otherwise stop at the nul. The last is exactly as long as allowed.
  const std::u16string faces[] = {u"  Courier New  ",
                                  u"",
                                  u"\u00E9\u00FF\u00A0",
                                  u"tab\there",
                                  u"A\rB",
                                  u"ends in CR\r",
                                  std::u16string(u"nul\0inside", 10),
                                  std::u16string(MaximumFaceNameLength, u'x')};
  for (const std::u16string& face : faces) {
    Settings settings;
    settings.fontFace = face;
    // The largest size that reading accepts; one more would come back as 11 and break the round
    // trip.
    settings.fontSize = MaximumFontSize;
    settings.backgroundColor = 0x563412;
    std::optional<std::string> bytes = FormatSettings(settings);
    ASSERT_TRUE(bytes) << face.size();
    ExpectSame(Parsed(*bytes, Before()), settings, "round trip");
  }
}

TEST(FormatSettings, RefusesFacesTheFileCannotHold) {
  // Kept in a variable of its own because the list below holds views, which do not keep a
  // temporary string alive.
  const std::u16string tooLong(MaximumFaceNameLength + 1, u'x');
  // Each face would be damaged if written: U+0100 and U+20AC have no ISO 8859-1 byte, an LF would
  // end the line early, 0x1A would end the content, and the last is one character too long.
  for (std::u16string_view face :
       {std::u16string_view(u"\u0100"), std::u16string_view(u"Segoe \u20AC"),
        std::u16string_view(u"two\nlines"), std::u16string_view(u"end\x1A"),
        std::u16string_view(tooLong)}) {
    Settings settings;
    settings.fontFace = face;
    EXPECT_EQ(FormatSettings(settings), std::nullopt) << face.size();
  }
}

TEST(ParseSettings, SaysWhichLineFirstIsNotTakenAsItStands) {
  using Kind = SettingsProblem::Kind;
  const std::string six = "F\r\n9\r\n1 2 3\r\n4 5 6\r\n7 8 9\r\n0 10 255\r\n";
  struct Case {
    std::string bytes;
    std::optional<SettingsProblem> expected;
  };
  const Case cases[] = {
      {six, std::nullopt},
      {six + "utf-8\r\n", std::nullopt},
      {six + "\r\n", std::nullopt},
      {six + "auto\r\n" + std::string(100, 'z'), std::nullopt}, // after line 7: not read
      {"", std::nullopt},
      {"F\n", std::nullopt},
      {"F\n12pt\n", std::nullopt},
      {"F\n 0 0 128 and more words\n", SettingsProblem{Kind::NotASize, 2}},
      {"F\n9\n0 0 128 and more words\n", std::nullopt},
      {"F\nabc\n1 2 3\n", SettingsProblem{Kind::NotASize, 2}},
      {"F\n\n", SettingsProblem{Kind::NotASize, 2}},
      {"F\n1639\n", SettingsProblem{Kind::NotASize, 2}},
      {"F\n9\n1 2 3\n0,0,255\n300 0 0\n", SettingsProblem{Kind::NotAColour, 4}},
      {"F\n9\n1 2 3\n4 5 6\n7 8 9\n\n", SettingsProblem{Kind::NotAColour, 6}},
      {six + "UTF-8\r\n", SettingsProblem{Kind::NotAnEncoding, 7}},
      {"F\nabc\nred\n", SettingsProblem{Kind::NotASize, 2}}, // the first of two
      {std::string(32, 'F') + "\n9\n", SettingsProblem{Kind::LongLine, 1}},
      {"F\n9\n1 2 3\n" + std::string(10'000'000, ' ') + "4 5 6\n",
       SettingsProblem{Kind::LongLine, 4}},
  };
  for (const Case& c : cases) {
    Settings settings;
    // Cuts the input to 40 characters in the failure message, since one case is over ten million
    // bytes long.
    EXPECT_EQ(ParseSettings(c.bytes, settings), c.expected) << c.bytes.substr(0, 40);
  }
}

TEST(ParseSettings, ALongLineTakesNothing) {
  const Settings before = Before();
  // One line of 32 characters refuses the whole file, wherever it stands. In the second text six
  // good lines come first and must still not be taken, so the settings may not change until all
  // seven lines have passed the length check.
  for (const std::string& bytes :
       {std::string(32, 'F') + "\n9\n",
        "F\n9\n1 2 3\n4 5 6\n7 8 9\n10 11 12\n" + std::string(32, 'u') + "\n"}) {
    Settings settings = before;
    ParseSettings(bytes, settings);
    ExpectSame(settings, before, bytes.c_str());
  }
}

TEST(DescribeSettingsProblem, NamesTheLineAndWhatItShouldHold) {
  using Kind = SettingsProblem::Kind;
  const std::pair<SettingsProblem, std::u16string_view> cases[] = {
      {{Kind::LongLine, 1},
       u"Line 1, the font name, is longer than any setting: more than 31 characters."},
      {{Kind::NotASize, 2}, u"Line 2, the font size, is not a size in points from 1 to 1638."},
      {{Kind::NotAColour, 4},
       u"Line 4, the Added colour, is not three numbers from 0 to 255 "
       u"(red, green and blue) such as \"0 0 255\"."},
      {{Kind::NotAnEncoding, 7},
       u"Line 7, how files without a signature are read, is neither "
       u"\"utf-8\" nor \"auto\"."},
      {{Kind::NotMovedLines, 7},
       u"Line 7, how files without a signature are read, has after the encoding neither "
       u"\"moved\" nor two colours such as \"#800080 #008080\"."},
  };
  for (const auto& [problem, text] : cases)
    EXPECT_EQ(DescribeSettingsProblem(problem), text) << problem.line;
}

} // namespace
} // namespace mirvo
