/*
 * Checks that the pairing's verdict cache returns a verdict only for the pair of line texts it was
 * remembered for, however many pairs compete for its slots. The tests build an old and a new line
 * table over one id map, make room with Reserve, store verdicts by line position with Remember and
 * look them up with Find, where a null result means not known. The closing test feeds the same
 * random operations to the cache and to a plain model of it and compares the answers. Since a
 * newer pair may replace an older one, a miss is acceptable in the crowded tests but a wrong
 * verdict is not.
 */
#include "pairing/VerdictCache.h"

#include "text/Line.h"
#include "text/LineIdMap.h"

#include <gtest/gtest.h>

#include <bit>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace mirvo {
namespace {

// An old and a new table of one map.
struct Tables {
  LineIdMap idMap;
  LineTable oldLines, newLines;
  Tables(const std::vector<std::u16string>& oldTexts, const std::vector<std::u16string>& newTexts) {
    for (const std::u16string& text : oldTexts)
      oldLines.Add(text, idMap);
    for (const std::u16string& text : newTexts)
      newLines.Add(text, idMap);
  }
};

TEST(VerdictCache, FindsAVerdictForTheSameTextsInOtherLines) {
  const Tables tables({u"int x = 1;", u"int x = 1;", u"int x = 2;"},
                      {u"int x = 2;", u"int x = 2;"});
  VerdictCache cache(tables.oldLines, tables.newLines);
  cache.Reserve(1);
  EXPECT_EQ(cache.Find(0, 0), nullptr);
  cache.Remember(0, 0, {true, false});
  for (auto [o, n] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
    const PairVerdict* found = cache.Find(o, n);
    ASSERT_NE(found, nullptr) << o << " " << n;
    EXPECT_TRUE(found->similar);
    EXPECT_FALSE(found->longPair);
  }
  // Old "int x = 2;" against new "int x = 2;" is another pair of texts.
  EXPECT_EQ(cache.Find(2, 0), nullptr);
}

TEST(VerdictCache, ALineOfTheSameIdSpelledApartIsNotFound) {
  const Tables tables({u"f(a,  b);", u"  f(a, b);"}, {u"f(a, c);", u"f(a,c);"});
  // Without this check the test could pass for the wrong reason: if the ids differed, Find(1, 0)
  // would miss on the id and the comparison of the texts would go untested.
  ASSERT_EQ(tables.oldLines[0].id, tables.oldLines[1].id);
  VerdictCache cache(tables.oldLines, tables.newLines);
  cache.Reserve(1);
  cache.Remember(0, 0, {false, true});
  EXPECT_EQ(cache.Find(1, 0), nullptr);
  EXPECT_EQ(cache.Find(0, 1), nullptr);
  ASSERT_NE(cache.Find(0, 0), nullptr);
  EXPECT_TRUE(cache.Find(0, 0)->longPair);
}

// The two pairs are mirror images, empty against "x" and "x" against empty, with different similar
// values, so a cache that mixed up the old and new sides would show here.
TEST(VerdictCache, EmptyLinesAreRemembered) {
  const Tables tables({u"", u"x"}, {u"x", u""});
  VerdictCache cache(tables.oldLines, tables.newLines);
  cache.Reserve(4);
  cache.Remember(0, 0, {true, false});
  cache.Remember(1, 1, {false, false});
  ASSERT_NE(cache.Find(0, 0), nullptr);
  EXPECT_TRUE(cache.Find(0, 0)->similar);
  ASSERT_NE(cache.Find(1, 1), nullptr);
  EXPECT_FALSE(cache.Find(1, 1)->similar);
}

TEST(VerdictCache, WithoutRoomNothingIsKept) {
  const Tables tables({u"a"}, {u"b"});
  VerdictCache cache(tables.oldLines, tables.newLines);
  // Reserve has not been called, so Remember must cope with a cache that has no slots and simply
  // drop the verdict.
  cache.Remember(0, 0, {true, false});
  EXPECT_EQ(cache.Find(0, 0), nullptr);
}

TEST(VerdictCache, ItsRoomNeverPassesItsMost) {
  const Tables tables({u"a"}, {u"b"});
  struct Case {
    std::size_t most, pairs, slots;
  };
  // The first case asks for 2^40 pairs and must stop at the most allowed. Small requests still get
  // 64 slots, as with 10 pairs, unless the most is lower: 5 pairs with a most of 1 give 1 slot.
  for (const Case& c :
       {Case{limits::VerdictCacheEntries, std::size_t{1} << 40, limits::VerdictCacheEntries},
        Case{limits::VerdictCacheEntries, 10, 64}, Case{64, 1000000, 64}, Case{64, 31, 64},
        Case{4, 1000, 4}, Case{1, 5, 1}}) {
    VerdictCache cache(tables.oldLines, tables.newLines, c.most);
    cache.Reserve(c.pairs);
    cache.Reserve(c.pairs / 2); // never shrinks, and never grows past the most
    EXPECT_EQ(cache.Slots(), c.slots) << c.most << " " << c.pairs;
  }
}

TEST(VerdictCache, MorePairsThanRoomGiveOnlyTheirOwnVerdicts) {
  // Far more pairs than slots: a verdict may be gone, but one that is found is the one
  // remembered for that very pair.
  std::vector<std::u16string> texts;
  for (int i = 0; i < 200; ++i)
    texts.push_back(u"line " + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)) +
                    std::u16string(static_cast<std::size_t>(i / 26), u'!'));
  const Tables tables(texts, texts);
  // The verdict follows from the positions alone, so the second loop can work it out again instead
  // of storing 200 * 29 = 5800 of them. For o = 1 and n = 14 the sums are 21 and 15, so both flags
  // are true.
  auto verdictOf = [](std::int32_t o, std::int32_t n) {
    return PairVerdict{(o * 7 + n) % 3 == 0, (o + n) % 5 == 0};
  };
  VerdictCache cache(tables.oldLines, tables.newLines);
  cache.Reserve(8);
  for (std::int32_t o = 0; o < 200; ++o)
    for (std::int32_t n = 0; n < 200; n += 7)
      cache.Remember(o, n, verdictOf(o, n));
  int found = 0;
  for (std::int32_t o = 0; o < 200; ++o)
    for (std::int32_t n = 0; n < 200; n += 7)
      if (const PairVerdict* verdict = cache.Find(o, n)) {
        ++found;
        EXPECT_EQ(verdict->similar, verdictOf(o, n).similar);
        EXPECT_EQ(verdict->longPair, verdictOf(o, n).longPair);
      }
  // Guards against an empty success: a cache that kept nothing would pass the loop above without
  // one comparison.
  EXPECT_GT(found, 0);
}

// The cache written out plainly, its entries holding the lines' ids and the verdict beside
// the positions, in the same slots.
class PlainVerdictCache {
public:
  PlainVerdictCache(const LineTable& oldTable, const LineTable& newTable, std::size_t slots)
      : oldLines(oldTable), newLines(newTable), entries(slots) {}
  std::optional<PairVerdict> Find(std::int32_t o, std::int32_t n) const {
    const Line oldLine = oldLines[static_cast<std::size_t>(o)];
    const Line newLine = newLines[static_cast<std::size_t>(n)];
    const Entry& entry = entries[SlotOf(oldLine.id, newLine.id)];
    // A negative position marks an entry never written; the ids alone could not tell, as they
    // start at 0. Equal ids are still not enough, because lines that differ in white space can
    // share an id, so the texts are compared next.
    if (entry.oldPosition < 0 || entry.oldId != oldLine.id || entry.newId != newLine.id)
      return std::nullopt;
    const bool sameOld = entry.oldPosition == o ||
                         oldLines[static_cast<std::size_t>(entry.oldPosition)].text == oldLine.text;
    const bool sameNew = entry.newPosition == n ||
                         newLines[static_cast<std::size_t>(entry.newPosition)].text == newLine.text;
    if (!(sameOld && sameNew))
      return std::nullopt;
    return entry.verdict;
  }
  void Remember(std::int32_t o, std::int32_t n, PairVerdict verdict) {
    const LineId oldId = oldLines[static_cast<std::size_t>(o)].id;
    const LineId newId = newLines[static_cast<std::size_t>(n)].id;
    // Replaces whatever the slot held, so the newest pair wins. The comparison with the real cache
    // depends on both replacing alike.
    entries[SlotOf(oldId, newId)] = {oldId, newId, o, n, verdict};
  }

private:
  struct Entry {
    LineId oldId = 0, newId = 0;
    std::int32_t oldPosition = -1, newPosition = -1;
    PairVerdict verdict;
  };
  std::size_t SlotOf(LineId oldId, LineId newId) const {
    const std::uint64_t key = (std::uint64_t{oldId} << 32) | newId;
    // The mask works as a remainder only when the number of entries is a power of two: 32 entries
    // give the mask 31 and slots 0 to 31.
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15u) >> 32) & (entries.size() - 1);
  }
  // Entries keep positions, not texts, so Find reads the tables again and they must outlive the
  // cache.
  const LineTable& oldLines;
  const LineTable& newLines;
  std::vector<Entry> entries;
};

// Remembered and asked in a random order, over lines of few ids spelled several ways, the
// cache finds exactly the verdicts the plain one finds, at sizes where slots are replaced
// often and where they are not.
TEST(VerdictCache, FindsWhatThePlainCacheFinds) {
  // The fixed seed repeats the same sequence on each run, so a failure can be reproduced.
  std::mt19937 random(1226);
  std::vector<std::u16string> oldTexts, newTexts;
  const std::u16string spellings[] = {u"x = 1;", u"x  = 1;", u"x = 1; ", u"\tx = 1;"};
  for (int k = 0; k < 300; ++k) {
    // One to three copies of one of five letters make 15 words, and four spellings make at most 60
    // texts. With 300 lines a side, many positions share a text or differ from another only in
    // white space.
    const std::u16string word(1 + random() % 3, static_cast<char16_t>(u'a' + random() % 5));
    oldTexts.push_back(word + spellings[random() % 4]);
    newTexts.push_back(word + spellings[random() % 4]);
  }
  oldTexts.push_back(u"");
  newTexts.push_back(u"");
  const Tables tables(oldTexts, newTexts);
  const auto lines = static_cast<std::uint32_t>(oldTexts.size());
  for (std::size_t most : {std::size_t{32}, std::size_t{256}, limits::VerdictCacheEntries}) {
    VerdictCache cache(tables.oldLines, tables.newLines, most);
    cache.Reserve(most);
    // Both caches need the same number of slots, or different pairs would collide and their hits
    // could not be compared.
    ASSERT_EQ(cache.Slots(), most);
    PlainVerdictCache plain(tables.oldLines, tables.newLines, most);
    int found = 0;
    for (int step = 0; step < 40000; ++step) {
      const auto o = static_cast<std::int32_t>(random() % lines);
      const auto n = static_cast<std::int32_t>(random() % lines);
      if (random() % 2 == 0) {
        const PairVerdict verdict{random() % 2 == 0, random() % 3 == 0};
        cache.Remember(o, n, verdict);
        plain.Remember(o, n, verdict);
        continue;
      }
      const std::optional<PairVerdict> expected = plain.Find(o, n);
      const PairVerdict* verdict = cache.Find(o, n);
      // Compared in both directions: the cache may neither miss a verdict the plain one still
      // holds nor return one it has lost.
      ASSERT_EQ(verdict != nullptr, expected.has_value()) << o << " " << n << " " << most;
      if (verdict != nullptr) {
        ++found;
        EXPECT_EQ(verdict->similar, expected->similar);
        EXPECT_EQ(verdict->longPair, expected->longPair);
      }
    }
    EXPECT_GT(found, 100) << most;
  }
}

} // namespace
} // namespace mirvo
