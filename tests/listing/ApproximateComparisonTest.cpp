// The comparison of blocks and line pairs that pass a limit: still every line once, the old
// file rebuilt from the unchanged and deleted text, the new one from the unchanged and added
// text, and the place noted.
#include "listing/ApproximateComparison.h"

#include "pairing/BlockPairing.h"
#include "tests/listing/EmitListing.h"
#include "text/Line.h"
#include "text/LineIdMap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace mirvo {
namespace {

using test::EmitListing;
using test::EmittedListing;
using Reason = ApproximateComparison::Reason;

constexpr ChangeKind U = ChangeKind::Unchanged;
constexpr ChangeKind A = ChangeKind::Added;
constexpr ChangeKind D = ChangeKind::Deleted;

// The old and the new file as the listing shows them: the unchanged and deleted text, and
// the unchanged and added text, line by line.
struct Rebuilt {
  std::vector<std::u16string> oldLines, newLines;
};

Rebuilt Rebuild(const EmittedListing& listing) {
  Rebuilt rebuilt;
  const std::vector<test::RecordedLine> lines = listing.sink.Lines();
  EXPECT_EQ(lines.size(), listing.kinds.size());
  for (std::size_t i = 0; i < lines.size() && i < listing.kinds.size(); ++i) {
    std::u16string oldText, newText;
    for (const test::RecordedRun& run : lines[i].runs) {
      if (run.style != RunStyle::Added)
        oldText += run.text;
      if (run.style != RunStyle::Deleted)
        newText += run.text;
    }
    if (listing.kinds[i] != ChangeKind::Added)
      rebuilt.oldLines.push_back(oldText);
    if (listing.kinds[i] != ChangeKind::Deleted)
      rebuilt.newLines.push_back(newText);
  }
  return rebuilt;
}

void ExpectRebuilds(const EmittedListing& listing, const std::vector<std::u16string>& oldTexts,
                    const std::vector<std::u16string>& newTexts) {
  const Rebuilt rebuilt = Rebuild(listing);
  EXPECT_EQ(rebuilt.oldLines, oldTexts);
  EXPECT_EQ(rebuilt.newLines, newTexts);
  test::ExpectListingStyles(listing);
}

// A limit of work for one block; a search asks about a pair while work is left, so 1 lets it
// ask once.
ComparisonLimits BlockLimit(std::int64_t work) {
  ComparisonLimits limits;
  limits.blockPairingWork = work;
  return limits;
}

// The work of the pairing of these lines as one block of their own.
std::int64_t PairingWork(const std::vector<std::u16string>& oldTexts,
                         const std::vector<std::u16string>& newTexts) {
  LineIdMap idMap;
  LineTable oldLines, newLines;
  for (const std::u16string& text : oldTexts)
    oldLines.Add(text, idMap);
  for (const std::u16string& text : newTexts)
    newLines.Add(text, idMap);
  const auto oldCount = static_cast<std::int32_t>(oldTexts.size());
  const auto newCount = static_cast<std::int32_t>(newTexts.size());
  const std::vector<EditRun> lineRuns = {{RunKind::Deleted, oldCount},
                                         {RunKind::Inserted, newCount}};
  BlockPairing pairing(oldLines, newLines, PairingLimits{});
  return pairing.Pair({0, oldCount, 0, newCount, lineRuns}).work;
}

TEST(ApproximateComparison, ALargeBlockIsWrittenByItsLineRunsAndNoted) {
  // 'a' on every line against 'a' and 'b' in turn: the line comparison keeps the first a,
  // deletes four and keeps the other three between the b's; those lone common a's join one
  // block. Past the limit the block is written as those runs.
  const std::vector<std::u16string> oldTexts(8, u"a");
  std::vector<std::u16string> newTexts;
  for (int i = 0; i < 8; ++i)
    newTexts.push_back(i % 2 ? u"b" : u"a");
  ApproximationList notes;
  const EmittedListing listing = EmitListing(oldTexts, newTexts, BlockLimit(1), &notes);
  ExpectRebuilds(listing, oldTexts, newTexts);
  EXPECT_EQ(listing.kinds, (ChangeKindList{U, D, D, D, D, A, U, A, U, A, U, A}));
  // The first a is a block of its own, before the deleted lines.
  EXPECT_EQ(notes, (ApproximationList{{Reason::LargeBlock, 1, 7, 1, 7}}));

  // Without the limit the same files give the exact block pairing, and no note.
  ApproximationList none;
  const EmittedListing exact = EmitListing(oldTexts, newTexts, ComparisonLimits{}, &none);
  EXPECT_TRUE(none.empty());
  ExpectRebuilds(exact, oldTexts, newTexts);
}

TEST(ApproximateComparison, TheLinesBeforeTheFirstCommonLineArePairedWhenThatFits) {
  // The block: two old lines deleted, three new lines inserted, then lone common lines with
  // an added line between them. Its pairing passes the work that the leading 2 x 3 needs on
  // its own, and they fit in as much again.
  const std::vector<std::u16string> oldTexts = {
      u"int count = 1;", u"return value;", u"}", u"k", u"one", u"two"};
  const std::vector<std::u16string> newTexts = {
      u"int count = 2;", u"return values;", u"x1", u"}", u"x2", u"k", u"one", u"two"};
  const std::int64_t leadingWork =
      PairingWork({oldTexts[0], oldTexts[1]}, {newTexts[0], newTexts[1], newTexts[2]});
  ASSERT_LT(leadingWork, PairingWork({oldTexts.begin(), oldTexts.begin() + 3},
                                     {newTexts.begin(), newTexts.begin() + 5}));
  ApproximationList notes;
  const EmittedListing listing = EmitListing(oldTexts, newTexts, BlockLimit(leadingWork), &notes);
  ExpectRebuilds(listing, oldTexts, newTexts);
  EXPECT_EQ(listing.MarkedLines(),
            (std::vector<std::string>{"int count = [-1-]{+2+};", "return value{+s+};", "{+x1+}",
                                      "}", "{+x2+}", "k", "one", "two"}));
  // k, one and two are a common run of three: the block ends before them.
  EXPECT_EQ(notes, (ApproximationList{{Reason::LargeBlock, 0, 3, 0, 5}}));
}

TEST(ApproximateComparison, ABlockWithoutCommonLinesIsDeletedThenAdded) {
  const std::vector<std::u16string> oldTexts = {u"keep", u"keep too", u"int a = 1;", u"int b = 2;",
                                                u"int c = 3;"};
  const std::vector<std::u16string> newTexts = {u"keep", u"keep too", u"int a = 9;", u"int b = 8;",
                                                u"int c = 7;"};
  ApproximationList notes;
  const EmittedListing listing = EmitListing(oldTexts, newTexts, BlockLimit(1), &notes);
  ExpectRebuilds(listing, oldTexts, newTexts);
  EXPECT_EQ(listing.kinds, (ChangeKindList{U, U, D, D, D, A, A, A}));
  EXPECT_EQ(notes, (ApproximationList{{Reason::LargeBlock, 2, 3, 2, 3}}));
}

TEST(ApproximateComparison, BlocksPastTheComparisonsWorkAreWrittenByTheirLineRunsAndNoted) {
  // Three blocks of two changed declarations between common lines; the comparison may do
  // the work of the first block alone.
  const std::vector<std::u16string> oldTexts = {u"{", u"{", u"int a = 1;", u"int b = 2;",
                                                u"}", u"}", u"int c = 3;", u"int d = 4;",
                                                u"{", u"{", u"int e = 5;", u"int f = 6;"};
  const std::vector<std::u16string> newTexts = {u"{", u"{", u"int a = 10;", u"int b = 20;",
                                                u"}", u"}", u"int c = 30;", u"int d = 40;",
                                                u"{", u"{", u"int e = 50;", u"int f = 60;"};
  ComparisonLimits limits;
  limits.comparisonPairingWork =
      PairingWork({oldTexts[2], oldTexts[3]}, {newTexts[2], newTexts[3]});
  limits.pairingWorkPerLine = 0;
  ApproximationList notes;
  const EmittedListing listing = EmitListing(oldTexts, newTexts, limits, &notes);
  ExpectRebuilds(listing, oldTexts, newTexts);
  constexpr ChangeKind C = ChangeKind::Changed;
  EXPECT_EQ(listing.kinds, (ChangeKindList{U, U, C, C, U, U, D, D, A, A, U, U, D, D, A, A}));
  EXPECT_EQ(notes, (ApproximationList{{Reason::LargeBlock, 6, 2, 6, 2},
                                      {Reason::LargeBlock, 10, 2, 10, 2}}));
}

TEST(ApproximateComparison, ALongLinePairFollowsTheInsertAndDeleteScript) {
  const std::vector<std::u16string> oldTexts = {u"total = first + second + third + fourth;"};
  const std::vector<std::u16string> newTexts = {u"total = first + other + third + fourth;"};
  ComparisonLimits limits;
  limits.lineTokenCells = 10;
  ApproximationList notes;
  const EmittedListing listing = EmitListing(oldTexts, newTexts, limits, &notes);
  ExpectRebuilds(listing, oldTexts, newTexts);
  ASSERT_EQ(listing.kinds, (ChangeKindList{ChangeKind::Changed}));
  EXPECT_EQ(listing.MarkedLines()[0], "total = first + [-second-]{+other+} + third + fourth;");
  EXPECT_EQ(notes, (ApproximationList{{Reason::LongLines, 0, 1, 0, 1}}));
}

TEST(ApproximateComparison, PastTheSearchLimitTheMiddleOfALongPairIsReplacedWhole) {
  const std::vector<std::u16string> oldTexts = {u"f(alpha, beta, gamma, delta);"};
  const std::vector<std::u16string> newTexts = {u"f(one, two, three, four);"};
  ComparisonLimits limits;
  limits.lineTokenCells = 10;
  limits.approximateSearchSteps = 5;
  ApproximationList notes;
  const EmittedListing listing = EmitListing(oldTexts, newTexts, limits, &notes);
  ExpectRebuilds(listing, oldTexts, newTexts);
  EXPECT_EQ(listing.kinds, (ChangeKindList{D, A}));
  EXPECT_EQ(notes, (ApproximationList{{Reason::LongLines, 0, 1, 0, 1}}));
}

// Lines of a small alphabet, so that equal and similar lines abound.
std::vector<std::u16string> RandomLines(std::mt19937& random, int count) {
  static const std::u16string words[] = {u"a", u"b", u"x = 1;",    u"x = 2;",   u"if (a) {",
                                         u"}", u"",  u"return b;", u"f(a, b);", u"f(a, c);"};
  std::vector<std::u16string> lines;
  for (int i = 0; i < count; ++i)
    lines.push_back(words[random() % std::size(words)] +
                    (random() % 4 == 0 ? std::u16string(u" + ") + words[random() % 3] : u""));
  return lines;
}

TEST(ApproximateComparison, AnyLimitKeepsEveryLineAndLimitsNotReachedChangeNothing) {
  std::mt19937 random(20261222);
  for (int round = 0; round < 400; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const std::vector<std::u16string> oldTexts =
        RandomLines(random, 1 + static_cast<int>(random() % 30));
    const std::vector<std::u16string> newTexts =
        RandomLines(random, 1 + static_cast<int>(random() % 30));
    ComparisonLimits limits;
    // From no pair asked about to the work of blocks of a few dozen tests, for one block
    // and for all of them.
    limits.blockPairingWork = random() % 10000;
    limits.comparisonPairingWork = random() % 20000;
    limits.pairingWorkPerLine = random() % 400;
    limits.lineTokenCells = random() % 40;
    limits.lineCharCells = 20 + random() % 200;
    limits.approximateSearchSteps = random() % 30;
    ApproximationList notes;
    const EmittedListing listing = EmitListing(oldTexts, newTexts, limits, &notes);
    ExpectRebuilds(listing, oldTexts, newTexts);
    for (const ApproximateComparison& note : notes) {
      EXPECT_GE(note.oldCount, 1);
      EXPECT_GE(note.newCount, 1);
      EXPECT_LE(note.oldFirst + note.oldCount, static_cast<std::int32_t>(oldTexts.size()));
      EXPECT_LE(note.newFirst + note.newCount, static_cast<std::int32_t>(newTexts.size()));
    }
    if (notes.empty()) {
      // Nothing passed a limit: the listing is the exact one.
      const EmittedListing exact = EmitListing(oldTexts, newTexts);
      EXPECT_EQ(listing.sink.runs, exact.sink.runs);
    }
  }
}

TEST(ApproximateComparison, TheLineSearchPastItsLimitKeepsEveryLineAndNotesItsLines) {
  // Two files of 600 lines of a hundred texts, in another order: the line search needs far
  // more than the small limit, and the same listing comes on any number of threads.
  std::mt19937 random(26);
  auto lines = [&random] {
    std::vector<std::u16string> texts;
    for (int i = 0; i < 600; ++i)
      texts.push_back(u"line " + std::u16string(1, static_cast<char16_t>(u'A' + random() % 100)));
    return texts;
  };
  const std::vector<std::u16string> oldTexts = lines(), newTexts = lines();
  ComparisonLimits limits;
  limits.lineSearch = {20000, 2000};
  limits.lineSearchWorkPerLine = 0;
  limits.threads = 1;
  ApproximationList notes;
  const EmittedListing listing = EmitListing(oldTexts, newTexts, limits, &notes);
  ExpectRebuilds(listing, oldTexts, newTexts);
  ASSERT_FALSE(notes.empty());
  EXPECT_EQ(notes[0].reason, Reason::LineSearch);
  for (std::size_t i = 1; i < notes.size(); ++i)
    EXPECT_GE(notes[i].oldFirst, notes[i - 1].oldFirst) << "in document order";
  EXPECT_TRUE(DescribeApproximation(notes[0]).ends_with(
      " were compared approximately: too many differences to find the fewest deleted and "
      "added lines"));
  for (unsigned threads : {2u, 3u, 0u}) {
    limits.threads = threads;
    ApproximationList other;
    const EmittedListing again = EmitListing(oldTexts, newTexts, limits, &other);
    EXPECT_EQ(again.sink.runs, listing.sink.runs) << threads << " threads";
    EXPECT_EQ(other, notes) << threads << " threads";
  }
  // The limit of the program: exact, and no note.
  ApproximationList none;
  const EmittedListing exact = EmitListing(oldTexts, newTexts, ComparisonLimits{}, &none);
  EXPECT_TRUE(none.empty());
  EXPECT_NE(exact.sink.runs, listing.sink.runs);
}

TEST(ApproximateComparison, TheNoteNamesTheLinesFromOne) {
  EXPECT_EQ(DescribeApproximation({Reason::LargeBlock, 20, 4000, 20, 3990}),
            "old lines 21-4020 and new lines 21-4010 were compared approximately: too many "
            "line pairs to pair every line");
  EXPECT_EQ(DescribeApproximation({Reason::LongLines, 0, 1, 4, 2}),
            "old line 1 and new lines 5-6 were compared approximately: lines too long to "
            "compare exactly");
  const ApproximationList three(3, {Reason::LongLines, 0, 1, 0, 1});
  const std::string message = DescribeApproximations(three, 2);
  EXPECT_TRUE(message.ends_with(":\n" + DescribeApproximation(three[0]) + "\n" +
                                DescribeApproximation(three[0]) + "\nand 1 more"));
}

} // namespace
} // namespace mirvo
