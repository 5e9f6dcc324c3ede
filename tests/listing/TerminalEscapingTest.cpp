// What the console formats write of the files' text to a terminal: control characters shown,
// never sent; and the text format for files and pipes, byte for byte as the files hold it.

#include "listing/ListingDocument.h"
#include "listing/ListingFormat.h"
#include "listing/TerminalEscape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace mirvo {
namespace {

// The ANSI format's mark around control characters, and its run colours.
const std::string On = "\x1b[7m";
const std::string Off = "\x1b[27m";
const std::string Grey = "\x1b[90m";
const std::string Blue = "\x1b[1;34m";
const std::string Red = "\x1b[9;31m";
const std::string Reset = "\x1b[0m";

struct TerminalCase {
  std::u16string text; // of one run
  std::string ansi;    // the run's text in the ANSI format
  std::string shown;   // in the text format on a terminal
  std::string file;    // in the text format to a file or a pipe
};

std::vector<TerminalCase> Cases() {
  return {
      {u"plain ^ text ~", "plain ^ text ~", "plain ^ text ~", "plain ^ text ~"},
      // A window title set from the file, ended by BEL.
      {u"\x1b]0;owned\x07", On + "^[" + Off + "]0;owned" + On + "^G" + Off, "^[]0;owned^G",
       "\x1b]0;owned\x07"},
      // Clear the screen, cursor home.
      {u"\x1b[2J\x1b[H", On + "^[" + Off + "[2J" + On + "^[" + Off + "[H", "^[[2J^[[H",
       "\x1b[2J\x1b[H"},
      {std::u16string(u"a\0b", 3), "a" + On + "^@" + Off + "b", "a^@b", std::string("a\0b", 3)},
      // Backspaces that would overwrite what was written: one mark for the stretch.
      {u"ok\b\bno", "ok" + On + "^H^H" + Off + "no", "ok^H^Hno", "ok\b\bno"},
      // A carriage return that would write "real" over "fake".
      {u"fake\rreal", "fake" + On + "^M" + Off + "real", "fake^Mreal", "fake\rreal"},
      {u"x\x7fy", "x" + On + "^?" + Off + "y", "x^?y", "x\x7fy"},
      // CSI as one C1 character.
      {u"\u009b31m", On + "M-^[" + Off + "31m", "M-^[31m", std::string("\xC2\x9B") + "31m"},
      // The ends of the ranges, and the first characters past them.
      {u"\x80\x9f\xa0", On + "M-^@M-^_" + Off + "\xC2\xA0", "M-^@M-^_\xC2\xA0",
       "\xC2\x80\xC2\x9F\xC2\xA0"},
      {u"\x01\x1a\x1c\x1f ", On + "^A^Z^\\^_" + Off + " ", "^A^Z^\\^_ ", "\x01\x1a\x1c\x1f "},
      // A line feed inside a run: the formats end a line with theirs only.
      {u"a\nb", "a" + On + "^J" + Off + "b", "a^Jb", "a\nb"},
      // The tab stays as it is.
      {u"\tint x;\t", "\tint x;\t", "\tint x;\t", "\tint x;\t"},
      {u"caf\u00e9 \u6f22\u5b57", "caf\xC3\xA9 \xE6\xBC\xA2\xE5\xAD\x97",
       "caf\xC3\xA9 \xE6\xBC\xA2\xE5\xAD\x97", "caf\xC3\xA9 \xE6\xBC\xA2\xE5\xAD\x97"},
      // A surrogate pair between controls is not cut.
      {u"\x1b\U0001F600\x1b", On + "^[" + Off + "\xF0\x9F\x98\x80" + On + "^[" + Off,
       "^[\xF0\x9F\x98\x80^[", "\x1b\xF0\x9F\x98\x80\x1b"},
      // Lone surrogates as U+FFFD, in every form.
      {u"a\xD800\x1b\xDC00", "a\xEF\xBF\xBD" + On + "^[" + Off + "\xEF\xBF\xBD",
       "a\xEF\xBF\xBD^[\xEF\xBF\xBD", "a\xEF\xBF\xBD\x1b\xEF\xBF\xBD"},
  };
}

ListingDocument OneLine(ChangeKind kind, std::vector<StyledRun> runs) {
  ListingDocument document;
  document.lines.push_back({kind, std::move(runs)});
  return document;
}

TEST(TerminalEscaping, ShowsControlsInEveryKindOfLine) {
  for (const TerminalCase& c : Cases()) {
    SCOPED_TRACE(c.shown);
    struct Expected {
      ListingDocument document;
      std::string ansi;
      std::string shown;
      std::string file;
    };
    const Expected lines[] = {
        {OneLine(ChangeKind::Unchanged, {{RunStyle::Unchanged, c.text}}),
         Grey + c.ansi + Reset + "\n", "  " + c.shown + "\n", "  " + c.file + "\n"},
        {OneLine(ChangeKind::Added, {{RunStyle::Added, c.text}}), Blue + c.ansi + Reset + "\n",
         "+ " + c.shown + "\n", "+ " + c.file + "\n"},
        {OneLine(ChangeKind::Deleted, {{RunStyle::Deleted, c.text}}), Red + c.ansi + Reset + "\n",
         "- " + c.shown + "\n", "- " + c.file + "\n"},
        {OneLine(ChangeKind::Changed, {{RunStyle::Unchanged, u"x="},
                                       {RunStyle::Deleted, c.text},
                                       {RunStyle::Added, c.text},
                                       {RunStyle::Unchanged, c.text}}),
         Grey + "x=" + Reset + Red + c.ansi + Reset + Blue + c.ansi + Reset + Grey + c.ansi +
             Reset + "\n",
         "~ x=[-" + c.shown + "-]{+" + c.shown + "+}" + c.shown + "\n",
         "~ x=[-" + c.file + "-]{+" + c.file + "+}" + c.file + "\n"},
    };
    for (const Expected& line : lines) {
      const ListingDocument& document = line.document;
      // The ANSI format is for terminals whatever the caller says.
      EXPECT_EQ(FormatListing(ListingFormat::Ansi, document, u"", u"", true), line.ansi);
      EXPECT_EQ(FormatListing(ListingFormat::Ansi, document, u"", u""), line.ansi);
      EXPECT_EQ(FormatListing(ListingFormat::Text, document, u"", u"", true), line.shown);
      EXPECT_EQ(FormatListing(ListingFormat::Text, document, u"", u"", false), line.file);
      EXPECT_EQ(FormatListing(ListingFormat::Text, document, u"", u""), line.file);
    }
  }
}

// The escapes in out, each checked against the ones the ANSI format writes, taken out; false
// when out holds any other.
bool RemoveOwnEscapes(std::string& out) {
  const std::string own[] = {On, Off, Grey, Blue, Red, Reset};
  std::string rest;
  for (std::size_t i = 0; i < out.size();) {
    if (out[i] != '\x1b') {
      rest += out[i++];
      continue;
    }
    bool known = false;
    for (const std::string& escape : own) {
      if (out.compare(i, escape.size(), escape) == 0) {
        i += escape.size();
        known = true;
        break;
      }
    }
    if (!known)
      return false;
  }
  out = rest;
  return true;
}

// The first byte of out that a terminal could act on (other than a tab, or a line feed where
// a listing line ends), or npos. A C1 control is two bytes in UTF-8: C2 80 to C2 9F.
std::size_t FirstControl(const std::string& out) {
  for (std::size_t i = 0; i < out.size(); ++i) {
    const auto byte = static_cast<unsigned char>(out[i]);
    const bool c1 = byte == 0xC2 && i + 1 < out.size() &&
                    static_cast<unsigned char>(out[i + 1]) >= 0x80 &&
                    static_cast<unsigned char>(out[i + 1]) < 0xA0;
    if ((byte < 0x20 && byte != '\t' && byte != '\n') || byte == 0x7F || c1)
      return i;
  }
  return std::string::npos;
}

TEST(TerminalEscaping, NoRandomTextSendsATerminalAnythingButTheFormatsEscapes) {
  // Units from every range that matters: the controls, ASCII, Latin-1, the surrogates (paired
  // and lone), and the rest of the BMP.
  std::mt19937 random(11);
  auto randomUnit = [&]() -> char16_t {
    switch (random() % 5) {
    case 0: return static_cast<char16_t>(random() % 0x20);
    case 1: return static_cast<char16_t>(0x7F + random() % 0x21);
    case 2: return static_cast<char16_t>(0x20 + random() % 0x60);
    case 3: return static_cast<char16_t>(0xD800 + random() % 0x800);
    default: return static_cast<char16_t>(random() % 0x10000);
    }
  };
  for (int round = 0; round < 300; ++round) {
    ListingDocument document;
    const int lineCount = 1 + static_cast<int>(random() % 4);
    for (int l = 0; l < lineCount; ++l) {
      ListingLine line;
      line.kind = static_cast<ChangeKind>(random() % 4);
      const int runCount = static_cast<int>(random() % 4);
      for (int r = 0; r < runCount; ++r) {
        std::u16string text(1 + random() % 8, u' ');
        for (char16_t& unit : text)
          unit = randomUnit();
        line.runs.push_back({static_cast<RunStyle>(random() % 3), text});
      }
      document.lines.push_back(line);
    }
    std::string ansi = FormatListing(ListingFormat::Ansi, document, u"", u"");
    ASSERT_TRUE(RemoveOwnEscapes(ansi)) << "round " << round;
    const std::string shown = FormatListing(ListingFormat::Text, document, u"", u"", true);
    for (const std::string& out : {ansi, shown}) {
      EXPECT_EQ(FirstControl(out), std::string::npos) << "round " << round;
      EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), lineCount) << "round " << round;
    }
  }
}

TEST(TerminalEscaping, PutsEachStretchOfControlsBetweenTheCallersMarks) {
  std::string out = "kept ";
  AppendTerminalText(u"\x1b[m\r\x85", out);
  EXPECT_EQ(out, "kept ^[[m^MM-^E");
  out.clear();
  AppendTerminalText(u"\r\n", out, "<", ">");
  EXPECT_EQ(out, "<^M^J>");
}

} // namespace
} // namespace mirvo
