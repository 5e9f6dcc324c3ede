#include "text/TextMode.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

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

// The rule byte by byte.
std::string TextModeByteByByte(const std::string& bytes) {
  std::string out;
  for (std::size_t i = 0; i < bytes.size() && bytes[i] != '\x1A'; ++i)
    if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n'))
      out += bytes[i];
  return out;
}

TEST(ApplyTextMode, GivesTheByteByByteResultOnRandomBytes) {
  std::mt19937 random(3);
  const char alphabet[] = {'a', '\r', '\n', '\r', '\0', '\x1A'};
  for (int round = 0; round < 5000; ++round) {
    std::string bytes(random() % 40, 'a');
    for (char& byte : bytes)
      byte = alphabet[random() % (round % 2 ? 6 : 5)]; // every other round without 0x1A
    std::string rewritten = bytes;
    ASSERT_EQ(ApplyTextMode(rewritten), TextModeByteByByte(bytes)) << round;
  }
}

} // namespace
} // namespace mirvo
