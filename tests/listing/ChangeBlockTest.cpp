/*
 * Checks the finished listing of small files whose differences form change blocks, from the line
 * comparison through to the marked text. One test fixes which of the shared lines count as
 * similar; a table then builds old and new files from those lines and states the expected text and
 * kinds. The table's pairings rest on those verdicts, so look at that test first when several
 * cases fail together.
 */
#include "inline/LinesAreSimilar.h"
#include "tests/listing/EmitListing.h"
#include "tests/support/LinePair.h"
#include "text/TextConversion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mirvo {
namespace {

constexpr ChangeKind U = ChangeKind::Unchanged;
constexpr ChangeKind A = ChangeKind::Added;
constexpr ChangeKind D = ChangeKind::Deleted;
constexpr ChangeKind C = ChangeKind::Changed;

// Lines that LinesAreSimilar pairs with each other (one token changed among seven equal
// ones), and lines that it pairs with none of them nor with each other.
const std::u16string One = u"int total = 1;";
const std::u16string Two = u"int total = 2;";
const std::u16string Three = u"int total = 3;";
const std::u16string Open = u"while (ready) {";
const std::u16string Close = u"return;";
const std::u16string First = u"#include <stdio.h>";
const std::u16string Last = u"/* end of file */";

bool Similar(const std::u16string& oldText, const std::u16string& newText) {
  const test::LinePair pair(oldText, newText);
  return LinesAreSimilar(pair.Old(), pair.New());
}

TEST(ChangeBlocks, TheFixtureLinesGetTheVerdictsTheCasesAssume) {
  for (const auto* similar : {&One, &Two, &Three})
    for (const auto* other : {&One, &Two, &Three})
      EXPECT_TRUE(Similar(*similar, *other));
  const std::u16string* unrelated[] = {&One, &Open, &Close, &First, &Last};
  // The pointers are compared, not the texts, which leaves out a line against itself. Both orders
  // of each pair are tested, 20 checks in all.
  for (const auto* a : unrelated)
    for (const auto* b : unrelated)
      if (a != b) {
        EXPECT_FALSE(Similar(*a, *b)) << Utf16ToUtf8(*a) << " / " << Utf16ToUtf8(*b);
      }
}

struct BlockCase {
  const char* name;
  std::vector<std::u16string> oldTexts, newTexts;
  std::vector<std::string> lines; // marked: [-deleted-], {+added+}
  // Runs parallel to lines, one kind for each written line.
  ChangeKindList kinds;
};

// In AddedChangedDeleted the pair One and Two fixes the order: Close stands before Two in the new
// file, so it is added first, and Open stands after One in the old file, so it is deleted last.
// With no pair at all, as in NothingSimilar, both deletions come before both additions.
const BlockCase BlockCases[] = {
    {"SimilarLineBetweenCommonLines",
     {First, One, Last},
     {First, Two, Last},
     {"#include <stdio.h>", "int total = [-1-]{+2+};", "/* end of file */"},
     {U, C, U}},
    {"SimilarLineBetweenCommonRuns",
     {First, Open, One, Close, Last},
     {First, Open, Two, Close, Last},
     {"#include <stdio.h>", "while (ready) {", "int total = [-1-]{+2+};", "return;",
      "/* end of file */"},
     {U, U, C, U, U}},
    // The lone common line joins the block, and the block pairs across it.
    {"LoneCommonLinePairedAcross",
     {One, Two},
     {Two, Three},
     {"int total = [-1-]{+2+};", "int total = [-2-]{+3+};"},
     {C, C}},
    {"ChangedThenAdded",
     {One},
     {Two, One},
     {"int total = [-1-]{+2+};", "{+int total = 1;+}"},
     {C, A}},
    {"AddedChangedDeleted",
     {One, Open},
     {Close, Two},
     {"{+return;+}", "int total = [-1-]{+2+};", "[-while (ready) {-]"},
     {A, C, D}},
    {"NothingSimilar",
     {Open, Close},
     {First, Last},
     {"[-while (ready) {-]", "[-return;-]", "{+#include <stdio.h>+}", "{+/* end of file */+}"},
     {D, D, A, A}},
};

class ChangeBlockCases : public testing::TestWithParam<BlockCase> {};

TEST_P(ChangeBlockCases, PairsSimilarLinesInTheOrderOfTheBlockRuns) {
  const BlockCase& c = GetParam();
  auto listing = test::EmitListing(c.oldTexts, c.newTexts);
  EXPECT_EQ(listing.MarkedLines(), c.lines);
  EXPECT_EQ(listing.kinds, c.kinds);
  test::ExpectListingStyles(listing);
}

// The case name ends the test's name, where GoogleTest accepts only letters, digits and
// underscores and no duplicates.
INSTANTIATE_TEST_SUITE_P(Blocks, ChangeBlockCases, testing::ValuesIn(BlockCases),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
} // namespace mirvo
