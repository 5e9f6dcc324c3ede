#include "tests/support/CompareLineText.h"

#include "tests/support/AllTexts.h"

#include <gtest/gtest.h>

#include <string>

namespace mirvo {
namespace {

std::u16string Normalised(std::u16string_view text) {
  std::u16string out;
  for (char16_t c : text)
    if (c != u' ' || (!out.empty() && out.back() != u' '))
      out.push_back(c);
  while (!out.empty() && out.back() == u' ')
    out.pop_back();
  return out;
}

struct Case {
  std::u16string a, b;
  int expected;
};

TEST(CompareLineText, IgnoresSpacingOnlyAndIsCaseSensitive) {
  const Case cases[] = {
      {u"", u"", 0},
      {u"", u"    ", 0},
      {u" int  x; ", u"int x;", 0},
      {u"int\tx;", u"int x;", -1}, // tab (9) sorts before space (32)
      {u"Int x;", u"int x;", -1},
      {u"a b", u"ab", -1}, // ' ' < 'b'
      {u"ab", u"a b", 1},
      {u"abc", u"ab", 1},
      {u"ab", u"abc", -1},
      {u"ab   ", u"ab", 0},
      {u"a    b", u"a b", 0},
      {u"x", u"", 1},
      {u"", u"x", -1},
      {std::u16string(u"ab\0zz", 5), u"ab", 1}, // a NUL is a character like any other
      {std::u16string(u"ab\0", 3), std::u16string(u"ab\0c", 4), -1},
      {std::u16string(u"\0ab", 3), u"   ", 1},
      {std::u16string(u" \0 ", 3), std::u16string(u"\0", 1), 0},
      {u"\xFFFF", u"\x0100", 1}, // unsigned code units
      {u"\xD800", u"z", 1},
      {u"a \t b", u"a\tb", 1}, // space (32) after a sorts above tab (9)
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CompareLineText(c.a, c.b), c.expected)
        << std::string(c.a.begin(), c.a.end()) << " vs " << std::string(c.b.begin(), c.b.end());
    EXPECT_EQ(CompareLineText(c.b, c.a), -c.expected);
  }
}

TEST(CompareLineText, AgreesWithComparingNormalisedTexts) {
  // Every text of up to four characters over spaces, two letters, a tab and a NUL.
  const std::vector<std::u16string> texts = test::AllTexts(std::u16string_view(u" a\tB\0", 5), 4);
  for (std::size_t i = 0; i < texts.size(); i += 7)
    for (std::size_t j = 0; j < texts.size(); j += 3) {
      auto x = Normalised(texts[i]), y = Normalised(texts[j]);
      int expected = x == y ? 0 : (x < y ? -1 : 1);
      ASSERT_EQ(CompareLineText(texts[i], texts[j]), expected) << i << " " << j;
    }
}

} // namespace
} // namespace mirvo
