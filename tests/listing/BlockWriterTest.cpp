/*
 * Checks how the lines of a change block are paired and written, at two levels. The table cases
 * send small files through EmitListing and compare the marked text, the kinds and the styles. The
 * later tests call BlockWriter and WriteChangedPair directly with a RecordingSink, which shows
 * what has been written after each step. The table depends on which of a few shared lines are
 * similar, so a test of its own pins those verdicts down.
 */
#include "listing/BlockWriter.h"

#include "text/Utf8.h"
#include "inline/LinesAreSimilar.h"
#include "tests/listing/EmitListing.h"
#include "tests/support/LinePair.h"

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

TEST(BlockWriter, TheFixtureLinesGetTheVerdictsTheCasesAssume) {
  for (const auto* similar : {&One, &Two, &Three})
    for (const auto* other : {&One, &Two, &Three})
      EXPECT_TRUE(Similar(*similar, *other));
  // One stands for the three similar lines here; Two and Three are not compared with the unrelated
  // ones.
  const std::u16string* unrelated[] = {&One, &Open, &Close, &First, &Last};
  for (const auto* a : unrelated)
    for (const auto* b : unrelated)
      if (a != b) {
        EXPECT_FALSE(Similar(*a, *b)) << Utf16ToUtf8(*a) << " / " << Utf16ToUtf8(*b);
      }
}

struct BlockCase {
  // Becomes the end of the test's name, so GoogleTest needs it unique and made of letters, digits
  // and underscores.
  const char* name;
  std::vector<std::u16string> oldTexts, newTexts;
  std::vector<std::string> lines; // marked: [-deleted-], {+added+}
  // One kind for each entry of lines: a changed pair counts once, though it uses up an old and a
  // new line.
  ChangeKindList kinds;
};

// In ChangedThenAdded the old line equals the second new line, yet it is paired with the first,
// similar one: 1 becomes 2, and the equal line is written as added.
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
    {"ChangedThenAdded", {One}, {Two, One}, {"int total = [-1-]{+2+};", "{+int total = 1;+}"}, {C, A}},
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

class BlockWriterCases : public testing::TestWithParam<BlockCase> {};

TEST_P(BlockWriterCases, PairsSimilarLinesInTheOrderOfTheBlockRuns) {
  const BlockCase& c = GetParam();
  auto listing = test::EmitListing(c.oldTexts, c.newTexts);
  EXPECT_EQ(listing.MarkedLines(), c.lines);
  EXPECT_EQ(listing.kinds, c.kinds);
  test::ExpectListingStyles(listing);
}

INSTANTIATE_TEST_SUITE_P(Blocks, BlockWriterCases, testing::ValuesIn(BlockCases),
                         [](const auto& test) { return std::string(test.param.name); });

// The block writer driven run by run: deletions wait for the next run of another kind.
TEST(BlockWriter, HeldDeletionsAreWrittenBeforeTheNextRunOfAnotherKind) {
  // Both tables take their ids from this one map, so ids can be compared across the two files.
  LineIdMap idMap;
  auto table = [&idMap](std::vector<std::u16string> texts) {
    LineTable lines;
    for (auto& text : texts)
      lines.push_back({idMap.Insert(text), text});
    return lines;
  };
  LineTable oldLines = table({u"skip", u"x", u"y", u"z"});
  LineTable newLines = table({u"skip", u"p", u"z"});
  LineTokens oldTokens(oldLines), newTokens(newLines);
  test::RecordingSink sink;
  // Both sides start at index 1, past skip. Three deleted lines then bring oldIndex to 4, and one
  // inserted line brings newIndex to 2.
  BlockWriter writer(oldTokens, newTokens, 1, 1, sink);

  writer.OnBlockRun(RunKind::Deleted, 1);
  writer.OnBlockRun(RunKind::Deleted, 1);
  EXPECT_TRUE(sink.runs.empty());
  EXPECT_EQ(writer.heldDeleted, (std::vector<std::int32_t>{1, 2}));
  writer.OnBlockRun(RunKind::Inserted, 1);
  writer.OnBlockRun(RunKind::Deleted, 1);
  // No run follows the deleted z to push it out, so without this call it would stay held and be
  // missing from the sink. It is written as deleted although the new table has an equal z: the
  // runs decide, not the texts.
  writer.WriteHeldDeleted();
  EXPECT_EQ(sink.Text(), u"x\ny\np\nz\n");
  EXPECT_EQ(writer.lineKinds, (ChangeKindList{D, D, A, D}));
  EXPECT_EQ(writer.oldIndex, 4);
  EXPECT_EQ(writer.newIndex, 2);
}

TEST(WriteChangedPair, EndsWithAPlainLineBreak) {
  const test::LinePair pair(u"", u"f(a);");
  test::RecordingSink sink;
  WriteChangedPair(pair.Old(), pair.New(), sink);
  const auto lines = sink.Lines();
  ASSERT_EQ(lines.size(), 1u);
  // An old line without tokens: every new token is added.
  EXPECT_EQ(test::Marked(lines[0]), "{+f+}{+(+}{+a+}{+)+}{+;+}");
  // The break stays Unchanged although every token of the line is added.
  EXPECT_EQ(lines[0].lineBreak, (test::RecordedRun{u"\n", RunStyle::Unchanged}));
}

} // namespace
} // namespace mirvo
