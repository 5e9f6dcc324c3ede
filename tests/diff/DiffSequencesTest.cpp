/*
 * Checks a shortest-edit-script search against hand-written runs, an independent optimality count,
 * a straightforward reference search and its own serial result. The tests build pairs of
 * sequences, collect the runs through a callback or an EditRunList, and look at the runs, the
 * returned number of edits, or both. Where threads are involved, a single-threaded search or the
 * reference supplies the expected script, and DiffSequencesInParallel must reproduce it run for
 * run whatever the thread count. The last two tests add a checkpoint callback, first one that
 * throws to abandon the search, then one that merely counts. Random generators start from fixed
 * seeds, so a failing round can be repeated.
 */
#include "diff/DiffSequences.h"

#include "tests/diff/ExpectRunsRebuild.h"
#include "tests/diff/StraightforwardDiff.h"
#include "text/Line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <random>
#include <string>
#include <vector>

namespace mirvo {
namespace {

// A limit of no work whose levels all split onto threads once they are long enough, however
// little work their searches did, so that tests of modest length reach the threads.
SearchLimit OnThreadsAtAnyWork() {
  SearchLimit limit;
  limit.threadWork = 0;
  return limit;
}

constexpr RunKind C = RunKind::Common;
constexpr RunKind I = RunKind::Inserted;
constexpr RunKind D = RunKind::Deleted;

using Runs = std::vector<EditRun>;

// The count is in elements, not runs: "abc" against "xyz" has two runs but 6 edits. Equality
// covers both members, so a different script of the same length still fails.
struct Result {
  Runs runs;
  std::int32_t edits;
  friend bool operator==(const Result&, const Result&) = default;
};

// GoogleTest finds this by argument lookup and uses it in failure messages, for example "result 2:
// (D,1) (I,1)". The letter is picked by the enum's numeric value, so "CID" must stay in the order
// of RunKind's values.
void PrintTo(const Result& result, std::ostream* out) {
  *out << "result " << result.edits << ":";
  for (auto run : result.runs)
    *out << " ("
         << "CID"[static_cast<int>(run.kind)] << "," << run.length << ")";
}

Result DiffCharacters(const std::u16string& first, const std::u16string& second) {
  EditRunList list;
  std::int32_t edits = DiffSequences(
      first, second, [](char16_t a, char16_t b) { return a == b; }, list);
  // Common elements belong to both sequences, deleted ones to the first and inserted ones to the
  // second. For "ab" against "babba" that is 2 + 0 = 2 and 2 + 3 = 5. These are EXPECTs, so the
  // result is still returned and compared after a mismatch.
  EXPECT_EQ(list.common + list.deleted, static_cast<std::int32_t>(first.size()));
  EXPECT_EQ(list.common + list.inserted, static_cast<std::int32_t>(second.size()));
  EXPECT_EQ(list.inserted + list.deleted, edits);
  return {list.runs, edits};
}

// The line instance: one line per letter, loaded through a shared map so that equal letters
// get equal ids.
Result DiffLines(const std::u16string& first, const std::u16string& second) {
  LineIdMap map;
  auto table = [&map](const std::u16string& letters) {
    LineTable lines;
    for (char16_t letter : letters)
      lines.Add(std::u16string(1, letter), map);
    return lines;
  };
  LineTable oldLines = table(first), newLines = table(second);
  Runs runs;
  // Line by line, through the lines' equality.
  std::vector<Line> oldList, newList;
  for (std::size_t i = 0; i < oldLines.size(); ++i)
    oldList.push_back(oldLines[i]);
  for (std::size_t i = 0; i < newLines.size(); ++i)
    newList.push_back(newLines[i]);
  // The sink here is a plain callable that receives the runs in script order, where DiffCharacters
  // passes an EditRunList; the table of cases therefore covers both kinds of sink.
  std::int32_t edits =
      DiffSequences(oldList, newList, SameLineId, [&runs](RunKind kind, std::int32_t length) {
        runs.push_back({kind, length});
      });
  return {runs, edits};
}

struct Case {
  std::u16string first, second;
  Result expected;
};

// The rows pin down more than optimality. "ab" against "ba" could keep either letter at a cost of
// 2, and the row demands that b is kept. Neighbouring runs of one kind are also expected unmerged,
// as in the two common runs of "ab" against "babba", so a change that joins runs or breaks ties
// differently fails here even though its script is just as short.
const Case Cases[] = {
    {u"", u"", {{}, 0}},
    {u"same", u"same", {{{C, 4}}, 0}},
    {u"", u"x", {{{I, 1}}, 1}},
    {u"x", u"", {{{D, 1}}, 1}},
    {u"a", u"b", {{{D, 1}, {I, 1}}, 2}},
    {u"abc", u"xyz", {{{D, 3}, {I, 3}}, 6}},
    {u"ab", u"ba", {{{D, 1}, {C, 1}, {I, 1}}, 2}},
    {u"abc", u"acb", {{{C, 1}, {D, 1}, {C, 1}, {I, 1}}, 2}},
    {u"abcabba", u"cbabac", {{{D, 2}, {C, 1}, {D, 1}, {C, 1}, {I, 1}, {C, 2}, {I, 1}}, 5}},
    {u"kitten", u"sitting", {{{D, 1}, {I, 1}, {C, 3}, {D, 1}, {I, 1}, {C, 1}, {I, 1}}, 5}},
    {u"ab", u"babba", {{{I, 1}, {C, 1}, {C, 1}, {I, 2}}, 3}},
    {u"aa", u"b", {{{D, 1}, {D, 1}, {I, 1}}, 3}},
    {u"a", u"bbb", {{{D, 1}, {I, 1}, {I, 2}}, 4}},
};

TEST(DiffSequences, CharacterInstanceGivesExactlyTheseRuns) {
  for (const Case& c : Cases)
    EXPECT_EQ(DiffCharacters(c.first, c.second), c.expected)
        << std::string(c.first.begin(), c.first.end()) << " / "
        << std::string(c.second.begin(), c.second.end());
}

TEST(DiffSequences, LineInstanceGivesTheSameRunsAsTheCharacterInstance) {
  for (const Case& c : Cases)
    EXPECT_EQ(DiffLines(c.first, c.second), c.expected)
        << std::string(c.first.begin(), c.first.end()) << " / "
        << std::string(c.second.begin(), c.second.end());
}

TEST(DiffSequences, PredicateAlwaysGetsTheFirstSequencesElementFirst) {
  // Elements carry their side; an asymmetric predicate would break if the order flipped.
  struct Element {
    char side;
    char value;
  };
  std::vector<Element> first, second;
  for (char v : std::string("abcabbaxyz"))
    first.push_back({'o', v});
  for (char v : std::string("cbabacxzy"))
    second.push_back({'n', v});
  // Without this count the test would pass if the predicate were never called, since its other
  // expectations sit inside the predicate.
  int calls = 0;
  DiffSequences(
      first, second,
      [&calls](const Element& a, const Element& b) {
        ++calls;
        EXPECT_EQ(a.side, 'o');
        EXPECT_EQ(b.side, 'n');
        return a.value == b.value;
      },
      [](RunKind, std::int32_t) {});
  EXPECT_GT(calls, 0);
}

// Longest common subsequence by the full table, as an independent check of optimality.
std::int32_t LcsLength(const std::u16string& a, const std::u16string& b) {
  // Row 0 and column 0 stand for empty prefixes and keep their initial zeros, so the loops start
  // at 1 and need no special case for empty input.
  std::vector<std::vector<std::int32_t>> table(a.size() + 1,
                                               std::vector<std::int32_t>(b.size() + 1));
  // table[i][j] is the answer for the first i elements of a and the first j of b. Equal last
  // elements extend the diagonal entry; otherwise the better of dropping one from either side is
  // kept. Time and memory grow with the product of the lengths, which suits the random pairs of
  // under 40 letters below.
  for (std::size_t i = 1; i <= a.size(); ++i)
    for (std::size_t j = 1; j <= b.size(); ++j)
      table[i][j] = a[i - 1] == b[j - 1] ? table[i - 1][j - 1] + 1
                                         : std::max(table[i - 1][j], table[i][j - 1]);
  return table[a.size()][b.size()];
}

TEST(DiffSequences, RandomPairsGiveAValidShortestScript) {
  std::mt19937 random(20261222);
  for (int round = 0; round < 3000; ++round) {
    // Two to six letters, from a up to f at most, so z below is a letter that the first sequence
    // cannot contain.
    const int alphabet = 2 + round % 5;
    auto make = [&](int length) {
      std::u16string s;
      for (int i = 0; i < length; ++i)
        s.push_back(static_cast<char16_t>(u'a' + random() % alphabet));
      return s;
    };
    std::u16string first = make(static_cast<int>(random() % 40));
    // Every third round compares a sequence with its own copy, one letter of which becomes z. The
    // emptiness test guards the remainder by size; an empty pair simply stays equal.
    std::u16string second = round % 3 == 0 ? first : make(static_cast<int>(random() % 40));
    if (round % 3 == 0 && !second.empty())
      second[random() % second.size()] = u'z';

    EditRunList list;
    std::int32_t edits = DiffSequences(
        first, second, [](char16_t a, char16_t b) { return a == b; }, list);

    // Replaying the runs must rebuild both sequences, matching only equal elements.
    ASSERT_NO_FATAL_FAILURE(test::ExpectRunsRebuild(list, first, second));
    // A shortest script leaves a longest common subsequence in place and edits the rest on both
    // sides. For "ab" and "ba" this gives 2 + 2 - 2 * 1 = 2.
    ASSERT_EQ(edits, static_cast<std::int32_t>(first.size() + second.size()) -
                         2 * LcsLength(first, second));
  }
}

TEST(DiffSequences, LongSequencesWithScatteredChanges) {
  std::mt19937 random(7);
  std::vector<int> first(20000), second;
  for (int& v : first)
    v = static_cast<int>(random() % 1000);
  for (std::size_t i = 0; i < first.size(); ++i) {
    // Index 0 counts as a multiple, so 207 of the 20000 elements are dropped, which is the
    // rounded-up quotient used in the bound below. The continue also skips the insertion for
    // indices divisible by both 97 and 89.
    if (i % 97 == 0)
      continue; // deleted
    second.push_back(first[i]);
    // The values of the first sequence are 0 to 999, so a planted -1 can never be matched.
    if (i % 89 == 0)
      second.push_back(-1); // inserted
  }
  std::int32_t inserted = 0, deleted = 0;
  std::int32_t edits = DiffSequences(
      first, second, [](int a, int b) { return a == b; },
      [&](RunKind kind, std::int32_t length) {
        if (kind == RunKind::Inserted)
          inserted += length;
        if (kind == RunKind::Deleted)
          deleted += length;
      });
  EXPECT_EQ(edits, inserted + deleted);
  // At most the planted edits; fewer only where a planted edit was not needed.
  EXPECT_LE(deleted, (20000 + 96) / 97);
  // Deletions minus insertions is fixed by the two lengths, so a script shorter than the planted
  // one saves equally on both sides, and each count can be bounded on its own.
  EXPECT_LE(inserted, (20000 + 88) / 89);
  EXPECT_EQ(static_cast<std::int32_t>(first.size()) - deleted,
            static_cast<std::int32_t>(second.size()) - inserted);
}

TEST(DiffSequences, TheHalvesOnThreadsGiveTheSameRunsForAnyNumberOfThreads) {
  // Long enough for several levels to split onto threads; small alphabets, where ties
  // abound, and long common stretches.
  std::mt19937 random(4242);
  for (int round = 0; round < 12; ++round) {
    const int alphabet = 2 + round % 5;
    auto sequence = [&](std::size_t length) {
      std::vector<int> values(length);
      for (int& value : values)
        value = static_cast<int>(random() % alphabet);
      return values;
    };
    const std::vector<int> first = sequence(2100 + random() % 2000);
    std::vector<int> second = first;
    // Up to 399 replacements at random places, which may coincide or write back the same value.
    // The length stays that of the first sequence, and long common stretches remain between the
    // edits.
    for (int edit = static_cast<int>(random() % 400); edit > 0; --edit)
      second[random() % second.size()] = static_cast<int>(random() % alphabet);
    if (round % 3 == 0)
      second = sequence(2100 + random() % 1000);
    auto same = [](int a, int b) { return a == b; };
    EditRunList expected;
    const std::int32_t edits = DiffSequences(first, second, same, expected);
    // The default limit leaves it to the amount of search work whether halves go on threads; the
    // other removes that condition. Both must give the serial script.
    for (const SearchLimit& limit : {SearchLimit{}, OnThreadsAtAnyWork()}) {
      for (unsigned threads : {1u, 3u, 64u}) {
        EditRunList runs;
        EXPECT_EQ(DiffSequencesInParallel(first.data(), static_cast<std::int32_t>(first.size()),
                                          second.data(), static_cast<std::int32_t>(second.size()),
                                          same, runs, threads, NoCheckpoint{}, limit),
                  edits);
        // The vectors are compared in order, so runs from the two halves have to arrive in
        // sequence order whichever thread finishes first.
        EXPECT_EQ(runs.runs, expected.runs)
            << "round " << round << ", " << threads << " threads, " << limit.threadWork;
      }
    }
  }
}

TEST(DiffSequences, TheRunsAreThoseOfTheStraightforwardSearchOnAnyNumberOfThreads) {
  // From a fixed random start: short and long pairs of small alphabets, where ties abound,
  // pairs of one edited sequence, and pairs that share nothing; long enough in part for the
  // halves to go on threads.
  std::mt19937 random(19);
  for (int round = 0; round < 400; ++round) {
    // An alphabet of one makes all elements equal, so such pairs differ in length alone unless the
    // offset below separates them.
    const int alphabet = 1 + round % 6;
    // Ten of the 400 rounds draw lengths up to 4999; the rest stay below 60, where empty sequences
    // also turn up.
    const std::size_t most = round % 40 == 0 ? 5000 : 60;
    auto sequence = [&](int offset) {
      std::vector<int> values(random() % most);
      for (int& value : values)
        value = offset + static_cast<int>(random() % alphabet);
      return values;
    };
    const std::vector<int> first = sequence(0);
    // The offset moves the values to 100 and above, out of the first sequence's range, so nothing
    // matches. Round 7 keeps such a pair, while round 21 is also a multiple of 3 and replaces it
    // with an edited copy if the first sequence is not empty.
    std::vector<int> second = sequence(round % 7 == 0 ? 100 : 0);
    if (round % 3 == 0 && !first.empty()) {
      second = first;
      for (int edit = static_cast<int>(random() % 20); edit > 0; --edit)
        second[random() % second.size()] = static_cast<int>(random() % alphabet);
    }
    auto same = [](int a, int b) { return a == b; };
    EditRunList expected;
    const std::int32_t edits = test::StraightforwardDiff(first, second, same, expected);
    EditRunList serial;
    ASSERT_EQ(DiffSequences(first, second, same, serial), edits) << "round " << round;
    ASSERT_EQ(serial.runs, expected.runs) << "round " << round;
    for (unsigned threads : {1u, 2u, 3u, 0u}) {
      EditRunList runs;
      ASSERT_EQ(DiffSequencesInParallel(first.data(), static_cast<std::int32_t>(first.size()),
                                        second.data(), static_cast<std::int32_t>(second.size()),
                                        same, runs, threads, NoCheckpoint{}, OnThreadsAtAnyWork()),
                edits);
      ASSERT_EQ(runs.runs, expected.runs) << "round " << round << ", " << threads << " threads";
    }
  }
}

TEST(DiffSequences, LongLevelsSharingTheirPassesWithOtherThreadsGiveTheSameRuns) {
  // Levels of more than 16 384 elements whose passes cover thousands of diagonals: on two
  // threads or more, each such pass is cut in parts run at once. Small alphabets, where
  // ties abound.
  std::mt19937 random(1226);
  for (int round = 0; round < 3; ++round) {
    const int alphabet = 2 + round;
    auto sequence = [&](std::size_t length) {
      std::vector<int> values(length);
      for (int& value : values)
        value = static_cast<int>(random() % alphabet);
      return values;
    };
    // Each sequence has 9000 to 10999 elements, so the pair together has at least 18000 and the
    // outermost level passes the 16 384 mark. Shortening these lengths could leave the shared
    // passes untested without any failure.
    const std::vector<int> first = sequence(9000 + random() % 2000);
    const std::vector<int> second = sequence(9000 + random() % 2000);
    auto same = [](int a, int b) { return a == b; };
    EditRunList expected;
    const std::int32_t edits = test::StraightforwardDiff(first, second, same, expected);
    for (unsigned threads : {1u, 2u, 3u, 0u}) {
      EditRunList runs;
      EXPECT_EQ(DiffSequencesInParallel(first.data(), static_cast<std::int32_t>(first.size()),
                                        second.data(), static_cast<std::int32_t>(second.size()),
                                        same, runs, threads, NoCheckpoint{}, OnThreadsAtAnyWork()),
                edits);
      EXPECT_EQ(runs.runs, expected.runs) << "round " << round << ", " << threads << " threads";
    }
  }
}

// Thrown by the checkpoints below.
struct SearchStopped {};

TEST(DiffSequences, ACheckpointThatThrowsEndsTheSearchOnAnyNumberOfThreads) {
  // Long and different enough for many levels, several of them on threads.
  std::mt19937 random(77);
  std::vector<int> first(5000), second(5000);
  for (int& value : first)
    value = static_cast<int>(random() % 4);
  for (int& value : second)
    value = static_cast<int>(random() % 4);
  auto same = [](int a, int b) { return a == b; };
  for (unsigned threads : {1u, 3u, 64u}) {
    // The checkpoint may run on several threads at once, so the counter has to be atomic. This
    // uninterrupted search measures how many checks there are for this thread count, from which
    // the late stopping points are taken.
    std::atomic<long> all = 0;
    EditRunList whole;
    DiffSequencesInParallel(
        first.data(), 5000, second.data(), 5000, same, whole, threads, [&all] { ++all; },
        OnThreadsAtAnyWork());
    // At the first check, in the first level, and late, when the halves run on threads.
    for (const long stopAfter : {0L, 3L, all.load() / 2, all.load() - 1}) {
      SCOPED_TRACE("stop after " + std::to_string(stopAfter) + " checks, " +
                   std::to_string(threads) + " threads");
      std::atomic<long> checks = 0;
      EditRunList runs;
      // The exception may start on a worker thread, yet it has to reach the caller with its type
      // intact.
      EXPECT_THROW(DiffSequencesInParallel(
                       first.data(), 5000, second.data(), 5000, same, runs, threads,
                       [&checks, stopAfter] {
                         // With a limit of 3, checks one to three pass and the fourth throws, as
                         // does any later check on another thread. A limit one below the measured
                         // total aims at the very last check.
                         if (++checks > stopAfter)
                           throw SearchStopped();
                       },
                       OnThreadsAtAnyWork()),
                   SearchStopped);
      // No run comes after the stop: the script is incomplete.
      EXPECT_LT(runs.common + runs.deleted, 5000);
    }
  }
}

TEST(DiffSequences, ACheckpointThatLetsItGoOnChangesNoRun) {
  std::mt19937 random(5);
  std::vector<int> first(5000), second(5000);
  for (int& value : first)
    value = static_cast<int>(random() % 3);
  for (int& value : second)
    value = static_cast<int>(random() % 3);
  auto same = [](int a, int b) { return a == b; };
  EditRunList expected;
  // The reference script comes from a search without a checkpoint, so the comparisons below show
  // that calling one has no influence on the runs.
  const std::int32_t edits = DiffSequences(first, second, same, expected);
  for (unsigned threads : {1u, 3u}) {
    std::atomic<long> checks = 0;
    EditRunList runs;
    EXPECT_EQ(DiffSequencesInParallel(
                  first.data(), 5000, second.data(), 5000, same, runs, threads,
                  [&checks] { ++checks; }, OnThreadsAtAnyWork()),
              edits);
    EXPECT_EQ(runs.runs, expected.runs);
    // Every level and every few dozen steps of one: a search this size passes many.
    EXPECT_GT(checks.load(), 100);
  }
  // A plain counter is enough as long as this overload calls the checkpoint from the calling
  // thread alone; it would have to become atomic otherwise.
  long serialChecks = 0;
  EditRunList serial;
  EXPECT_EQ(DiffSequences(first.data(), 5000, second.data(), 5000, same, serial,
                          [&serialChecks] { ++serialChecks; }),
            edits);
  EXPECT_EQ(serial.runs, expected.runs);
  EXPECT_GT(serialChecks, 100);
}

} // namespace
} // namespace mirvo
