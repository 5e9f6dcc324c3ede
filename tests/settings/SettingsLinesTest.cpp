/*
 * Feeds byte strings to a SettingsLines in pieces of several sizes and checks the UTF-16 lines and
 * the long-line number that come out. One test compares whole results through Gathered, so a line
 * end split between two pieces has to give the same lines as one handed over whole. The other
 * checks when Complete turns true and what late bytes may still change.
 */
#include "settings/SettingsLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mirvo {
namespace {

struct Gathered {
  std::vector<std::u16string> lines;
  // The number of the line that was too long, counted from 1, or 0 for none: "A" followed by a
  // line of 32 characters gives 2.
  std::size_t longLine = 0;
  bool operator==(const Gathered&) const = default;
};

// The lines of bytes handed over in pieces of size bytes (all at once for 0), then the end.
Gathered Gather(std::string_view bytes, std::size_t size) {
  SettingsLines lines;
  for (std::size_t at = 0; at < bytes.size() && !lines.Complete();) {
    // The last piece is cut to what is left: 5 bytes in pieces of 3 go over as 3 and 2. Size 0
    // takes everything in one pass.
    const std::size_t take = size == 0 ? bytes.size() : std::min(size, bytes.size() - at);
    lines.Add(bytes.substr(at, take));
    at += take;
  }
  lines.End();
  return {lines.Lines(), lines.LongLine()};
}

std::string Shown(std::string_view bytes) {
  std::string shown;
  for (char c : bytes)
    shown += c == '\r' ? std::string("\\r") : c == '\n' ? std::string("\\n") : std::string(1, c);
  // The cut comes after the line ends are written out, so 31 line feeds, 62 characters by then,
  // are shortened too.
  return shown.size() > 60 ? shown.substr(0, 60) + "..." : shown;
}

TEST(SettingsLines, ReadsAsATextModeStreamInPiecesOfAnySize) {
  const std::string x31(31, 'x');
  struct Case {
    std::string bytes;
    Gathered expected;
  };
  const Case cases[] = {
      {"", {{}, 0}},
      {"\n", {{u""}, 0}},
      {"A\r\nB\n\nC", {{u"A", u"B", u"", u"C"}, 0}},
      {"A\rB\r\r\n8\r", {{u"A\rB\r", u"8\r"}, 0}},
      {"\r\r\r\n", {{u"\r\r"}, 0}},
      {"A\n8\n\x1A"
       "1 1 1\n",
       {{u"A", u"8"}, 0}},
      {"A\r\x1A\n", {{u"A\r"}, 0}},
      {"\xE9\xFF\n", {{u"\u00E9\u00FF"}, 0}},
      {"1\n2\n3\n4\n5\n6\n7\n8\n9\n", {{u"1", u"2", u"3", u"4", u"5", u"6", u"7"}, 0}},
      // The longest line, with either line end or none.
      {x31 + "\r\n" + x31 + "\n" + x31,
       {{std::u16string(31, u'x'), std::u16string(31, u'x'), std::u16string(31, u'x')}, 0}},
      // One character more, a lone CR among them, is a long line; nothing after it is read.
      {"A\n" + x31 + "y\n", {{u"A"}, 2}},
      {"A\nB\n" + x31 + "\rz\n", {{u"A", u"B"}, 3}},
      {x31 + "\r", {{}, 1}},
      {"1\n2\n3\n4\n5\n6\n7\n" + std::string(1000, 'z'),
       {{u"1", u"2", u"3", u"4", u"5", u"6", u"7"}, 0}},
  };
  for (const Case& c : cases) {
    // Pieces of 1 part every CR from its LF.
    for (std::size_t size : {0, 1, 2, 3, 5, 64}) {
      EXPECT_EQ(Gather(c.bytes, size), c.expected) << Shown(c.bytes) << " in pieces of " << size;
    }
  }
}

TEST(SettingsLines, WantsNoMoreBytesOnceItHasWhatItNeeds) {
  struct Case {
    const char* name;
    std::string bytes;
    bool complete; // before End
  };
  const Case cases[] = {
      {"seven lines", "1\n2\n3\n4\n5\n6\n7\n", true},
      {"six lines", "1\n2\n3\n4\n5\n6\n", false},
      {"a seventh line without its end", "1\n2\n3\n4\n5\n6\n7", false},
      {"a long first line", std::string(32, 'x'), true},
      {"the end-of-file mark", "A\n\x1A", true},
  };
  for (const Case& c : cases) {
    SettingsLines lines;
    lines.Add(c.bytes);
    EXPECT_EQ(lines.Complete(), c.complete) << c.name;
    // Where reading was complete these lines must leave no trace, which the loop below checks by
    // looking for "more"; otherwise they may be taken, and only the number of lines is bounded.
    lines.Add("more\nlines\n");
    lines.End();
    EXPECT_TRUE(lines.Complete()) << c.name;
    EXPECT_LE(lines.Lines().size(), SettingsLineCount) << c.name;
    if (c.complete) {
      for (const std::u16string& line : lines.Lines())
        EXPECT_NE(line, u"more") << c.name << ": taken after it was complete";
    }
  }
}

} // namespace
} // namespace mirvo
