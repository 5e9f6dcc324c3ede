#include "text/LineIdMap.h"

#include "tests/support/CompareLineText.h"

#include "tests/support/AllTexts.h"

#include <gtest/gtest.h>

#include <deque>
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

} // namespace
} // namespace mirvo
