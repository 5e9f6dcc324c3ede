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
  DiffCounts counts;
  CountCharEdits(oldText, counts, newText);
  return counts;
}

// The edit distance with unit costs from the full table, one row per old element.
template <class Sequence>
std::int32_t FullTableDistance(const Sequence& oldSide, const Sequence& newSide) {
  const std::size_t n = oldSide.size(), m = newSide.size();
  std::vector<std::vector<std::int32_t>> table(n + 1, std::vector<std::int32_t>(m + 1));
  for (std::size_t i = 0; i <= n; ++i) {
    for (std::size_t j = 0; j <= m; ++j) {
      if (i == 0 || j == 0) {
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
  EXPECT_EQ(i, oldSide.size());
  EXPECT_EQ(j, newSide.size());
  EXPECT_EQ(counted[0], counts.equalCount);
  EXPECT_EQ(counted[1], counts.insertedCount);
  EXPECT_EQ(counted[2], counts.deletedCount);
  EXPECT_EQ(counted[3], counts.changedCount);
}

struct Case {
  std::u16string oldText, newText;
  std::string script;
};

void PrintTo(const Case& item, std::ostream* out) {
  *out << "old \"" << std::string(item.oldText.begin(), item.oldText.end()) << "\" new \""
       << std::string(item.newText.begin(), item.newText.end()) << "\"";
}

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
    const std::u16string oldText = generate(), newText = generate();
    const DiffCounts counts = CharEdits(oldText, newText);
    ExpectSoundScript(oldText, counts, newText);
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
    std::u16string oldText = generate(), newText = generate();
    if (round % 2 == 0)
      newText = oldText.substr(std::min<std::size_t>(random() % 20, oldText.size())) +
                oldText.substr(0, random() % 40);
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
    ASSERT_EQ(EditDistance(oldNumbers, newNumbers, count), FullTableDistance(oldText, newText));
  }
}

// A text of length code units from letters letters (from first on), a few far above ASCII.
std::u16string RandomText(std::mt19937& random, std::size_t length, char16_t letters,
                          char16_t first = u'a') {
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
  EditScratch scratch;
  for (std::size_t oldLength : EdgeLengths) {
    for (std::size_t newLength : EdgeLengths) {
      for (int round = 0; round < 3; ++round) {
        const char16_t letters = static_cast<char16_t>(1 + random() % 4);
        const std::u16string oldText = RandomText(random, oldLength, letters);
        const std::u16string newText = RandomText(random, newLength, letters);
        const std::int32_t expected = FullTableDistance(oldText, newText);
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
      DiffCounts counts;
      CountCharEdits(oldText, counts, newText, scratch);
      ASSERT_EQ(Script(counts), Script(test::PlainAlignment<std::u16string>(oldText, newText).ops))
          << std::string(oldText.begin(), oldText.end()) << " / "
          << std::string(newText.begin(), newText.end());
      ExpectSoundScript(oldText, counts, newText);
    }
  }
}

TEST(CountNumberedEdits, GivesThePlainAlignmentsScriptOfTheNumbers) {
  std::mt19937 random(99);
  EditScratch scratch;
  for (int round = 0; round < 400; ++round) {
    auto generate = [&] {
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

TEST(CountCharEdits, LongTextsOfDifferentLengths) {
  std::mt19937 random(7);
  std::u16string oldText(1500, u'a'), newText(700, u'a');
  for (char16_t& character : oldText)
    character = static_cast<char16_t>(u'a' + random() % 3);
  for (char16_t& character : newText)
    character = static_cast<char16_t>(u'a' + random() % 3);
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
  CountTokenEdits(TokensOf(u"int x"), counts, TokensOf(u"long x"));
  EXPECT_EQ(Script(counts), "3 0 0");
  EXPECT_EQ(counts.changedCount, 1);
  EXPECT_EQ(counts.equalCount, 2);

  DiffCounts longer;
  CountTokenEdits(TokensOf(u"foo(a, b);"), longer, TokensOf(u"foo(a, b, c);"));
  EXPECT_EQ(longer.equalCount, 8);
  EXPECT_EQ(longer.insertedCount, 3);
  EXPECT_EQ(longer.opCount, 11);
}

TEST(CountTokenEdits, TokensOfTheSameTextButAnotherKindDiffer) {
  const std::vector<Token> oldTokens{{TokenKind::Identifier, u"a"}, {TokenKind::Spaces, u" "}};
  const std::vector<Token> newTokens{{TokenKind::OtherChar, u"a"}, {TokenKind::Spaces, u" "}};
  DiffCounts counts;
  CountTokenEdits(oldTokens, counts, newTokens);
  EXPECT_EQ(Script(counts), "3 0");
}

TEST(CountTokenEdits, GeneratedTokenListsGiveSoundMinimalScripts) {
  const std::u16string words[] = {u"x", u"y", u" ", u"=", u"1", u"(", u")", u"if"};
  std::mt19937 random(99);
  for (int round = 0; round < 500; ++round) {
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
  EXPECT_EQ(NumberTokens(oldTokens, newTokens, oldNumbers, newNumbers), 4u);
  ASSERT_EQ(oldNumbers.size(), 4u);
  ASSERT_EQ(newNumbers.size(), 3u);
  for (std::size_t i = 0; i < oldTokens.size(); ++i) {
    for (std::size_t j = 0; j < newTokens.size(); ++j)
      EXPECT_EQ(oldNumbers[i] == newNumbers[j], oldTokens[i] == newTokens[j]) << i << " " << j;
    for (std::size_t k = 0; k < oldTokens.size(); ++k)
      EXPECT_EQ(oldNumbers[i] == oldNumbers[k], oldTokens[i] == oldTokens[k]) << i << " " << k;
    EXPECT_LT(oldNumbers[i], 4u);
  }
  EXPECT_EQ(NumberTokens({}, {}, oldNumbers, newNumbers), 0u);
  EXPECT_TRUE(oldNumbers.empty());
  EXPECT_TRUE(newNumbers.empty());
}

} // namespace
} // namespace mirvo
