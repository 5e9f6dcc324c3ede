// The line search's limit: below it the runs are the exact ones; past it, levels split by the
// heuristic, the runs still give every element of both sequences once, in order, the parts
// are noted, and neither the runs nor the parts depend on the number of threads.
#include "diff/DiffSequences.h"

#include "tests/diff/ExpectRunsRebuild.h"
#include "tests/diff/StraightforwardDiff.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace mirvo {
namespace {

struct Searched {
  EditRunList runs;
  std::int32_t edits = 0;
  SearchOutcome outcome;
};

Searched Search(const std::vector<int>& first, const std::vector<int>& second,
                const SearchLimit& limit, unsigned threads) {
  Searched searched;
  searched.edits = DiffSequencesInParallel(
      first.data(), static_cast<std::int32_t>(first.size()), second.data(),
      static_cast<std::int32_t>(second.size()), [](int a, int b) { return a == b; }, searched.runs,
      threads, NoCheckpoint{}, limit, &searched.outcome);
  return searched;
}

// The runs replayed: every element of both sequences once, in order, only equal elements in
// common runs; and the count is that of the inserted and deleted elements.
void ExpectRebuilds(const Searched& searched, const std::vector<int>& first,
                    const std::vector<int>& second) {
  ASSERT_NO_FATAL_FAILURE(test::ExpectRunsRebuild(searched.runs, first, second));
  EXPECT_EQ(searched.edits, searched.runs.inserted + searched.runs.deleted);
}

// The noted parts: each inside both sequences, at least an element of each, in order along
// both and apart.
void ExpectParts(const std::vector<SearchRange>& parts, const std::vector<int>& first,
                 const std::vector<int>& second) {
  std::int32_t firstEnd = 0, secondEnd = 0;
  for (const SearchRange& part : parts) {
    EXPECT_GE(part.firstCount, 1);
    EXPECT_GE(part.secondCount, 1);
    EXPECT_GE(part.firstStart, firstEnd);
    EXPECT_GE(part.secondStart, secondEnd);
    firstEnd = part.firstStart + part.firstCount;
    secondEnd = part.secondStart + part.secondCount;
    EXPECT_LE(firstEnd, static_cast<std::int32_t>(first.size()));
    EXPECT_LE(secondEnd, static_cast<std::int32_t>(second.size()));
  }
}

std::vector<int> RandomSequence(std::mt19937& random, std::size_t length, int alphabet,
                                int offset = 0) {
  std::vector<int> values(length);
  for (int& value : values)
    value = offset + static_cast<int>(random() % alphabet);
  return values;
}

TEST(SearchLimit, WithoutOneTheSearchIsExactAndCountsItsWork) {
  std::mt19937 random(3);
  const std::vector<int> first = RandomSequence(random, 3000, 3);
  const std::vector<int> second = RandomSequence(random, 3000, 3);
  EditRunList expected;
  const std::int32_t edits = test::StraightforwardDiff(
      first, second, [](int a, int b) { return a == b; }, expected);
  const Searched searched = Search(first, second, {}, 1);
  EXPECT_EQ(searched.runs.runs, expected.runs);
  EXPECT_EQ(searched.edits, edits);
  EXPECT_TRUE(searched.outcome.approximated.empty());
  // At least a diagonal for every edit of the first level's meeting, squared.
  EXPECT_GT(searched.outcome.work, std::int64_t{edits / 4} * (edits / 4));
  // A limit of all that work leaves the top level exact.
  const Searched generous = Search(first, second, {searched.outcome.work * 4, 0}, 1);
  EXPECT_TRUE(generous.outcome.approximated.empty());
  EXPECT_EQ(generous.runs.runs, expected.runs);
}

TEST(SearchLimit, PastTheLimitEveryElementIsReportedOnceAndThePartsAreNoted) {
  // From a fixed random start: small alphabets, sequences that share nothing, one sequence
  // edited, and lengths of a few elements up to thousands; limits from none to a little, and
  // levels that may do no more than a step each.
  std::mt19937 random(11);
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const int alphabet = 1 + round % 5;
    const std::size_t most = round % 10 == 0 ? 4000 : 80;
    const std::vector<int> first = RandomSequence(random, 1 + random() % most, alphabet);
    std::vector<int> second =
        RandomSequence(random, 1 + random() % most, alphabet, round % 7 == 0 ? 100 : 0);
    if (round % 4 == 0) {
      second = first;
      for (int edit = static_cast<int>(random() % 30); edit > 0; --edit)
        second[random() % second.size()] = static_cast<int>(random() % alphabet);
    }
    const SearchLimit limit{static_cast<std::int64_t>(random() % 2000),
                            static_cast<std::int64_t>(round % 3 == 0 ? 0 : random() % 500)};
    const Searched searched = Search(first, second, limit, 1);
    ExpectRebuilds(searched, first, second);
    ExpectParts(searched.outcome.approximated, first, second);
    if (searched.outcome.approximated.empty()) {
      EditRunList exact;
      test::StraightforwardDiff(
          first, second, [](int a, int b) { return a == b; }, exact);
      EXPECT_EQ(searched.runs.runs, exact.runs);
    }
    for (unsigned threads : {2u, 3u, 0u}) {
      const Searched other = Search(first, second, limit, threads);
      EXPECT_EQ(other.runs.runs, searched.runs.runs) << threads << " threads";
      EXPECT_EQ(other.outcome.approximated, searched.outcome.approximated) << threads;
      EXPECT_EQ(other.outcome.work, searched.outcome.work) << threads;
    }
  }
}

TEST(SearchLimit, LongLevelsPastTheLimitGiveTheSameRunsPartsAndWorkOnAnyNumberOfThreads) {
  // Levels long enough for their passes to be shared with a second thread, and limits that
  // end the search in the first level, in its halves, or deeper.
  std::mt19937 random(2612);
  const std::vector<int> first = RandomSequence(random, 10000, 30);
  const std::vector<int> second = RandomSequence(random, 9000, 30);
  for (const std::int64_t work :
       {std::int64_t{1} << 20, std::int64_t{1} << 24, std::int64_t{1} << 26}) {
    const Searched one = Search(first, second, {work, 1 << 16, 0}, 1);
    ExpectRebuilds(one, first, second);
    ExpectParts(one.outcome.approximated, first, second);
    EXPECT_FALSE(one.outcome.approximated.empty()) << work;
    for (unsigned threads : {2u, 3u, 0u}) {
      const Searched other = Search(first, second, {work, 1 << 16, 0}, threads);
      EXPECT_EQ(other.runs.runs, one.runs.runs) << work << ", " << threads << " threads";
      EXPECT_EQ(other.outcome.approximated, one.outcome.approximated) << work << ", " << threads;
      EXPECT_EQ(other.outcome.work, one.outcome.work) << work << ", " << threads;
    }
  }
}

TEST(SearchLimit, APairOfManyDifferencesPassesASmallLimitAndNotALargeOne) {
  // Two unrelated sequences of forty letters: the first level alone needs thousands of steps.
  std::mt19937 random(5);
  const std::vector<int> first = RandomSequence(random, 5000, 40);
  const std::vector<int> second = RandomSequence(random, 5000, 40);
  const Searched exact = Search(first, second, {}, 0);

  const Searched limited = Search(first, second, {1 << 16, 1 << 12}, 0);
  ExpectRebuilds(limited, first, second);
  ASSERT_FALSE(limited.outcome.approximated.empty());
  // The top level split by the heuristic: its middle is the part noted, and it is all.
  EXPECT_EQ(limited.outcome.approximated.size(), 1u);
  // The script is longer than the shortest, and the search did far less work.
  EXPECT_GT(limited.edits, exact.edits);
  EXPECT_LT(limited.outcome.work, exact.outcome.work / 10);

  const Searched generous = Search(first, second, {exact.outcome.work * 4, 1 << 12}, 0);
  EXPECT_TRUE(generous.outcome.approximated.empty());
  EXPECT_EQ(generous.runs.runs, exact.runs.runs);
}

} // namespace
} // namespace mirvo
