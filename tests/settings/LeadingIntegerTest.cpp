/*
 * Checks two ways of reading a decimal integer from text: one that gives 0 when no number leads
 * and clamps values out of range, and one that reads number after number from a moving position
 * and reports failure instead.
 */
#include "settings/LeadingInteger.h"

#include <gtest/gtest.h>

#include <limits>

namespace mirvo {
namespace {

TEST(LeadingInteger, FollowsTheRunTimeRulesOfWtoi) {
  struct Case {
    std::u16string_view text;
    std::int32_t expected;
  };
  // A sign counts only directly before a digit, so "- 5" and "--5" give 0.
  const Case cases[] = {
      {u"12pt", 12},
      {u" 9", 9},
      {u"abc", 0},
      {u"-3", -3},
      {u"+7", 7},
      {u"", 0},
      {u"\t\r\n 42x", 42},
      {u"- 5", 0},
      {u"--5", 0},
      {u"0012", 12},
      {u"2147483647", 2147483647},
      {u"2147483648", std::numeric_limits<std::int32_t>::max()},
      {u"-2147483648", std::numeric_limits<std::int32_t>::min()},
      {u"-99999999999999999999", std::numeric_limits<std::int32_t>::min()},
      {u"1 2", 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ParseLeadingInteger(c.text), c.expected) << std::string(c.text.begin(), c.text.end());
}

TEST(LeadingInteger, StreamReadsMoveThePositionOrFail) {
  std::u16string_view text = u" 300 -1\t+0 x 5";
  // The first read skips the blank and stops behind "300", at position 4. The fourth meets "x" and
  // fails, so the 5 is not reached.
  std::size_t position = 0;
  EXPECT_EQ(ReadStreamInteger(text, position), 300);
  EXPECT_EQ(position, 4u);
  EXPECT_EQ(ReadStreamInteger(text, position), -1);
  EXPECT_EQ(ReadStreamInteger(text, position), 0);
  EXPECT_EQ(ReadStreamInteger(text, position), std::nullopt);

  for (std::u16string_view bad : {u"", u"   ", u"-", u"+ 1", u",1", u"2147483648"}) {
    position = 0;
    EXPECT_EQ(ReadStreamInteger(bad, position), std::nullopt)
        << std::string(bad.begin(), bad.end());
  }
  position = 0;
  EXPECT_EQ(ReadStreamInteger(u"-2147483648", position), std::numeric_limits<std::int32_t>::min());
}

} // namespace
} // namespace mirvo
