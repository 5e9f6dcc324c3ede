/*
 * Holds the edit scripts and distances of characters, tokens and plain numbers to two references:
 * a full-table edit distance computed here, and PlainAlignment, whose script has to be matched
 * operation for operation. ExpectSoundScript replays a script over both sequences, which proves it
 * valid and minimal but leaves ties open; comparing Script strings settles the ties too. Many
 * tests pass one EditScratch through a whole loop, so buffers and the banding setting carry over
 * from one comparison to the next. The generators have fixed seeds.
 */
#include "inline/DiffCounts.h"

#include "inline/Tokenize.h"

#include "tests/support/PlainAlignment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace mirvo {
namespace {

// The operations as their values, separated by spaces: "0 1 1 0 3".
std::string Script(const std::vector<EditOp>& ops) {
  // The digits are the enumerator values: 0 Equal, 1 Inserted, 2 Deleted, 3 Changed, the same
  // order in which ExpectSoundScript indexes its tallies. Renumbering EditOp would break the
  // expected strings in Cases.
  std::string out;
  for (EditOp op : ops) {
    if (!out.empty())
      out += ' ';
    out += std::to_string(static_cast<int>(op));
  }
  return out;
}
std::string Script(const DiffCounts& counts) { return Script(counts.ops); }

DiffCounts CharEdits(std::u16string_view oldText, std::u16string_view newText) {
  // The counts start empty because CountCharEdits adds to what it is given; reusing an object here
  // would mix the scripts of two pairs.
  DiffCounts counts;
  CountCharEdits(oldText, counts, newText);
  return counts;
}

// The edit distance with unit costs from the full table, one row per old element.
template <class Sequence>
std::int32_t FullTableDistance(const Sequence& oldSide, const Sequence& newSide) {
  // table[i][j] is the distance between the first i old and the first j new elements. For "ab" and
  // "ba" the rows are 0 1 2, 1 1 1 and 2 1 2, so the distance is 2. Time and memory grow with n
  // times m, which limits the lengths the tests can use with it.
  const std::size_t n = oldSide.size(), m = newSide.size();
  std::vector<std::vector<std::int32_t>> table(n + 1, std::vector<std::int32_t>(m + 1));
  for (std::size_t i = 0; i <= n; ++i) {
    for (std::size_t j = 0; j <= m; ++j) {
      if (i == 0 || j == 0) {
        // One of the two indices is zero here, so the sum is the number of deletions or insertions
        // needed against an empty prefix.
        table[i][j] = static_cast<std::int32_t>(i + j);
        continue;
      }
      table[i][j] = std::min({table[i - 1][j] + 1, table[i][j - 1] + 1,
                              table[i - 1][j - 1] + (oldSide[i - 1] == newSide[j - 1] ? 0 : 1)});
    }
  }
  return table[n][m];
}

// Checks the counters against the operations and the operations against both sequences:
// Equal pairs equal elements, Changed pairs different ones, and the script is one of
// minimal edit distance.
template <class Sequence>
void ExpectSoundScript(const Sequence& oldSide, const DiffCounts& counts, const Sequence& newSide) {
  const auto n = static_cast<std::int32_t>(oldSide.size());
  const auto m = static_cast<std::int32_t>(newSide.size());
  // An old element is used up by Equal, Deleted or Changed and a new one by Equal, Inserted or
  // Changed, so the two sums must give the two lengths. The third sum is the script's cost, since
  // Equal alone is free.
  EXPECT_EQ(counts.equalCount + counts.deletedCount + counts.changedCount, n);
  EXPECT_EQ(counts.equalCount + counts.insertedCount + counts.changedCount, m);
  EXPECT_EQ(counts.insertedCount + counts.deletedCount + counts.changedCount,
            FullTableDistance(oldSide, newSide));
  EXPECT_EQ(counts.opCount, static_cast<std::int32_t>(counts.ops.size()));
  std::int32_t counted[4] = {};
  std::size_t i = 0, j = 0;
  for (EditOp op : counts.ops) {
    ++counted[static_cast<int>(op)];
    switch (op) {
    case EditOp::Equal:
      // The bounds are asserted before the increments below read the elements. A failed ASSERT
      // leaves only this function, not the test that called it, which is why loops over generated
      // pairs look at HasFailure afterwards.
      ASSERT_TRUE(i < oldSide.size() && j < newSide.size());
      EXPECT_TRUE(oldSide[i++] == newSide[j++]);
      break;
    case EditOp::Changed:
      ASSERT_TRUE(i < oldSide.size() && j < newSide.size());
      EXPECT_FALSE(oldSide[i++] == newSide[j++]);
      break;
    case EditOp::Inserted: ++j; break;
    case EditOp::Deleted: ++i; break;
    }
  }
  // Without these two checks a script that stops early could pass the pairwise comparisons while
  // leaving a tail of either side unaccounted for.
  EXPECT_EQ(i, oldSide.size());
  EXPECT_EQ(j, newSide.size());
  EXPECT_EQ(counted[0], counts.equalCount);
  EXPECT_EQ(counted[1], counts.insertedCount);
  EXPECT_EQ(counted[2], counts.deletedCount);
  EXPECT_EQ(counted[3], counts.changedCount);
}

// One row of the table below: two texts and the script expected for them in the notation of
// Script.
struct Case {
  std::u16string oldText, newText;
  std::string script;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to print the parameter
// of a failing case. Narrowing a code unit to char keeps ASCII readable, which is enough for the
// texts in Cases.
void PrintTo(const Case& item, std::ostream* out) {
  *out << "old \"" << std::string(item.oldText.begin(), item.oldText.end()) << "\" new \""
       << std::string(item.newText.begin(), item.newText.end()) << "\"";
}

// Several rows have more than one minimal script and pin the one that must come out. "ab" to "ba"
// costs 2 either as "2 0 1" or as two changes, "3 3"; the first is required. In "sunday" to
// "saturday" the s stays, a and t are inserted, u stays, n changes to r and "day" stays, at cost
// 3. The strings with an embedded zero give their length explicitly, because construction from a
// bare pointer would stop at the zero.
const Case Cases[] = {
    {u"", u"", ""},
    {u"", u"xy", "1 1"},
    {u"xy", u"", "2 2"},
    {u"abc", u"abc", "0 0 0"},
    {u"abc", u"abd", "0 0 3"},
    {u"x", u"y", "3"},
    // The single old element meets the last equal new element.
    {u"a", u"aba", "1 1 0"},
    {u"a", u"xyz", "3 1 1"},
    // Of equally good crossing columns the first is taken.
    {u"ab", u"ba", "2 0 1"},
    {u"sunday", u"saturday", "0 1 1 0 3 0 0 0"},
    {u"kitten", u"sitting", "3 0 0 0 3 0 1"},
    {u"aaa", u"a", "2 2 0"},
    {std::u16string(u"a\0b", 3), std::u16string(u"a\0c", 3), "0 0 3"},
};

// Carries no state of its own; it only names the suite whose parameter is a Case.
class CharEditCases : public testing::TestWithParam<Case> {};

TEST_P(CharEditCases, GiveTheScriptWithItsTieBreaks) {
  const DiffCounts counts = CharEdits(GetParam().oldText, GetParam().newText);
  EXPECT_EQ(Script(counts), GetParam().script);
  ExpectSoundScript(GetParam().oldText, counts, GetParam().newText);
}

INSTANTIATE_TEST_SUITE_P(CountCharEdits, CharEditCases, testing::ValuesIn(Cases));

TEST(CountCharEdits, CountsOfTheExamples) {
  const DiffCounts same = CharEdits(u"abd", u"abc");
  EXPECT_EQ(same.equalCount, 2);
  EXPECT_EQ(same.changedCount, 1);
  EXPECT_EQ(same.opCount, 3);
  const DiffCounts inserted = CharEdits(u"", u"xy");
  EXPECT_EQ(inserted.insertedCount, 2);
  EXPECT_EQ(inserted.opCount, 2);
  const DiffCounts deleted = CharEdits(u"xy", u"");
  EXPECT_EQ(deleted.deletedCount, 2);
  const DiffCounts none = CharEdits(u"", u"");
  EXPECT_EQ(none.equalCount + none.insertedCount + none.deletedCount + none.changedCount +
                none.opCount,
            0);
  EXPECT_TRUE(none.ops.empty());
}

TEST(CountCharEdits, AddsToTheCountsItIsGiven) {
  DiffCounts counts;
  // The first pair leaves "2 0 1" and the second appends "3", so the operations stay in call order
  // and opCount becomes 3 + 1. Callers that want the counts of one pair must therefore start from
  // a fresh DiffCounts.
  CountCharEdits(u"ab", counts, u"ba");
  CountCharEdits(u"x", counts, u"y");
  EXPECT_EQ(Script(counts), "2 0 1 3");
  EXPECT_EQ(counts.equalCount, 1);
  EXPECT_EQ(counts.insertedCount, 1);
  EXPECT_EQ(counts.deletedCount, 1);
  EXPECT_EQ(counts.changedCount, 1);
  EXPECT_EQ(counts.opCount, 4);
}

TEST(CountCharEdits, GeneratedPairsGiveSoundMinimalScripts) {
  std::mt19937 random(2024);
  for (int round = 0; round < 2000; ++round) {
    // Small alphabets make many equal elements and so many ties.
    const char16_t letters = static_cast<char16_t>(2 + random() % 4);
    auto generate = [&] {
      std::u16string text(random() % 25, u'a');
      for (char16_t& character : text)
        character = static_cast<char16_t>(u'a' + random() % letters);
      return text;
    };
    // Declarators are evaluated from left to right, so the old text draws from the generator
    // first. Passing two generate() calls as arguments of one function would leave that order
    // open, and a failing round might not be reproducible with another compiler.
    const std::u16string oldText = generate(), newText = generate();
    const DiffCounts counts = CharEdits(oldText, newText);
    ExpectSoundScript(oldText, counts, newText);
    // The texts are printed for the first failing round only, and the test then ends rather than
    // repeat the failure for the remaining rounds.
    if (HasFailure()) {
      ADD_FAILURE() << "old «" << std::string(oldText.begin(), oldText.end()) << "» new «"
                    << std::string(newText.begin(), newText.end()) << "»";
      return;
    }
  }
}

// Lengths around the bit-vector thresholds and past several blocks, few letters for many
// ties.
TEST(CountCharEdits, GivesThePlainAlignmentsScript) {
  std::mt19937 random(4242);
  for (int round = 0; round < 150; ++round) {
    const char16_t letters = static_cast<char16_t>(2 + random() % 3);
    auto generate = [&] {
      std::u16string text(random() % 200, u'a');
      for (char16_t& character : text)
        character = static_cast<char16_t>(u'a' + random() % letters);
      return text;
    };
    // In even rounds the new text is the old one without up to 19 leading characters, followed by
    // a copy of up to 39 from its start. Long equal stretches then lie off the main diagonal. The
    // min keeps the start inside the text, since substr throws for a position past the end, while
    // an overlong count is merely cut.
    std::u16string oldText = generate(), newText = generate();
    if (round % 2 == 0)
      newText = oldText.substr(std::min<std::size_t>(random() % 20, oldText.size())) +
                oldText.substr(0, random() % 40);
    // Equal cost would not be enough here: the strings must agree in every operation, so a
    // different choice among equally cheap scripts fails.
    ASSERT_EQ(Script(CharEdits(oldText, newText)),
              Script(test::PlainAlignment<std::u16string>(oldText, newText).ops))
        << std::string(oldText.begin(), oldText.end()) << " / "
        << std::string(newText.begin(), newText.end());
  }
}

TEST(EditDistance, EqualsTheFullTable) {
  std::mt19937 random(77);
  for (int round = 0; round < 300; ++round) {
    auto generate = [&] {
      std::u16string text(random() % 300, u'a');
      for (char16_t& character : text)
        character = random() % 8 == 0 ? static_cast<char16_t>(0x4E00 + random() % 3)
                                      : static_cast<char16_t>(u'a' + random() % 4);
      return text;
    };
    const std::u16string oldText = generate(), newText = generate();
    std::vector<std::uint32_t> oldNumbers, newNumbers;
    const std::uint32_t count = NumberChars(oldText, newText, oldNumbers, newNumbers);
    // An edit distance depends only on which elements are equal. Numbers that preserve equality
    // must therefore give the same distance as the characters they stand for.
    ASSERT_EQ(EditDistance(oldNumbers, newNumbers, count), FullTableDistance(oldText, newText));
  }
}

// A text of length code units from letters letters (from first on), a few far above ASCII.
std::u16string RandomText(std::mt19937& random, std::size_t length, char16_t letters,
                          char16_t first = u'a') {
  // About one character in sixteen is 0xFFF0 or 0xFFF1 whatever letters says, so even one letter
  // can yield three different characters. letters must be at least 1, as it is the divisor of the
  // remainder.
  std::u16string text(length, first);
  for (char16_t& character : text)
    character = random() % 16 == 0 ? static_cast<char16_t>(0xFFF0 + random() % 2)
                                   : static_cast<char16_t>(first + random() % letters);
  return text;
}

// The lengths where the bit vectors change their form: one word up to 64 rows, blocks
// beyond; and the bit passes of the alignment from 4 old and 8 new elements on.
const std::size_t EdgeLengths[] = {0, 1, 3, 4, 7, 8, 9, 63, 64, 65, 127, 128, 129, 200};

// One scratch for every comparison, as the block pairing keeps it: nothing of one comparison
// may leak into the next.
TEST(EditDistance, WithKeptScratchEqualsTheFullTableAtEveryForm) {
  std::mt19937 random(6464);
  // Declared outside the loops on purpose: a short comparison follows a long one whenever
  // newLength starts over, so stale rows or tables from the longer pair would show up as a wrong
  // distance.
  EditScratch scratch;
  for (std::size_t oldLength : EdgeLengths) {
    for (std::size_t newLength : EdgeLengths) {
      for (int round = 0; round < 3; ++round) {
        const char16_t letters = static_cast<char16_t>(1 + random() % 4);
        const std::u16string oldText = RandomText(random, oldLength, letters);
        const std::u16string newText = RandomText(random, newLength, letters);
        const std::int32_t expected = FullTableDistance(oldText, newText);
        // The same scratch serves the text form and then the numbered form of the same pair, so
        // leftovers of one kind of element are also met by the other.
        ASSERT_EQ(CharEditDistance(oldText, newText, scratch), expected)
            << oldLength << " " << newLength;
        std::vector<std::uint32_t> oldNumbers, newNumbers;
        NumberChars(oldText, newText, oldNumbers, newNumbers);
        ASSERT_EQ(EditDistance(oldNumbers, newNumbers, scratch), expected)
            << oldLength << " " << newLength;
      }
    }
  }
}

// The distance filled in bands, over full rows, and given only up to a most: the full table's,
// or most + 1 where that is less.
TEST(EditDistance, InBandsAndUpToAMostEqualsTheFullTable) {
  std::mt19937 random(8128);
  EditScratch scratch;
  for (int round = 0; round < 300; ++round) {
    const char16_t letters = static_cast<char16_t>(1 + random() % 4);
    const std::u16string oldText = RandomText(random, random() % 700, letters);
    std::u16string newText = oldText;
    if (round % 4 == 0) {
      newText = RandomText(random, random() % 700, letters);
    } else {
      for (std::size_t edits = random() % 12; edits > 0; --edits) {
        // The test for empty avoids a remainder by zero. Position 0 is still valid for the
        // insertion into an empty text, while the erasure is skipped by its own bounds check; an
        // erase count that reaches past the end is cut.
        const std::size_t at = newText.empty() ? 0 : random() % newText.size();
        if (random() % 2)
          newText.insert(at, 1, static_cast<char16_t>(u'a' + random() % letters));
        else if (at < newText.size())
          newText.erase(at, 1 + random() % 4);
      }
    }
    const std::int64_t expected = FullTableDistance(oldText, newText);
    std::vector<std::uint32_t> oldNumbers, newNumbers;
    NumberChars(oldText, newText, oldNumbers, newNumbers);
    // The limits surround the true distance, where an off-by-one would show. A distance of 0 makes
    // expected - 1 equal to -1, which again means no limit.
    const std::int64_t mosts[] = {
        -1, 0, 1, expected - 1, expected, expected + 1, static_cast<std::int64_t>(random() % 200)};
    for (Banding banding :
         {Banding::WhenCheaper, Banding::Always, Banding::BitVectors, Banding::Never}) {
      // The setting lives in the scratch, not in the call, so it holds for both distance functions
      // below until it is changed.
      scratch.banding = banding;
      for (std::int64_t most : mosts) {
        if (most < -1)
          continue;
        // A result of most + 1 says only that the distance exceeds most. With a true distance of
        // 5, a most of 1 gives 2, a most of 4 gives 5, and a most of 5 or more, or of -1, gives 5
        // as the exact value.
        const std::int64_t wanted = most >= 0 && expected > most ? most + 1 : expected;
        ASSERT_EQ(CharEditDistance(oldText, newText, scratch, most), wanted)
            << round << " " << static_cast<int>(banding) << " " << most;
        ASSERT_EQ(EditDistance(oldNumbers, newNumbers, scratch, most), wanted)
            << round << " " << static_cast<int>(banding) << " " << most;
      }
    }
    scratch.banding = Banding::WhenCheaper;
  }
}

// A run of the bit vectors inside a band of diagonals is never below the distance, and is the
// distance when the band holds every alignment of so few edits, at every form of the rows.
TEST(BitColumns, BandedRunIsNeverBelowTheDistanceAndExactInsideItsBand) {
  std::mt19937 random(5150);
  BitColumns bits;
  for (int round = 0; round < 400; ++round) {
    const char16_t letters = static_cast<char16_t>(1 + random() % 4);
    const std::u16string rows = RandomText(random, random() % 300, letters);
    std::u16string columns = rows;
    for (std::size_t edits = random() % 20; edits > 0; --edits) {
      const std::size_t at = columns.empty() ? 0 : random() % columns.size();
      if (random() % 3 != 0)
        columns.insert(at, 1, static_cast<char16_t>(u'a' + random() % letters));
      else if (at < columns.size())
        columns.erase(at, 1);
    }
    // Padding makes the columns at least as many as the rows, so delta is never negative. The
    // letters end at d, so a padding z equals no row element and cannot create a match.
    if (columns.size() < rows.size())
      columns.append(rows.size() - columns.size(), u'z');
    const std::int64_t distance = FullTableDistance(rows, columns);
    const auto delta = static_cast<std::int64_t>(columns.size() - rows.size());
    const std::int64_t spare = random() % 40;
    // An alignment starts on diagonal 0 and ends on diagonal delta, counted as column minus row.
    // The band includes both and allows spare further diagonals on either side.
    const std::int64_t banded = bits.BandedRun(rows.data(), 1, rows.size(), columns.data(), 1,
                                               columns.size(), -spare, delta + spare);
    // Alignments inside the band are a subset of all alignments, so their minimum cannot be less
    // than the true distance.
    ASSERT_GE(banded, distance) << round;
    // Leaving the band and coming back costs at least delta + 2 * spare + 2 edits. With delta 3
    // and spare 2 the band is -2 to 5; reaching -3 takes 3 deletions and the return to 3 takes 6
    // insertions, 9 in total. A distance of up to 7 therefore belongs to an alignment inside the
    // band. Beyond the bound only the inequality above is required.
    if (distance <= delta + 2 * spare) {
      ASSERT_EQ(banded, distance) << round;
    }
  }
}

TEST(CountCharEdits, WithKeptScratchGivesThePlainAlignmentsScript) {
  std::mt19937 random(1287);
  EditScratch scratch;
  for (std::size_t oldLength : EdgeLengths) {
    for (std::size_t newLength : EdgeLengths) {
      const char16_t letters = static_cast<char16_t>(1 + random() % 3);
      const std::u16string oldText = RandomText(random, oldLength, letters);
      std::u16string newText = RandomText(random, newLength, letters);
      // Nearly equal texts too, where the tie-breaks decide most.
      if (random() % 2 && !oldText.empty())
        newText = oldText.substr(random() % oldText.size()) + oldText.substr(0, newLength / 2);
      // The counts are new for each pair because they accumulate; the scratch is kept because
      // nothing in it may influence the next script.
      DiffCounts counts;
      CountCharEdits(oldText, counts, newText, scratch);
      ASSERT_EQ(Script(counts), Script(test::PlainAlignment<std::u16string>(oldText, newText).ops))
          << std::string(oldText.begin(), oldText.end()) << " / "
          << std::string(newText.begin(), newText.end());
      // The script comparison above looks at the operations alone. This call also ties the
      // counters and opCount to them.
      ExpectSoundScript(oldText, counts, newText);
    }
  }
}

TEST(CountNumberedEdits, GivesThePlainAlignmentsScriptOfTheNumbers) {
  std::mt19937 random(99);
  EditScratch scratch;
  for (int round = 0; round < 400; ++round) {
    auto generate = [&] {
      // The lengths are drawn from EdgeLengths, so either list can be empty and both can sit
      // exactly at a word boundary. With 2 to 6 different numbers, ties are frequent.
      std::vector<std::uint32_t> numbers(EdgeLengths[random() % std::size(EdgeLengths)]);
      // Few numbers, or large ones: the bit vectors' tables are indexed by number.
      const std::uint32_t base = round % 4 == 0 ? 100000 : 0;
      for (std::uint32_t& number : numbers)
        number = base + static_cast<std::uint32_t>(random() % (2 + round % 5));
      return numbers;
    };
    const std::vector<std::uint32_t> oldNumbers = generate(), newNumbers = generate();
    DiffCounts counts;
    CountNumberedEdits(oldNumbers, counts, newNumbers, scratch);
    ASSERT_EQ(Script(counts),
              Script(test::PlainAlignment<std::vector<std::uint32_t>>(oldNumbers, newNumbers).ops))
        << round;
    ExpectSoundScript(oldNumbers, counts, newNumbers);
  }
}

// The scripts of one pair with the levels' rows filled every way, and with the distance given.
struct BandedScripts {
  // The first four hold the script for each Banding value with the distance left to be found; the
  // last two repeat Always and BitVectors with the distance supplied by the caller.
  std::string chosen, always, bitVectors, never, givenDistance, givenToBitVectors;
};

template <class Sequence>
BandedScripts ScriptsOf(const Sequence& oldSide, const Sequence& newSide, EditScratch& scratch) {
  // Elements are widened to numbers one by one, which keeps equal elements equal and different
  // ones different, so the script must be that of the original sequence.
  std::vector<std::uint32_t> oldNumbers(oldSide.begin(), oldSide.end());
  std::vector<std::uint32_t> newNumbers(newSide.begin(), newSide.end());
  BandedScripts scripts;
  // Sets the banding for a single call and puts WhenCheaper back, so neither the next call nor the
  // owner of the scratch inherits a forced setting. A distance of -1 means that none is given.
  auto scriptWith = [&](Banding banding, std::int64_t distance) {
    scratch.banding = banding;
    DiffCounts counts;
    CountNumberedEdits(oldNumbers, counts, newNumbers, scratch, distance);
    scratch.banding = Banding::WhenCheaper;
    return Script(counts);
  };
  scripts.chosen = scriptWith(Banding::WhenCheaper, -1);
  scripts.always = scriptWith(Banding::Always, -1);
  scripts.bitVectors = scriptWith(Banding::BitVectors, -1);
  scripts.never = scriptWith(Banding::Never, -1);
  // The argument is evaluated before scriptWith changes the banding, so the distance is computed
  // under the setting restored by the previous call. No limit is passed, which makes it the exact
  // distance rather than a capped one.
  scripts.givenDistance =
      scriptWith(Banding::Always, EditDistance(oldNumbers, newNumbers, scratch));
  scripts.givenToBitVectors =
      scriptWith(Banding::BitVectors, EditDistance(oldNumbers, newNumbers, scratch));
  return scripts;
}

// Every way of filling the rows gives the plain alignment's script, tie-breaks included.
template <class Sequence>
void ExpectBandedScripts(const Sequence& oldSide, const Sequence& newSide, EditScratch& scratch,
                         const std::string& label) {
  // The reference is built from the original elements, not from the numbers, so it does not depend
  // on the conversion in ScriptsOf. The EXPECT checks below let one failing pair show which of the
  // six ways disagree.
  const std::string plain = Script(test::PlainAlignment<Sequence>(oldSide, newSide).ops);
  const BandedScripts scripts = ScriptsOf(oldSide, newSide, scratch);
  EXPECT_EQ(scripts.chosen, plain) << label;
  EXPECT_EQ(scripts.always, plain) << label;
  EXPECT_EQ(scripts.bitVectors, plain) << label;
  EXPECT_EQ(scripts.never, plain) << label;
  EXPECT_EQ(scripts.givenDistance, plain) << label;
  EXPECT_EQ(scripts.givenToBitVectors, plain) << label;
}

// For failure messages only: a code unit above one byte loses its high part, so different
// characters may print alike.
std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

// Pairs where ties abound: repeated elements, the edits at either end, a single element, one
// side empty, and lengths around the bit vectors' forms.
TEST(CountNumberedEdits, BandedRowsGiveThePlainScriptOnDelicatePairs) {
  // Repetition is what makes these pairs hard. The single "a" can pair with any of the four in
  // "aaaa" at cost 3, giving four minimal scripts of which one is accepted. Going from 65 to 63
  // equal letters leaves open which two are deleted, on lengths either side of one 64-row word.
  const std::pair<std::u16string, std::u16string> pairs[] = {
      {u"", u""},
      {u"a", u""},
      {u"", u"a"},
      {u"a", u"a"},
      {u"a", u"aaaa"},
      {u"aaaa", u"a"},
      {u"ab", u"ba"},
      {u"abab", u"baba"},
      {u"aaaaaaaaaa", u"aaaaaaaaab"},
      {u"baaaaaaaaa", u"aaaaaaaaaa"},
      {u"aaaaabaaaa", u"aaaacaaaaa"},
      {u"abcabcabcabc", u"abcabcabcab"},
      {u"abcabcabcabc", u"bcabcabcabca"},
      {u"xabababababy", u"yabababababx"},
      {std::u16string(200, u'a'), std::u16string(199, u'a') + u"b"},
      {std::u16string(64, u'a') + u"b" + std::u16string(64, u'a'), std::u16string(129, u'a')},
      {std::u16string(65, u'a'), std::u16string(63, u'a')},
      {std::u16string(128, u'a') + u"xy", u"yx" + std::u16string(128, u'a')},
  };
  EditScratch scratch;
  for (const auto& [oldText, newText] : pairs)
    ExpectBandedScripts(oldText, newText, scratch, Narrow(oldText) + " / " + Narrow(newText));
}

// Nearly equal texts from a fixed random start, of few letters, a few edits apart, at the
// lengths where the rows change their form and past them; and unrelated ones, where the band
// is the whole table.
TEST(CountNumberedEdits, BandedRowsGiveThePlainScriptOnGeneratedPairs) {
  std::mt19937 random(31337);
  EditScratch scratch;
  for (int round = 0; round < 600; ++round) {
    const char16_t letters = static_cast<char16_t>(1 + random() % 3);
    const std::size_t length = round % 3 == 0 ? EdgeLengths[random() % std::size(EdgeLengths)]
                                              : random() % 400;
    const std::u16string oldText = RandomText(random, length, letters);
    std::u16string newText = oldText;
    if (round % 7 == 0) {
      newText = RandomText(random, random() % 60, letters);
    } else {
      for (std::size_t edits = random() % 6; edits > 0; --edits) {
        // The position may equal the size. Inserting there appends and erasing there removes
        // nothing, both of which are valid for a string; only the replacement needs an existing
        // character and checks for it. A replacement may also write the same letter again, so
        // edits is an upper limit on the steps that change something.
        const std::size_t at = newText.empty() ? 0 : random() % (newText.size() + 1);
        switch (random() % 3) {
        case 0:
          newText.insert(at, 1 + random() % 3, static_cast<char16_t>(u'a' + random() % letters));
          break;
        case 1: newText.erase(at, 1 + random() % 3); break;
        default:
          if (at < newText.size())
            newText[at] = static_cast<char16_t>(u'a' + random() % (letters + 1));
        }
      }
    }
    ExpectBandedScripts(oldText, newText, scratch,
                        std::to_string(round) + ": " + Narrow(oldText) + " / " + Narrow(newText));
    if (HasFailure())
      return;
  }
}

// A long line of tokens with a few changed, as the inline runs of a changed line align them:
// the chosen rows are banded there, and their script is the full rows' one.
TEST(CountNumberedEdits, BandedRowsOfALongNearlyEqualPair) {
  std::mt19937 random(4000);
  std::vector<std::uint32_t> oldNumbers(6000);
  for (std::uint32_t& number : oldNumbers)
    number = static_cast<std::uint32_t>(random() % 12);
  std::vector<std::uint32_t> newNumbers = oldNumbers;
  // The new values, 105 to 6098, lie outside the range 0 to 11 of the others and so match nothing.
  // They are written before the erasure and insertion below, while positions in both lists still
  // agree.
  for (std::uint32_t at : {5u, 1500u, 3001u, 5998u})
    newNumbers[at] = 100 + at;
  // Removing three numbers shifts what follows by three places until the three inserted at 4000
  // bring the lists level again. The script thus has to leave the main diagonal and return to it,
  // with at most 4 + 3 + 3 = 10 edits in 6000 elements.
  newNumbers.erase(newNumbers.begin() + 2000, newNumbers.begin() + 2003);
  newNumbers.insert(newNumbers.begin() + 4000, {7, 7, 7});
  EditScratch scratch;
  const BandedScripts scripts = ScriptsOf(oldNumbers, newNumbers, scratch);
  // The script of the full rows is the reference here, in place of the plain alignment used for
  // shorter pairs.
  EXPECT_EQ(scripts.chosen, scripts.never);
  EXPECT_EQ(scripts.always, scripts.never);
  EXPECT_EQ(scripts.givenDistance, scripts.never);
  EXPECT_EQ(scripts.bitVectors, scripts.never);
  EXPECT_EQ(scripts.givenToBitVectors, scripts.never);
}

TEST(CountCharEdits, LongTextsOfDifferentLengths) {
  std::mt19937 random(7);
  std::u16string oldText(1500, u'a'), newText(700, u'a');
  for (char16_t& character : oldText)
    character = static_cast<char16_t>(u'a' + random() % 3);
  for (char16_t& character : newText)
    character = static_cast<char16_t>(u'a' + random() % 3);
  // The lengths differ by 800, so at least that many deletions are needed, and as many insertions
  // once the sides are swapped. Both orders are run because either side may be the longer one.
  ExpectSoundScript(oldText, CharEdits(oldText, newText), newText);
  ExpectSoundScript(newText, CharEdits(newText, oldText), oldText);
}

// The tokens view text, which must outlive them.
std::vector<Token> TokensOf(std::u16string_view text) {
  std::vector<Token> tokens;
  Tokenize(text, tokens);
  return tokens;
}

TEST(CountTokenEdits, ComparesWholeTokens) {
  DiffCounts counts;
  // The tokens are a word, a space and x. "int" and "long" share a letter, yet they count as one
  // Changed, since tokens are compared whole. The literals last for the whole program, so the
  // views in the temporary token lists stay valid.
  CountTokenEdits(TokensOf(u"int x"), counts, TokensOf(u"long x"));
  EXPECT_EQ(Script(counts), "3 0 0");
  EXPECT_EQ(counts.changedCount, 1);
  EXPECT_EQ(counts.equalCount, 2);

  DiffCounts longer;
  CountTokenEdits(TokensOf(u"foo(a, b);"), longer, TokensOf(u"foo(a, b, c);"));
  // The old list has 8 tokens and the new one 11; the comma, space and c added before the closing
  // parenthesis are the 3 insertions.
  EXPECT_EQ(longer.equalCount, 8);
  EXPECT_EQ(longer.insertedCount, 3);
  EXPECT_EQ(longer.opCount, 11);
}

TEST(CountTokenEdits, TokensOfTheSameTextButAnotherKindDiffer) {
  const std::vector<Token> oldTokens{{TokenKind::Identifier, u"a"}, {TokenKind::Spaces, u" "}};
  const std::vector<Token> newTokens{{TokenKind::OtherChar, u"a"}, {TokenKind::Spaces, u" "}};
  DiffCounts counts;
  CountTokenEdits(oldTokens, counts, newTokens);
  // The text "a" is the same on both sides, but equality of tokens includes the kind, so the pair
  // is Changed and not Equal.
  EXPECT_EQ(Script(counts), "3 0");
}

TEST(CountTokenEdits, GeneratedTokenListsGiveSoundMinimalScripts) {
  const std::u16string words[] = {u"x", u"y", u" ", u"=", u"1", u"(", u")", u"if"};
  std::mt19937 random(99);
  for (int round = 0; round < 500; ++round) {
    // The string belongs to the caller because the returned tokens view it. They are taken only
    // after the last append, as growing the string later could move its buffer and leave them
    // dangling.
    auto generate = [&](std::u16string& text) {
      for (std::size_t count = random() % 12; count > 0; --count)
        text += words[random() % std::size(words)];
      return TokensOf(text);
    };
    std::u16string oldText, newText;
    const std::vector<Token> oldTokens = generate(oldText), newTokens = generate(newText);
    DiffCounts counts;
    CountTokenEdits(oldTokens, counts, newTokens);
    ExpectSoundScript(oldTokens, counts, newTokens);
    if (HasFailure())
      return;
  }
}

// Punctuators other than "}" are one token per character, so the token script of such a
// text must be its character script, long lists (whose tokens are numbered first) included.
TEST(CountTokenEdits, OneCharacterTokensGiveTheCharacterScript) {
  const std::u16string alphabet = u"()[];,.!%^&*=|~<>?:/";
  std::mt19937 random(5);
  for (int round = 0; round < 300; ++round) {
    const char16_t letters = static_cast<char16_t>(2 + random() % 6);
    auto generate = [&] {
      std::u16string text(random() % (round % 3 == 0 ? 200 : 40), u' ');
      for (char16_t& character : text)
        character = alphabet[random() % letters];
      return text;
    };
    const std::u16string oldText = generate(), newText = generate();
    const std::vector<Token> oldTokens = TokensOf(oldText), newTokens = TokensOf(newText);
    // The comparison below rests on this: if a character did not become a token of its own, the
    // two scripts would have different elements to align.
    ASSERT_EQ(oldTokens.size(), oldText.size());
    DiffCounts tokenCounts;
    CountTokenEdits(oldTokens, tokenCounts, newTokens);
    const DiffCounts charCounts = CharEdits(oldText, newText);
    ASSERT_EQ(tokenCounts.ops, charCounts.ops)
        << std::string(oldText.begin(), oldText.end()) << " / "
        << std::string(newText.begin(), newText.end());
    EXPECT_EQ(tokenCounts.opCount, charCounts.opCount);
  }
}

TEST(NumberTokens, EqualNumbersForEqualTokensOnly) {
  const std::vector<Token> oldTokens{{TokenKind::Identifier, u"a"},
                                     {TokenKind::Spaces, u" "},
                                     {TokenKind::OtherChar, u"a"},
                                     {TokenKind::Identifier, u"a"}};
  const std::vector<Token> newTokens{{TokenKind::Spaces, u"  "},
                                     {TokenKind::Identifier, u"a"},
                                     {TokenKind::Spaces, u" "}};
  std::vector<std::uint32_t> oldNumbers, newNumbers;
  // The four different tokens are the identifier a, one space, the other-character a and two
  // spaces; the repeated ones get the number already assigned.
  EXPECT_EQ(NumberTokens(oldTokens, newTokens, oldNumbers, newNumbers), 4u);
  ASSERT_EQ(oldNumbers.size(), 4u);
  ASSERT_EQ(newNumbers.size(), 3u);
  // Numbers must agree exactly when the tokens do, both between the lists and within the old one.
  // Staying below the returned count lets a caller use a number as an index into a table of that
  // size.
  for (std::size_t i = 0; i < oldTokens.size(); ++i) {
    for (std::size_t j = 0; j < newTokens.size(); ++j)
      EXPECT_EQ(oldNumbers[i] == newNumbers[j], oldTokens[i] == newTokens[j]) << i << " " << j;
    for (std::size_t k = 0; k < oldTokens.size(); ++k)
      EXPECT_EQ(oldNumbers[i] == oldNumbers[k], oldTokens[i] == oldTokens[k]) << i << " " << k;
    EXPECT_LT(oldNumbers[i], 4u);
  }
  // The vectors still hold the 4 and 3 numbers from the call above, so this also requires that
  // NumberTokens replaces their contents instead of appending.
  EXPECT_EQ(NumberTokens({}, {}, oldNumbers, newNumbers), 0u);
  EXPECT_TRUE(oldNumbers.empty());
  EXPECT_TRUE(newNumbers.empty());
}

} // namespace
} // namespace mirvo
