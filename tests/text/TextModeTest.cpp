/*
 * Checks ApplyTextMode first against a table of results worked out by hand, then against a slow
 * reference on thousands of random inputs. The function rewrites a buffer in place and returns the
 * new length, so the tests cut the string to that length before comparing it. The generators have
 * fixed seeds, so the round number printed on a failure leads to the same bytes in the next run.
 */
#include "text/TextMode.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace mirvo {
namespace {

// Takes the string by value because the call writes over it; the resize drops the bytes left
// behind the shortened text.
std::string Applied(std::string bytes, EndOfFileMark mark) {
  bytes.resize(ApplyTextMode(bytes.data(), bytes.size(), mark));
  return bytes;
}

struct Case {
  std::string input;
  std::string anywhere; // as the C run-time reads
  std::string lastByte; // 0x1A only as the last byte
};

TEST(ApplyTextMode, TranslatesCrLfKeepsLoneCrAndReadsTheEndOfFileMark) {
  // In "ab\r\x1A\n" the mark stands between the CR and the line feed, so neither reading finds a
  // pair and the CR stays. The row with NULs gives its lengths, since a plain literal would end at
  // the first NUL.
  const Case cases[] = {
      {"", "", ""},
      {"\r\n", "\n", "\n"},
      {"\r", "\r", "\r"},
      {"\r\r\n\n", "\r\n\n", "\r\n\n"},
      {"a\r\nb\rc\n", "a\nb\rc\n", "a\nb\rc\n"},
      {"ab\x1A\r\ncd", "ab", "ab\x1A\ncd"},
      {"ab\r\x1A\n", "ab\r", "ab\r\x1A\n"},
      {"ab\r\n\x1A", "ab\n", "ab\n"},
      {"ab\r\x1A", "ab\r", "ab\r"},
      {"\x1A", "", ""},
      {"\x1A\x1A", "", "\x1A"},
      {std::string("\0\r\n\0", 4), std::string("\0\n\0", 3), std::string("\0\n\0", 3)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Applied(c.input, EndOfFileMark::Anywhere), c.anywhere);
    EXPECT_EQ(Applied(c.input, EndOfFileMark::LastByte), c.lastByte);
  }
  std::string whole = "ab\x1A\r\ncd";
  EXPECT_EQ(ApplyTextMode(whole), "ab"); // the string form reads as the C run-time
}

// The rules byte by byte; crLf, when given, hears each CR LF with the line feeds before it.
std::string TextModeByteByByte(const std::string& bytes, EndOfFileMark mark,
                               CrLfLineEnds* crLf = nullptr) {
  // The end is settled before any pair is looked for. Without a 0x1A, find gives npos and min
  // keeps the full size.
  std::size_t end = bytes.size();
  if (mark == EndOfFileMark::Anywhere)
    end = std::min(end, bytes.find('\x1A'));
  else if (!bytes.empty() && bytes.back() == '\x1A')
    end = bytes.size() - 1;
  std::string out;
  std::size_t lineFeeds = 0;
  for (std::size_t i = 0; i < end; ++i) {
    // Only the CR is dropped here; its line feed is copied and counted in the next step. So
    // "\n\r\n\r\n" reports 1, then 2. A CR just before the end has no partner and is kept.
    if (bytes[i] == '\r' && i + 1 < end && bytes[i + 1] == '\n') {
      if (crLf)
        crLf->Add(lineFeeds);
      continue;
    }
    lineFeeds += bytes[i] == '\n' ? 1 : 0;
    out += bytes[i];
  }
  return out;
}

TEST(ApplyTextMode, GivesTheByteByByteResultOnRandomBytes) {
  std::mt19937 random(3);
  const char alphabet[] = {'a', '\r', '\n', '\r', '\0', '\x1A'};
  for (int round = 0; round < 5000; ++round) {
    std::string bytes(random() % 40, 'a');
    for (char& byte : bytes)
      byte = alphabet[random() % (round % 2 ? 6 : 5)]; // every other round without 0x1A
    for (EndOfFileMark mark : {EndOfFileMark::Anywhere, EndOfFileMark::LastByte})
      ASSERT_EQ(Applied(bytes, mark), TextModeByteByByte(bytes, mark)) << round;
  }
}

// This alphabet has no 0x1A, so the mark cuts nothing and both sides read the whole input.
TEST(ApplyTextMode, HearsEveryCrLfWithTheLineFeedsBeforeItOnRandomBytes) {
  std::mt19937 random(4);
  const char alphabet[] = {'a', '\r', '\n', '\r', '\n', '\0'};
  for (int round = 0; round < 5000; ++round) {
    std::string bytes(random() % 60, 'a');
    for (char& byte : bytes)
      byte = alphabet[random() % (round % 3 ? 6 : 3)]; // every third round without CR LF
    CrLfLineEnds expected, got;
    const std::string out = TextModeByteByByte(bytes, EndOfFileMark::LastByte, &expected);
    bytes.resize(ApplyTextMode(bytes.data(), bytes.size(), EndOfFileMark::LastByte, &got));
    ASSERT_EQ(bytes, out) << round;
    ASSERT_EQ(got, expected) << round;
  }
}

} // namespace
} // namespace mirvo
