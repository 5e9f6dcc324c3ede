#include "text/MessageBoxText.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace mirvo {
namespace {

TEST(MessageBoxText, DecodesUtf8AndShowsEveryBadByte) {
  const std::pair<std::string, std::wstring> cases[] = {
      {"", L""},
      {"File not found", L"File not found"},
      {"R\xC3\xA9sum\xC3\xA9 \xE2\x82\xAC", L"R\u00E9sum\u00E9 \u20AC"},
      {"\xF0\x9F\x98\x80 smile", L"\U0001F600 smile"},
      {"\xF0\x90\x82\x80", L"\U00010080"}, // its low half looks like a kept byte
      {"a\xFF"
       "b",
       L"a\uFFFDb"}, // the text goes on after a bad byte
      {"\x80"
       "x\x80",
       L"\uFFFDx\uFFFD"},                                            // stray continuation bytes
      {"ok\xE2\x82", L"ok\uFFFD\uFFFD"},                             // cut off by the end
      {"\xC0\xAF/", L"\uFFFD\uFFFD/"},                               // an overlong form
      {"\xED\xA0\x80.", L"\uFFFD\uFFFD\uFFFD."},                     // an encoded surrogate
      {"Read error: C:\\a\xE9.txt", L"Read error: C:\\a\uFFFD.txt"}, // a Latin-1 byte
  };
  for (const auto& [utf8, shown] : cases)
    EXPECT_EQ(MessageBoxText(utf8), shown) << utf8;
}

TEST(MessageBoxText, KeepsTheWholeTextPastAZeroByte) {
  const std::string message("before\0after", 12);
  EXPECT_EQ(MessageBoxText(message), std::wstring(L"before\0after", 12));
}

} // namespace
} // namespace mirvo
