#include "text/LineIdMap.h"

#include "tests/support/CompareLineText.h"

#include "tests/support/AllTexts.h"

#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <vector>

namespace mirvo {
namespace {

TEST(LineIdMap, TextsEqualUpToSpacingShareTheFirstInsertedCanonicalText) {
  LineIdMap map;
  LineId first = map.Insert(u" int  x; ");
  LineId second = map.Insert(u"int x;");
  EXPECT_EQ(first, second);
  EXPECT_EQ(map.Text(first), u" int  x; ");
  EXPECT_EQ(map.Size(), 1u);
}

TEST(LineIdMap, DifferentTextsGetDifferentIds) {
  LineIdMap map;
  LineId plain = map.Insert(u"int x;");
  EXPECT_NE(map.Insert(u"int\tx;"), plain);
  EXPECT_NE(map.Insert(u"Int x;"), plain);
  EXPECT_EQ(map.Insert(u""), map.Insert(u"    "));
  EXPECT_EQ(map.Size(), 4u);
}

TEST(LineIdMap, IdsStayValidWhileTheMapGrows) {
  auto text = [](int i, std::u16string_view indent) {
    return std::u16string(indent) + u"line " +
           std::u16string(1, static_cast<char16_t>(u'A' + i % 50)) +
           std::u16string(static_cast<std::size_t>(i / 50), u'x');
  };
  std::deque<std::u16string> texts; // the map views the texts inserted
  LineIdMap map;
  std::vector<LineId> ids;
  for (int i = 0; i < 2000; ++i)
    ids.push_back(map.Insert(texts.emplace_back(text(i, u""))));
  for (int i = 0; i < 2000; ++i)
    EXPECT_EQ(map.Insert(text(i, u"  ")), ids[static_cast<std::size_t>(i)]);
  EXPECT_EQ(map.Size(), 2000u);
}

} // namespace
} // namespace mirvo

namespace mirvo {
namespace {

TEST(LineIdMap, IdsAreEqualExactlyWhenCompareLineTextSaysEqual) {
  // Every text of up to four characters over spaces, two letters, a tab and a NUL.
  const std::vector<std::u16string> texts = test::AllTexts(std::u16string_view(u" a\tB\0", 5), 4);
  LineIdMap map;
  std::vector<LineId> ids;
  for (const auto& text : texts)
    ids.push_back(map.Insert(text));
  for (std::size_t i = 0; i < texts.size(); i += 5)
    for (std::size_t j = 0; j < texts.size(); ++j)
      ASSERT_EQ(ids[i] == ids[j], CompareLineText(texts[i], texts[j]) == 0) << i << " " << j;
}

TEST(SameUpToSpacing, AgreesWithCompareLineTextOnEveryShortPair) {
  // The map compares texts only when their hashes agree, so the comparison is tested alone.
  const std::vector<std::u16string> texts = test::AllTexts(std::u16string_view(u" a\tB\0", 5), 4);
  for (std::size_t i = 0; i < texts.size(); i += 3)
    for (std::size_t j = 0; j < texts.size(); ++j)
      ASSERT_EQ(SameUpToSpacing(texts[i], texts[j]), CompareLineText(texts[i], texts[j]) == 0)
          << i << " " << j;
}

TEST(LineIdMap, LongerTextsThatDifferInSpacingAloneShareAnId) {
  // Random texts of words and runs of spaces, each beside copies of itself with the spacing
  // changed (at the start, between words, at the end, after a NUL) and with one word
  // changed.
  std::mt19937 random(11);
  const std::u16string_view words[] = {u"a", u"B", u"ab", u"\t", std::u16string_view(u"\0", 1)};
  auto spaces = [&](std::size_t most) { return std::u16string(random() % (most + 1), u' '); };
  std::deque<std::u16string> texts; // the map views them
  for (int round = 0; round < 3000; ++round) {
    std::vector<std::u16string_view> sequence;
    for (std::size_t count = random() % 8; count > 0; --count)
      sequence.push_back(words[random() % std::size(words)]);
    const std::size_t changedWord = sequence.empty() ? 0 : random() % sequence.size();
    for (int variant = 0; variant < 4; ++variant) {
      std::u16string text = spaces(3);
      for (std::size_t k = 0; k < sequence.size(); ++k) {
        text += variant == 3 && k == changedWord ? std::u16string_view(u"x") : sequence[k];
        text += spaces(2); // no space between two words makes them one
      }
      texts.push_back(text);
    }
  }
  LineIdMap map;
  std::vector<LineId> ids;
  for (const std::u16string& text : texts)
    ids.push_back(map.Insert(text));
  for (std::size_t i = 0; i < texts.size(); ++i) {
    for (std::size_t j = i - i % 4; j < i - i % 4 + 4; ++j) {
      const bool same = CompareLineText(texts[i], texts[j]) == 0;
      ASSERT_EQ(ids[i] == ids[j], same) << i << " " << j;
      ASSERT_EQ(SameUpToSpacing(texts[i], texts[j]), same) << i << " " << j;
    }
  }
}

TEST(LineIdMap, DeepIndentationsAreSkippedAsAnyOther) {
  // Indentations of every depth up to 13, read four spaces at a time, before texts that are
  // the same up to spacing or not, also once a run of spaces or a space at the end follows.
  const std::u16string_view bodies[] = {u"",     u"a",   u"a b",    u"a  b",    u"ab",
                                        u"a b ", u"\tb", u"x = 1;", u"x  = 1;", u"  "};
  std::deque<std::u16string> texts;
  for (const std::u16string_view body : bodies)
    for (std::size_t depth = 0; depth <= 13; ++depth)
      texts.push_back(std::u16string(depth, u' ') + std::u16string(body));
  LineIdMap map;
  std::vector<LineId> ids;
  for (const std::u16string& text : texts)
    ids.push_back(map.Insert(text));
  for (std::size_t i = 0; i < texts.size(); ++i) {
    for (std::size_t j = 0; j < texts.size(); ++j) {
      const bool same = CompareLineText(texts[i], texts[j]) == 0;
      ASSERT_EQ(ids[i] == ids[j], same) << i << " " << j;
      ASSERT_EQ(SameUpToSpacing(texts[i], texts[j]), same) << i << " " << j;
    }
  }
}

TEST(LineIdMap, InsertAllGivesTheIdsOfInsertingOneAfterTheOther) {
  // Many lines, so that the table grows on the way, with repeats near and far.
  std::mt19937 random(12);
  std::deque<std::u16string> texts;
  for (int i = 0; i < 20000; ++i) {
    const auto value = random() % (i % 3 == 0 ? 50 : 8000);
    texts.push_back(std::u16string(random() % 3, u' ') + u"line " +
                    std::u16string(1, static_cast<char16_t>(u'a' + value % 26)) +
                    std::u16string(value / 26, u'x'));
  }
  LineIdMap oneByOne, together;
  std::vector<std::u16string_view> views;
  std::vector<LineId> expected;
  for (const std::u16string& text : texts) {
    expected.push_back(oneByOne.Insert(text));
    views.push_back(text);
  }
  std::vector<LineId> ids(views.size(), LineId(-1));
  together.InsertAll(views.data(), views.size(), ids.data());
  for (std::size_t i = 0; i < ids.size(); ++i)
    ASSERT_EQ(ids[i], expected[i]) << i;
  EXPECT_EQ(together.Size(), oneByOne.Size());
}

} // namespace
} // namespace mirvo
