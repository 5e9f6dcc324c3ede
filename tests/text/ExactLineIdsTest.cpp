#include "text/ExactLineIds.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace mirvo {
namespace {

// The straightforward numbering: each text's id the number of different texts before its
// first, old lines first.
std::vector<LineId> NumberedByAMap(const std::vector<std::u16string>& oldTexts,
                                   const std::vector<std::u16string>& newTexts) {
  std::unordered_map<std::u16string, LineId> ids;
  std::vector<LineId> numbered;
  for (const auto* texts : {&oldTexts, &newTexts})
    for (const std::u16string& text : *texts)
      numbered.push_back(ids.try_emplace(text, static_cast<LineId>(ids.size())).first->second);
  return numbered;
}

TEST(GiveExactIds, NumbersTheVeryTextsInTheOrderOfTheirFirstLine) {
  std::mt19937 random(1618); // a fixed start: the same tables every run
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // Texts of a small alphabet, spaces, NULs and lone surrogates among them, so that many
    // are equal, many equal up to spacing, and many differ in one unit at any place; enough
    // lines now and then for the table to grow.
    const std::u16string alphabet(u"a \0\xDC80", 4);
    auto texts = [&] {
      std::vector<std::u16string> lines(random() % 8 == 0 ? 3000 : random() % 40);
      for (std::u16string& line : lines)
        for (std::size_t n = random() % 11; n > 0; --n)
          line += alphabet[random() % alphabet.size()];
      return lines;
    };
    const std::vector<std::u16string> oldTexts = texts(), newTexts = texts();
    LineIdMap map;
    LineTable oldLines, newLines;
    for (const std::u16string& text : oldTexts)
      oldLines.Add(text, map);
    for (const std::u16string& text : newTexts)
      newLines.Add(text, map);
    GiveExactIds(oldLines, newLines);
    const std::vector<LineId> expected = NumberedByAMap(oldTexts, newTexts);
    for (std::size_t i = 0; i < oldTexts.size(); ++i)
      ASSERT_EQ(oldLines[i].id, expected[i]) << "old line " << i;
    for (std::size_t i = 0; i < newTexts.size(); ++i)
      ASSERT_EQ(newLines[i].id, expected[oldTexts.size() + i]) << "new line " << i;
  }
}

} // namespace
} // namespace mirvo
