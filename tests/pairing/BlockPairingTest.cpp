#include "pairing/BlockPairing.h"

#include "tests/pairing/PairingTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace mirvo {
namespace {

using test::PairingTables;

constexpr RunKind Common = RunKind::Common;
constexpr RunKind Inserted = RunKind::Inserted;
constexpr RunKind Deleted = RunKind::Deleted;

// The block of all lines of both tables, as the line comparison gives it when no line is
// common: the old lines deleted, then the new lines inserted.
ChangeBlock WholeBlock(const PairingTables& tables, std::vector<EditRun>& lineRuns) {
  const auto oldCount = static_cast<std::int32_t>(tables.oldLines.size());
  const auto newCount = static_cast<std::int32_t>(tables.newLines.size());
  lineRuns = {{Deleted, oldCount}, {Inserted, newCount}};
  return {0, oldCount, 0, newCount, lineRuns};
}

struct PairingCase {
  const char* name;
  std::vector<std::u16string> oldTexts, newTexts;
  std::vector<EditRun> runs;
};

const PairingCase PairingCases[] = {
    {"OneChangedTokenPairs", {u"int x = 1;"}, {u"int x = 2;"}, {{Common, 1}}},
    {"UnrelatedLinesStayApart", {u"while (ready) {"}, {u"return;"}, {{Deleted, 1}, {Inserted, 1}}},
    {"AnInsertionPairsWithTheLongerLine",
     {u"x y", u"foo(a, b);"},
     {u"foo(a, b, c);"},
     {{Deleted, 1}, {Common, 1}}},
    // Only the first old line and the second new line are alike: the new line before the
    // pair is added, the old line after it deleted.
    {"APairCrossesTheBlock",
     {u"alpha = beta + gamma;", u"zzzz"},
     {u"qqqq", u"alpha = beta + gamma + 1;"},
     {{Inserted, 1}, {Common, 1}, {Deleted, 1}}},
    {"LinesEqualUpToSpacingPair", {u"  if (a)  {"}, {u"if (a) {"}, {{Common, 1}}},
};

class BlockPairingCases : public testing::TestWithParam<PairingCase> {};

TEST_P(BlockPairingCases, GiveTheRunsOfTheSimilaritySearch) {
  const PairingCase& c = GetParam();
  const PairingTables tables(c.oldTexts, c.newTexts);
  BlockPairing pairing(tables.oldLines, tables.newLines, PairingLimits{});
  std::vector<EditRun> lineRuns;
  const ChangeBlock block = WholeBlock(tables, lineRuns);
  const BlockPairs& pairs = pairing.Pair(block);
  EXPECT_EQ(pairs.runs, c.runs);
  EXPECT_EQ(pairs.runs, tables.DirectRuns(0, block.oldCount, 0, block.newCount));
  EXPECT_FALSE(pairs.largeBlock);
  EXPECT_FALSE(pairs.longLines);
}

INSTANTIATE_TEST_SUITE_P(Blocks, BlockPairingCases, testing::ValuesIn(PairingCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(BlockPairing, TheBlocksLinesComeWithTheirTokens) {
  const PairingTables tables({u"keep", u"int x = 1;"}, {u"int x = 2;"});
  BlockPairing pairing(tables.oldLines, tables.newLines, PairingLimits{});
  std::vector<EditRun> lineRuns = {{Deleted, 1}, {Inserted, 1}};
  pairing.Pair({1, 1, 0, 1, lineRuns});
  const TokenizedLine oldLine = pairing.OldLine(1);
  const TokenizedLine newLine = pairing.NewLine(0);
  EXPECT_EQ(oldLine.line.text, u"int x = 1;");
  EXPECT_EQ(newLine.line.text, u"int x = 2;");
  std::u16string joined;
  for (std::size_t k = 0; k < TokenCount(oldLine); ++k)
    joined += TokenText(oldLine, k);
  EXPECT_EQ(joined, u"int x = 1;");
  ASSERT_EQ(TokenCount(newLine), TokenCount(oldLine));
  ASSERT_TRUE(HasTokenIds(oldLine) && HasTokenIds(newLine));
  // Equal tokens have equal ids, the changed one another.
  for (std::size_t k = 0; k < TokenCount(oldLine); ++k)
    EXPECT_EQ(oldLine.tokenIds[k] == newLine.tokenIds[k], TokenText(oldLine, k) != u"1") << k;
}

// Lines of one id may differ in spacing, and spacing counts in the similarity test: a
// verdict found for one spelling must not be taken for another.
TEST(BlockPairing, LinesOfOneIdSpelledApartGetVerdictsOfTheirOwn) {
  // Only insertions, but 4 + 9 characters are not above 20 ...
  const std::u16string narrow = u"x=1; y=2;";
  // ... while 4 + 20 are; both new lines have one id.
  const std::u16string wide = u"x=1;            y=2;";
  const PairingTables tables({u"x=1;", u"x=1;"}, {narrow, wide});
  ASSERT_EQ(tables.newLines[0].id, tables.newLines[1].id);
  ASSERT_FALSE(tables.Similar(0, 0));
  ASSERT_TRUE(tables.Similar(1, 1));

  BlockPairing pairing(tables.oldLines, tables.newLines, PairingLimits{});
  std::vector<EditRun> lineRuns = {{Deleted, 1}, {Inserted, 1}};
  EXPECT_EQ(pairing.Pair({0, 1, 0, 1, lineRuns}).runs,
            (std::vector<EditRun>{{Deleted, 1}, {Inserted, 1}}));
  EXPECT_EQ(pairing.Pair({1, 1, 1, 1, lineRuns}).runs, (std::vector<EditRun>{{Common, 1}}));
  // And the other way round, the wide spelling first.
  BlockPairing again(tables.oldLines, tables.newLines, PairingLimits{});
  EXPECT_EQ(again.Pair({1, 1, 1, 1, lineRuns}).runs, (std::vector<EditRun>{{Common, 1}}));
  EXPECT_EQ(again.Pair({0, 1, 0, 1, lineRuns}).runs,
            (std::vector<EditRun>{{Deleted, 1}, {Inserted, 1}}));
}

// A limit of work for one block; a search asks about a pair while work is left, so 1 lets it
// ask once and 0 not at all.
PairingLimits WorkLimit(std::int64_t work) {
  PairingLimits limits;
  limits.blockPairingWork = work;
  return limits;
}

// The block of the line comparison of old p k against new q k r: p deleted, q inserted, the
// lone common k, r inserted. p and q are alike.
struct SmallBlock {
  PairingTables tables{{u"int count = 1;", u"k"}, {u"int count = 2;", u"k", u"r"}};
  std::vector<EditRun> lineRuns = {{Deleted, 1}, {Inserted, 1}, {Common, 1}, {Inserted, 1}};
  ChangeBlock block{0, 2, 0, 3, lineRuns};
};

TEST(BlockPairing, WithinTheBudgetTheBlockIsPairedExactly) {
  SmallBlock small;
  BlockPairing unlimited(small.tables.oldLines, small.tables.newLines, PairingLimits{});
  const std::int64_t work = unlimited.Pair(small.block).work;
  EXPECT_GT(work, 0);
  // Exactly the work it needs.
  BlockPairing pairing(small.tables.oldLines, small.tables.newLines, WorkLimit(work));
  const BlockPairs& pairs = pairing.Pair(small.block);
  EXPECT_FALSE(pairs.largeBlock);
  EXPECT_EQ(pairs.work, work);
  EXPECT_EQ(pairs.runs, small.tables.DirectRuns(0, 2, 0, 3));
  EXPECT_EQ(pairs.runs, (std::vector<EditRun>{{Common, 2}, {Inserted, 1}}));
}

TEST(BlockPairing, PastTheBudgetTheLeadingLinesArePairedAndTheRestKeepsItsLineRuns) {
  // The whole block needs more than one pair asked about; p against q, before the first
  // common line, needs one.
  SmallBlock small;
  BlockPairing pairing(small.tables.oldLines, small.tables.newLines, WorkLimit(1));
  const BlockPairs& pairs = pairing.Pair(small.block);
  EXPECT_TRUE(pairs.largeBlock);
  EXPECT_FALSE(pairs.longLines);
  EXPECT_EQ(pairs.runs, (std::vector<EditRun>{{Common, 1}, {Common, 1}, {Inserted, 1}}));
}

TEST(BlockPairing, WithoutRoomForTheLeadingLinesTheyAreDeletedAndAdded) {
  SmallBlock small;
  BlockPairing pairing(small.tables.oldLines, small.tables.newLines, WorkLimit(0));
  const BlockPairs& pairs = pairing.Pair(small.block);
  EXPECT_TRUE(pairs.largeBlock);
  EXPECT_EQ(pairs.runs,
            (std::vector<EditRun>{{Deleted, 1}, {Inserted, 1}, {Common, 1}, {Inserted, 1}}));
}

TEST(BlockPairing, ABlockWithoutCommonLinesPastTheBudgetIsDeletedThenAdded) {
  const PairingTables tables({u"int a = 1;", u"int b = 2;"}, {u"int a = 9;", u"int b = 8;"});
  BlockPairing pairing(tables.oldLines, tables.newLines, WorkLimit(1));
  std::vector<EditRun> lineRuns;
  const BlockPairs& pairs = pairing.Pair(WholeBlock(tables, lineRuns));
  EXPECT_TRUE(pairs.largeBlock);
  EXPECT_EQ(pairs.runs, (std::vector<EditRun>{{Deleted, 2}, {Inserted, 2}}));
}

TEST(BlockPairing, AVerdictOfALongPairIsSaidSoAlsoWhenItIsFoundAgain) {
  PairingLimits limits;
  limits.lineTokenCells = 1; // every pair of lines of more than one token is long
  const PairingTables tables({u"int count = 1;", u"int count = 1;"},
                             {u"int count = 2;", u"int count = 2;"});
  BlockPairing pairing(tables.oldLines, tables.newLines, limits);
  std::vector<EditRun> lineRuns = {{Deleted, 1}, {Inserted, 1}};
  EXPECT_TRUE(pairing.Pair({0, 1, 0, 1, lineRuns}).longLines);
  // The same texts again: the verdict is the one kept, and still from a long pair.
  const BlockPairs& again = pairing.Pair({1, 1, 1, 1, lineRuns});
  EXPECT_EQ(again.runs, (std::vector<EditRun>{{Common, 1}}));
  EXPECT_TRUE(again.longLines);

  BlockPairing exact(tables.oldLines, tables.newLines, PairingLimits{});
  EXPECT_FALSE(exact.Pair({0, 1, 0, 1, lineRuns}).longLines);
}

// A line of the words 0 .. words - 1 in an order of its own (word k is a letter three times
// and a capital), so that the profiles of all such lines are alike and no pair is turned
// down before its test.
std::u16string ShuffledWords(std::mt19937& random, int words) {
  std::vector<int> order(static_cast<std::size_t>(words));
  std::iota(order.begin(), order.end(), 0);
  std::shuffle(order.begin(), order.end(), random);
  std::u16string line;
  for (int word : order) {
    line.append(3, static_cast<char16_t>(u'a' + word % 26));
    line += static_cast<char16_t>(u'A' + word / 26);
    line += u' ';
  }
  return line;
}

bool TextsAlike(const std::u16string& oldText, const std::u16string& newText) {
  const PairingTables tables({oldText}, {newText});
  return tables.Similar(0, 0);
}

// count old and count new lines of shuffled words, no old line alike with a new one.
std::pair<std::vector<std::u16string>, std::vector<std::u16string>>
ShuffledBlock(std::mt19937& random, int count, int words) {
  std::vector<std::u16string> oldTexts, newTexts;
  for (int i = 0; i < count; ++i)
    oldTexts.push_back(ShuffledWords(random, words));
  while (static_cast<int>(newTexts.size()) < count) {
    std::u16string text = ShuffledWords(random, words);
    if (std::none_of(oldTexts.begin(), oldTexts.end(),
                     [&](const std::u16string& old) { return TextsAlike(old, text); }))
      newTexts.push_back(std::move(text));
  }
  return {oldTexts, newTexts};
}

TEST(BlockPairing, ABlockOfCostlyTestsReachesTheLimitAfterFewerPairsThanOneOfCheapTests) {
  // Two blocks of 16 x 16 lines in which no pair is alike, so that both searches ask about
  // the same pairs: one of lines of 8 words, one of lines of 60.
  std::mt19937 random(4242);
  const auto [cheapOld, cheapNew] = ShuffledBlock(random, 16, 8);
  const PairingTables cheapTables(cheapOld, cheapNew);
  const auto [costlyOld, costlyNew] = ShuffledBlock(random, 16, 60);
  const PairingTables costlyTables(costlyOld, costlyNew);
  std::vector<EditRun> lineRuns;
  BlockPairing cheap(cheapTables.oldLines, cheapTables.newLines, PairingLimits{});
  const BlockPairs cheapPairs = cheap.Pair(WholeBlock(cheapTables, lineRuns));
  BlockPairing costly(costlyTables.oldLines, costlyTables.newLines, PairingLimits{});
  const BlockPairs costlyPairs = costly.Pair(WholeBlock(costlyTables, lineRuns));
  EXPECT_EQ(cheapPairs.runs, (std::vector<EditRun>{{Deleted, 16}, {Inserted, 16}}));
  EXPECT_EQ(costlyPairs.runs, cheapPairs.runs);
  // The same pairs asked about, each test of long lines costing far more.
  EXPECT_GT(costlyPairs.work, 10 * cheapPairs.work);

  // With the work the cheap block needs, it is paired exactly; the costly one passes the
  // limit after fewer pairs, its last test begun within the limit.
  const PairingLimits limits = WorkLimit(cheapPairs.work);
  BlockPairing cheapLimited(cheapTables.oldLines, cheapTables.newLines, limits);
  EXPECT_FALSE(cheapLimited.Pair(WholeBlock(cheapTables, lineRuns)).largeBlock);
  BlockPairing costlyLimited(costlyTables.oldLines, costlyTables.newLines, limits);
  const BlockPairs& limited = costlyLimited.Pair(WholeBlock(costlyTables, lineRuns));
  EXPECT_TRUE(limited.largeBlock);
  EXPECT_EQ(limited.runs, (std::vector<EditRun>{{Deleted, 16}, {Inserted, 16}}));
  EXPECT_GE(limited.work, cheapPairs.work);
  EXPECT_LT(limited.work, costlyPairs.work / 4);
}

// Three blocks of one comparison, each of two similar pairs.
struct ThreeBlocks {
  PairingTables tables{{u"int a = 1;", u"int b = 2;", u"int c = 3;", u"int d = 4;", u"int e = 5;",
                        u"int f = 6;"},
                       {u"int a = 10;", u"int b = 20;", u"int c = 30;", u"int d = 40;",
                        u"int e = 50;", u"int f = 60;"}};
  std::vector<EditRun> lineRuns = {{Deleted, 2}, {Inserted, 2}};
  ChangeBlock Block(std::int32_t i) const { return {2 * i, 2, 2 * i, 2, lineRuns}; }
};

TEST(BlockPairing, OnceTheComparisonsWorkIsSpentTheLaterBlocksAreDeletedAndAdded) {
  const ThreeBlocks blocks;
  BlockPairing unlimited(blocks.tables.oldLines, blocks.tables.newLines, PairingLimits{});
  const std::int64_t firstWork = unlimited.Pair(blocks.Block(0)).work;
  ASSERT_GT(firstWork, 0);
  // The work of the first block allowed for the whole comparison, or for each of its 12
  // lines a twelfth of it.
  struct Case {
    std::int64_t comparison, perLine;
  };
  for (const Case& c : {Case{firstWork, 0}, Case{0, (firstWork + 11) / 12}}) {
    SCOPED_TRACE(std::to_string(c.comparison) + " + " + std::to_string(c.perLine) + " a line");
    PairingLimits limits;
    limits.comparisonPairingWork = c.comparison;
    limits.pairingWorkPerLine = c.perLine;
    BlockPairing pairing(blocks.tables.oldLines, blocks.tables.newLines, limits);
    const BlockPairs& first = pairing.Pair(blocks.Block(0));
    EXPECT_FALSE(first.largeBlock);
    EXPECT_EQ(first.runs, (std::vector<EditRun>{{Common, 2}}));
    for (std::int32_t i : {1, 2}) {
      const BlockPairs& later = pairing.Pair(blocks.Block(i));
      EXPECT_TRUE(later.largeBlock) << i;
      EXPECT_EQ(later.runs, (std::vector<EditRun>{{Deleted, 2}, {Inserted, 2}})) << i;
    }
  }
  // With the three blocks' work allowed, all are paired.
  PairingLimits enough;
  enough.comparisonPairingWork = 3 * firstWork + 1000;
  enough.pairingWorkPerLine = 0;
  BlockPairing pairing(blocks.tables.oldLines, blocks.tables.newLines, enough);
  for (std::int32_t i : {0, 1, 2})
    EXPECT_FALSE(pairing.Pair(blocks.Block(i)).largeBlock) << i;
}

// A line of a few tokens from a small alphabet, spaced so that lines of one id come in
// several spellings: the gaps that have spaces have one to four, and lines may be indented.
std::u16string SpacedLine(std::mt19937& random, const std::vector<std::u16string>& shape,
                          std::uint32_t spacedGaps) {
  std::u16string line(random() % 2 ? random() % 12 : 0, u' ');
  for (std::size_t i = 0; i < shape.size(); ++i) {
    if (i > 0 && (spacedGaps >> i & 1))
      line.append(1 + random() % 4, u' ');
    line += shape[i];
  }
  return line;
}

std::vector<std::u16string> SpacedLines(std::mt19937& random, int count) {
  static const std::u16string pieces[] = {u"a", u"b", u"x1", u"(", u")", u"+", u"=", u";"};
  // A few shapes, each spelled many ways: equal, similar and unrelated lines abound.
  std::vector<std::pair<std::vector<std::u16string>, std::uint32_t>> shapes(4);
  for (auto& [shape, gaps] : shapes) {
    shape.resize(random() % 7);
    for (std::u16string& piece : shape)
      piece = pieces[random() % std::size(pieces)];
    gaps = static_cast<std::uint32_t>(random());
  }
  std::vector<std::u16string> lines;
  for (int i = 0; i < count; ++i) {
    const auto& [shape, gaps] = shapes[random() % shapes.size()];
    lines.push_back(SpacedLine(random, shape, gaps));
  }
  return lines;
}

TEST(BlockPairing, KeptVerdictsGiveTheRunsOfTheSimilarityTestItself) {
  // Each round pairs the tables block after block with one pairing, so verdicts found in
  // one block are taken in the next, and compares every block with the search that calls
  // LinesAreSimilar itself.
  std::mt19937 random(7215);
  int spellingsJudgedApart = 0; // pairs of one id pair whose verdicts differ
  for (int round = 0; round < 100; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const PairingTables tables(SpacedLines(random, 40), SpacedLines(random, 40));
    BlockPairing pairing(tables.oldLines, tables.newLines, PairingLimits{});
    std::int32_t oldFirst = 0, newFirst = 0;
    while (oldFirst < 40 && newFirst < 40) {
      const auto oldCount = std::min<std::int32_t>(40 - oldFirst, 1 + random() % 8);
      const auto newCount = std::min<std::int32_t>(40 - newFirst, 1 + random() % 8);
      const std::vector<EditRun> lineRuns = {{Deleted, oldCount}, {Inserted, newCount}};
      const BlockPairs& pairs = pairing.Pair({oldFirst, oldCount, newFirst, newCount, lineRuns});
      EXPECT_EQ(pairs.runs, tables.DirectRuns(oldFirst, oldCount, newFirst, newCount));
      EXPECT_FALSE(pairs.largeBlock);
      oldFirst += oldCount;
      newFirst += newCount;
    }
    // Whether a verdict kept for two ids would have been wrong for another spelling.
    for (std::int32_t o = 0; o < 40 && spellingsJudgedApart == 0; ++o)
      for (std::int32_t n = 0; n < 40; n += 3)
        for (std::int32_t o2 = o + 1; o2 < 40; ++o2)
          if (tables.oldLines[static_cast<std::size_t>(o)].id ==
                  tables.oldLines[static_cast<std::size_t>(o2)].id &&
              tables.Similar(o, n) != tables.Similar(o2, n))
            ++spellingsJudgedApart;
  }
  // The alphabet is small enough that such pairs come up, so the rounds above would catch
  // a verdict kept by ids alone.
  EXPECT_GT(spellingsJudgedApart, 0);
}

TEST(BlockPairing, AfterABlockOfManyDistinctTokensTheNextBlocksAreStillPairedAlike) {
  // The first block alone has more distinct tokens than the pairing keeps ids for, so the
  // ids start afresh before the next block; those blocks must be paired as the similarity
  // test itself pairs them, whatever ids their tokens got. The first block's old and new
  // lines share no character but the space, so that none of its pairs gets far.
  std::mt19937 random(1414);
  const std::int32_t large =
      static_cast<std::int32_t>(std::sqrt(static_cast<double>(limits::TokenIdsKept))) + 8;
  std::vector<std::u16string> oldTexts, newTexts;
  for (std::int32_t i = 0; i < large; ++i) {
    std::u16string oldText, newText;
    for (std::int32_t k = 0; k < large; ++k) {
      const std::string number = std::to_string(i * large + k);
      oldText += u"o" + std::u16string(number.begin(), number.end()) + u" ";
      newText += u"q";
      for (char digit : number)
        newText += static_cast<char16_t>(u'a' + (digit - '0'));
      newText += u" ";
    }
    oldTexts.push_back(oldText);
    newTexts.push_back(newText);
  }
  const std::vector<std::u16string> oldRest = SpacedLines(random, 40),
                                    newRest = SpacedLines(random, 40);
  oldTexts.insert(oldTexts.end(), oldRest.begin(), oldRest.end());
  newTexts.insert(newTexts.end(), newRest.begin(), newRest.end());
  const PairingTables tables(oldTexts, newTexts);
  BlockPairing pairing(tables.oldLines, tables.newLines, PairingLimits{});
  const std::vector<EditRun> largeRuns = {{Deleted, large}, {Inserted, large}};
  EXPECT_EQ(pairing.Pair({0, large, 0, large, largeRuns}).runs, largeRuns);
  for (std::int32_t first = large; first < large + 40; first += 8) {
    const std::vector<EditRun> lineRuns = {{Deleted, 8}, {Inserted, 8}};
    EXPECT_EQ(pairing.Pair({first, 8, first, 8, lineRuns}).runs,
              tables.DirectRuns(first, 8, first, 8));
  }
}

TEST(BlockPairing, AVerdictCacheOfFewEntriesChangesNoVerdict) {
  // Each round pairs the tables block after block with pairings whose caches hold 1, 2 or
  // 8 entries, so that verdicts are lost and found again all the time: their runs must be
  // those of the similarity test itself, as if every verdict were kept, and they must say
  // that long pairs were met as the pairing with the full cache does. Some pairs are long,
  // so that a kept verdict carries that too.
  std::mt19937 random(90210);
  for (int round = 0; round < 60; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const PairingTables tables(SpacedLines(random, 40), SpacedLines(random, 40));
    PairingLimits limits;
    limits.lineTokenCells = 4 + random() % 20;
    BlockPairing fullCache(tables.oldLines, tables.newLines, limits);
    std::vector<std::unique_ptr<BlockPairing>> smallCaches;
    for (std::size_t entries : {1, 2, 8}) {
      PairingLimits small = limits;
      small.verdictCacheEntries = entries;
      smallCaches.push_back(
          std::make_unique<BlockPairing>(tables.oldLines, tables.newLines, small));
    }
    std::int32_t oldFirst = 0, newFirst = 0;
    while (oldFirst < 40 && newFirst < 40) {
      const auto oldCount =
          std::min<std::int32_t>(40 - oldFirst, 1 + static_cast<std::int32_t>(random() % 10));
      const auto newCount =
          std::min<std::int32_t>(40 - newFirst, 1 + static_cast<std::int32_t>(random() % 10));
      const std::vector<EditRun> lineRuns = {{Deleted, oldCount}, {Inserted, newCount}};
      const ChangeBlock block{oldFirst, oldCount, newFirst, newCount, lineRuns};
      const std::vector<EditRun> direct =
          tables.DirectRuns(oldFirst, oldCount, newFirst, newCount, limits);
      const BlockPairs expected = fullCache.Pair(block);
      EXPECT_EQ(expected.runs, direct);
      for (const auto& pairing : smallCaches) {
        const BlockPairs& pairs = pairing->Pair(block);
        EXPECT_EQ(pairs.runs, direct);
        EXPECT_EQ(pairs.longLines, expected.longLines);
        EXPECT_FALSE(pairs.largeBlock);
      }
      oldFirst += oldCount;
      newFirst += newCount;
    }
  }
}

// A block of declarations renamed and renumbered: many lines alike, so the pairing's search
// runs long and tests many pairs.
std::vector<std::u16string> Declarations(const char* name, int count, int offset) {
  std::vector<std::u16string> lines;
  for (int i = 0; i < count; ++i) {
    const std::string text =
        "int " + std::string(name) + std::to_string(i) + " = " + std::to_string(i + offset) + ";";
    lines.emplace_back(text.begin(), text.end());
  }
  return lines;
}

struct StopPairing {};

TEST(BlockPairing, TheCheckpointIsCalledDuringTheSearchAndItsThrowEndsThePairing) {
  const PairingTables tables(Declarations("v", 300, 0), Declarations("w", 300, 1));
  std::vector<EditRun> lineRuns;
  const ChangeBlock block = WholeBlock(tables, lineRuns);
  BlockPairing plain(tables.oldLines, tables.newLines, PairingLimits{});
  const std::vector<EditRun> expected = plain.Pair(block).runs;

  // A checkpoint that lets it go on changes nothing.
  BlockPairing watched(tables.oldLines, tables.newLines, PairingLimits{});
  int calls = 0;
  watched.checkpoint = [&calls] { ++calls; };
  EXPECT_EQ(watched.Pair(block).runs, expected);
  EXPECT_GT(calls, 1);

  // One that throws ends the pairing with its exception, at its first call and at a later
  // one; the same pairing then pairs the block afresh.
  for (const int throwAt : {1, calls / 2}) {
    SCOPED_TRACE("throw at call " + std::to_string(throwAt));
    BlockPairing stopped(tables.oldLines, tables.newLines, PairingLimits{});
    int seen = 0;
    stopped.checkpoint = [&seen, throwAt] {
      if (++seen == throwAt)
        throw StopPairing();
    };
    EXPECT_THROW(stopped.Pair(block), StopPairing);
    EXPECT_EQ(seen, throwAt);
    stopped.checkpoint = nullptr;
    EXPECT_EQ(stopped.Pair(block).runs, expected);
  }
}

} // namespace
} // namespace mirvo
