#include "text/TextMode.h"

#include <gtest/gtest.h>

namespace mirvo {
namespace {

TEST(ApplyTextMode, TranslatesCrLfKeepsLoneCrAndStopsAt1A) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"\r\n", "\n"},
      {"\r", "\r"},
      {"\r\r\n\n", "\r\n\n"},
      {"a\r\nb\rc\n", "a\nb\rc\n"},
      {"ab\x1A\r\ncd", "ab"},
      {"ab\r\x1A\n", "ab\r"},
      {std::string("\0\r\n\0", 4), std::string("\0\n\0", 3)},
  };
  for (auto [input, expected] : cases)
    EXPECT_EQ(ApplyTextMode(input), expected);
}

} // namespace
} // namespace mirvo
