#include "pairing/VerdictCache.h"

#include "text/Line.h"
#include "text/LineIdMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mirvo {
namespace {

// Lines of one map, each viewing a text of its own.
struct Lines {
  LineIdMap idMap;
  LineTable table;
  Line Add(const std::u16string& text) {
    table.Add(text, idMap);
    return table[table.size() - 1];
  }
};

TEST(VerdictCache, FindsAVerdictForTheSameTextsInOtherLines) {
  Lines lines;
  const Line oldLine = lines.Add(u"int x = 1;");
  const Line newLine = lines.Add(u"int x = 2;");
  const Line oldAgain = lines.Add(u"int x = 1;"); // another line, the same text
  VerdictCache cache;
  cache.Reserve(1);
  EXPECT_EQ(cache.Find(oldLine, newLine), nullptr);
  cache.Remember(oldLine, newLine, {true, false});
  const PairVerdict* found = cache.Find(oldAgain, newLine);
  ASSERT_NE(found, nullptr);
  EXPECT_TRUE(found->similar);
  EXPECT_FALSE(found->longPair);
  // The pair the other way round is another pair.
  EXPECT_EQ(cache.Find(newLine, oldLine), nullptr);
}

TEST(VerdictCache, ALineOfTheSameIdSpelledApartIsNotFound) {
  Lines lines;
  const Line oldLine = lines.Add(u"f(a,  b);");
  const Line newLine = lines.Add(u"f(a, c);");
  const Line respaced = lines.Add(u"  f(a, b);");
  ASSERT_EQ(oldLine.id, respaced.id);
  VerdictCache cache;
  cache.Reserve(1);
  cache.Remember(oldLine, newLine, {false, true});
  EXPECT_EQ(cache.Find(respaced, newLine), nullptr);
  ASSERT_NE(cache.Find(oldLine, newLine), nullptr);
  EXPECT_TRUE(cache.Find(oldLine, newLine)->longPair);
}

TEST(VerdictCache, EmptyLinesAreRemembered) {
  Lines lines;
  const Line empty = lines.Add(u"");
  const Line other = lines.Add(u"x");
  VerdictCache cache;
  cache.Reserve(4);
  cache.Remember(empty, other, {true, false});
  cache.Remember(other, empty, {false, false});
  ASSERT_NE(cache.Find(empty, other), nullptr);
  EXPECT_TRUE(cache.Find(empty, other)->similar);
  ASSERT_NE(cache.Find(other, empty), nullptr);
  EXPECT_FALSE(cache.Find(other, empty)->similar);
}

TEST(VerdictCache, WithoutRoomNothingIsKept) {
  Lines lines;
  const Line a = lines.Add(u"a");
  const Line b = lines.Add(u"b");
  VerdictCache cache;
  cache.Remember(a, b, {true, false});
  EXPECT_EQ(cache.Find(a, b), nullptr);
}

TEST(VerdictCache, MorePairsThanRoomGiveOnlyTheirOwnVerdicts) {
  // Far more pairs than slots: a verdict may be gone, but one that is found is the one
  // remembered for that very pair.
  Lines lines;
  std::vector<Line> all;
  for (int i = 0; i < 200; ++i)
    all.push_back(lines.Add(u"line " + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)) +
                            std::u16string(static_cast<std::size_t>(i / 26), u'!')));
  auto verdictOf = [](std::size_t o, std::size_t n) {
    return PairVerdict{(o * 7 + n) % 3 == 0, (o + n) % 5 == 0};
  };
  VerdictCache cache;
  cache.Reserve(8);
  for (std::size_t o = 0; o < all.size(); ++o)
    for (std::size_t n = 0; n < all.size(); n += 7)
      cache.Remember(all[o], all[n], verdictOf(o, n));
  int found = 0;
  for (std::size_t o = 0; o < all.size(); ++o)
    for (std::size_t n = 0; n < all.size(); n += 7)
      if (const PairVerdict* verdict = cache.Find(all[o], all[n])) {
        ++found;
        EXPECT_EQ(verdict->similar, verdictOf(o, n).similar);
        EXPECT_EQ(verdict->longPair, verdictOf(o, n).longPair);
      }
  EXPECT_GT(found, 0);
}

} // namespace
} // namespace mirvo
