#include "inline/LinesAreSimilar.h"

#include "inline/DiffCounts.h"
#include "inline/Tokenize.h"
#include "tests/inline/IdentifiedPair.h"
#include "tests/support/LinePair.h"
#include "tests/support/SimilaritySteps.h"

#include <gtest/gtest.h>

#include <random>
#include <span>
#include <string>

namespace mirvo {
namespace {

using test::LinePair;

struct Case {
  std::u16string oldText, newText;
  bool similar;
};

std::u16string Repeated(char16_t character, std::size_t count) {
  return std::u16string(count, character);
}

void PrintTo(const Case& item, std::ostream* out) {
  *out << "old \"" << std::string(item.oldText.begin(), item.oldText.end()) << "\" new \""
       << std::string(item.newText.begin(), item.newText.end()) << "\"";
}

const Case Cases[] = {
    {u"  int x;", u"int x;", true},
    {u"int x = 1;", u"int x = 2;", true},
    {u"printf(name);", u"print(name);", true},
    {u"a", u"b", false},
    {u"abc", u"abd", false},
    {u"foo(a, b);", u"foo(a, b, c);", true},
    {u"", u"int counter = counter + 1;", true},
    {u"int counter = counter + 1;", u"", false},
    {u"alpha beta gamma delta", u"alpha beta gamma", true},
    {u"x=1;", u"x=1;y=2;", false},
    {u"a = b + c + d + e;", u"a = b - c * d + e;", true},
    {u"identifier_one", u"identifier_ones", true},
    {u"abcdefgh", u"abcdefgX", true},
    {u"abcdefgh", u"abcdeXgY", false},
    // Inserted tokens only: the lengths must add up to more than 20.
    {u"a", u"a" + Repeated(u';', 18), false},
    {u"a", u"a" + Repeated(u';', 19), true},
    // Deleted tokens only: also both lines longer than 5.
    {u"abcdef" + Repeated(u';', 8), u"abcdef", false},
    {u"abcdef" + Repeated(u';', 9), u"abcdef", true},
    {u"abcde" + Repeated(u';', 15), u"abcde", false},
    // One changed token needs more than two equal ones.
    {u"a b", u"a c", false},
    {u"a b;", u"a c;", true},
    // Token ratio: 2 edits of 6 operations is not less than a third; the characters decide.
    {u"a;b;c;", u"x;y;c;", false},
    {u"alpha;beta;cc;dd", u"alpha;beta;cX;dX", true},
};

class LinesAreSimilarCases : public testing::TestWithParam<Case> {};

TEST_P(LinesAreSimilarCases, DecidesAsExpected) {
  LinePair pair(GetParam().oldText, GetParam().newText);
  EXPECT_EQ(LinesAreSimilar(pair.Old(), pair.New()), GetParam().similar);
}

INSTANTIATE_TEST_SUITE_P(LinesAreSimilar, LinesAreSimilarCases, testing::ValuesIn(Cases));

TEST(LinesAreSimilar, SameIdNeedsNoTokens) {
  LinePair pair(u"  int   x;", u"int x;");
  const std::vector<Token> none;
  EXPECT_TRUE(LinesAreSimilar({pair.oldLine, none}, {pair.newLine, none}));
}

TEST(LinesAreSimilar, UsesTheTokensItIsGiven) {
  // Token lists that disagree with the texts show which ones the test looks at.
  LinePair pair(u"a b c d e f", u"u v w x y z");
  const std::vector<Token> oldTokens = {{TokenKind::Identifier, u"same"},
                                        {TokenKind::Identifier, u"more"}};
  const std::vector<Token> newTokens = {{TokenKind::Identifier, u"same"},
                                        {TokenKind::Identifier, u"more"},
                                        {TokenKind::Identifier, u"added"}};
  EXPECT_TRUE(LinesAreSimilar({pair.oldLine, oldTokens}, {pair.newLine, newTokens}));
  EXPECT_FALSE(LinesAreSimilar(pair.Old(), pair.New()));
}

TEST(LinesAreSimilar, EmptyLineIsNotSimilarToAStatement) {
  LinePair pair(u"", u"return value;");
  EXPECT_FALSE(LinesAreSimilar(pair.Old(), pair.New()));
}

TEST(LinesAreSimilar, OldLineComesFirst) {
  // Deleting needs both lines longer than 5 characters; inserting does not.
  LinePair insertion(u"f();", u"f();" + Repeated(u' ', 1) + u"g(); h(); k();");
  LinePair deletion(u"f();" + Repeated(u' ', 1) + u"g(); h(); k();", u"f();");
  EXPECT_TRUE(LinesAreSimilar(insertion.Old(), insertion.New()));
  EXPECT_FALSE(LinesAreSimilar(deletion.Old(), deletion.New()));
}

// Rows of count numbers, separated by commas.
std::u16string NumberRow(std::mt19937& random, int count) {
  std::u16string row;
  for (int i = 0; i < count; ++i) {
    row += i > 0 ? u"," : u"";
    const std::string number = std::to_string(random() % 1000);
    row.append(number.begin(), number.end());
  }
  return row;
}

TEST(LinesAreSimilar, TheWorkItCountsGrowsWithTheLinesAndLeavesTheVerdict) {
  // Pairs of unrelated rows, ever longer, of every path of the test: the scripts of short
  // rows, the distances of longer ones, the approximate script of long pairs. The verdict
  // with the work counted is the verdict; the work adds up, and each longer pair counts more.
  std::mt19937 random(515);
  struct RowCase {
    int numbers;
    bool longPair; // compared as a long pair (limits made small)
  };
  std::int64_t before = 0;
  for (const RowCase& c :
       {RowCase{1, false}, RowCase{3, false}, RowCase{10, false}, RowCase{40, false},
        RowCase{200, false}, RowCase{300, true}, RowCase{600, true}}) {
    SCOPED_TRACE(c.numbers);
    const std::u16string oldRow = NumberRow(random, c.numbers);
    LinePair pair(oldRow, NumberRow(random, c.numbers));
    LineLimits limits;
    if (c.longPair)
      limits.lineTokenCells = 1000;
    std::int64_t work = 7;
    EXPECT_EQ(LinesAreSimilar(pair.Old(), pair.New(), limits, work),
              LinesAreSimilar(pair.Old(), pair.New(), limits));
    EXPECT_GT(work - 7, before);
    before = work - 7;
  }
  // Lines of one id are similar at once.
  LinePair same(u"int  x;", u"int x;");
  std::int64_t work = 0;
  EXPECT_TRUE(LinesAreSimilar(same.Old(), same.New(), {}, work));
  EXPECT_EQ(work, 0);
}

// text with edits edits at random places, each a piece inserted, one to eraseMost units
// erased, or a unit replaced by a piece.
std::u16string Edited(const std::u16string& text, std::size_t edits,
                      std::span<const std::u16string> pieces, std::size_t eraseMost,
                      std::mt19937& random) {
  std::u16string edited = text;
  for (; edits > 0; --edits) {
    const std::u16string& piece = pieces[random() % pieces.size()];
    const std::size_t place = edited.empty() ? 0 : random() % edited.size();
    switch (random() % 3) {
    case 0: edited.insert(place, piece); break;
    case 1: edited.erase(place, 1 + random() % eraseMost); break;
    default: edited.replace(place, 1, piece); break;
    }
  }
  return edited;
}

// Lines of up to 300 characters (several blocks of the character distance), and partners
// made from them by a given number of random edits, so that the pairs fall on both sides of
// every bound and often close to the character ratio.
TEST(LinesAreSimilar, AgreesWithTheStepsOnGeneratedPairs) {
  const std::u16string pieces[] = {u"x",  u"count",  u" ",      u"  ",    u"=",   u"+",
                                   u"1",  u"42",     u"(",      u")",     u";",   u"int",
                                   u"\t", u"\u00E9", u"\u8000", u"\"s\"", u"#if", u"}"};
  std::mt19937 random(31337);
  std::int32_t similarCount = 0;
  for (int round = 0; round < 3000; ++round) {
    std::u16string oldText;
    const std::size_t pieceCount = random() % (round % 3 == 0 ? 120 : 25);
    for (std::size_t i = 0; i < pieceCount; ++i)
      oldText += pieces[random() % std::size(pieces)];
    const std::size_t edits = random() % (2 + oldText.size() / 3);
    std::u16string newText = Edited(oldText, edits, std::span(pieces), 3, random);
    if (random() % 2)
      std::swap(oldText, newText);
    LinePair pair(oldText, newText), reference(oldText, newText);
    const bool similar = LinesAreSimilar(pair.Old(), pair.New());
    ASSERT_EQ(similar, test::StepByStepSimilar(reference.Old(), reference.New()))
        << std::string(oldText.begin(), oldText.end()) << " / "
        << std::string(newText.begin(), newText.end());
    similarCount += similar;
  }
  // Both answers are common, so both sides of the bounds are reached.
  EXPECT_GT(similarCount, 500);
  EXPECT_LT(similarCount, 2500);
}

// Lines with their token ids, as the pairing gives them, and one scratch for all tests, against
// the steps over both full scripts: lines of one- and two-character tokens from small
// alphabets (ties everywhere), of 60 to 70 tokens or characters (one word of bit vectors or
// two), edited into partners on both sides of every bound.
TEST(LinesAreSimilar, WithIdsAndKeptScratchAgreesWithTheSteps) {
  const std::u16string pieces[] = {u"a", u"b", u";", u" ", u"  ", u"ab", u"(", u")", u"1"};
  std::mt19937 random(4096);
  SimilarityScratch scratch;
  std::int32_t similarCount = 0;
  for (int round = 0; round < 4000; ++round) {
    const std::size_t letters = 2 + random() % (std::size(pieces) - 1);
    std::u16string oldText;
    const std::size_t pieceCount = round % 2 ? 56 + random() % 16 : random() % 40;
    for (std::size_t i = 0; i < pieceCount; ++i)
      oldText += pieces[random() % letters];
    const std::size_t edits = random() % (2 + oldText.size() / 3);
    const std::u16string newText = Edited(oldText, edits, std::span(pieces, letters), 2, random);
    const test::IdentifiedPair pair(oldText, newText);
    LinePair reference(oldText, newText);
    std::int64_t work = 0;
    const bool similar = LinesAreSimilar(pair.Old(), pair.New(), {}, work, scratch);
    ASSERT_EQ(similar, test::StepByStepSimilar(reference.Old(), reference.New()))
        << std::string(oldText.begin(), oldText.end()) << " / "
        << std::string(newText.begin(), newText.end());
    // Without ids the tokens are numbered: the same verdict.
    ASSERT_EQ(similar, LinesAreSimilar(reference.Old(), reference.New()));
    similarCount += similar;
  }
  EXPECT_GT(similarCount, 800);
  EXPECT_LT(similarCount, 3200);
}

// Long lines, whose distances are looked for in bands first and only up to what can still
// matter: a few edits, or many, up to and past both ratios, against the steps over both full
// scripts.
TEST(LinesAreSimilar, LongLinesAgreeWithTheSteps) {
  const std::u16string pieces[] = {u"x",  u"count", u" ", u"=", u"+", u"1",
                                   u"42", u"(",     u")", u";", u"ab"};
  std::mt19937 random(2718);
  SimilarityScratch scratch;
  std::int32_t similarCount = 0;
  for (int round = 0; round < 120; ++round) {
    std::u16string oldText;
    for (std::size_t count = 600 + random() % 1500; count > 0; --count)
      oldText += pieces[random() % std::size(pieces)];
    const std::size_t most = round % 3 == 0   ? 8
                             : round % 3 == 1 ? oldText.size() / 6
                                              : oldText.size() / 2;
    const std::size_t edits = random() % (1 + most);
    const std::u16string newText = Edited(oldText, edits, std::span(pieces), 3, random);
    const test::IdentifiedPair pair(oldText, newText);
    LinePair reference(oldText, newText);
    std::int64_t work = 0;
    const bool similar = LinesAreSimilar(pair.Old(), pair.New(), {}, work, scratch);
    ASSERT_EQ(similar, test::StepByStepSimilar(reference.Old(), reference.New())) << round;
    similarCount += similar;
  }
  EXPECT_GT(similarCount, 30);
  EXPECT_LT(similarCount, 110);
}

} // namespace
} // namespace mirvo
