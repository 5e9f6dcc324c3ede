#include "text/TextConversion.h"

#include <gtest/gtest.h>

#include <string>

namespace mirvo {
namespace {

// The same text written both ways. A wide literal is UTF-16 on Windows and UTF-32 elsewhere,
// so each row holds on either platform; a hex escape is one code unit in both.
struct Case {
  const char* name;
  std::u16string utf16;
  std::wstring wide;
};

const Case Cases[] = {
    {"empty", u"", L""},
    {"ASCII", u"Courier New", L"Courier New"},
    {"NUL inside", std::u16string(u"a\0b", 3), std::wstring(L"a\0b", 3)},
    {"Latin-1", u"Caf\u00E9 \u00FF", L"Caf\u00E9 \u00FF"},
    {"BMP", u"\u6E38\u30B4\u30B7\u30C3\u30AF \u20AC \uFFFF",
     L"\u6E38\u30B4\u30B7\u30C3\u30AF \u20AC \uFFFF"},
    {"surrogate pair", u"a\U0001F600b", L"a\U0001F600b"},
    {"highest character", u"\U0010FFFF", L"\U0010FFFF"},
    {"lone high surrogate", u"a\xD800z", L"a\xD800z"},
    {"lone low surrogate", u"a\xDC00z", L"a\xDC00z"},
    {"high surrogate at the end", u"a\xDBFF", L"a\xDBFF"},
    {"low before high", u"\xDC00\xD800", L"\xDC00\xD800"},
};

TEST(WideText, ConvertsEachWayAndRoundTrips) {
  for (const Case& c : Cases) {
    EXPECT_EQ(ToWide(c.utf16), c.wide) << c.name;
    EXPECT_EQ(ToU16(c.wide), c.utf16) << c.name;
    EXPECT_EQ(ToU16(ToWide(c.utf16)), c.utf16) << c.name;
    EXPECT_EQ(ToWide(ToU16(c.wide)), c.wide) << c.name;
  }
}

TEST(WideText, PairsAreJoinedOnlyWhereWcharTIsUtf32) {
  if constexpr (sizeof(wchar_t) == sizeof(char32_t)) {
    EXPECT_EQ(ToWide(u"\U0001F600").size(), 1u);
    EXPECT_EQ(ToWide(u"\xD83D\xDE00"), std::wstring(1, static_cast<wchar_t>(0x1F600)));
    EXPECT_EQ(ToU16(std::wstring(1, static_cast<wchar_t>(0x10000))), u"\xD800\xDC00");
    EXPECT_EQ(ToU16(std::wstring(1, static_cast<wchar_t>(0x110000))), u"\uFFFD")
        << "beyond Unicode";
  } else {
    EXPECT_EQ(ToWide(u"\U0001F600").size(), 2u) << "unit for unit";
  }
}

} // namespace
} // namespace mirvo
