#include "inline/InlineRuns.h"

#include "text/TextConversion.h"

#include "tests/inline/IdentifiedPair.h"
#include "tests/inline/PlainInlineRuns.h"
#include "tests/support/LinePair.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

namespace mirvo {
namespace {

// Every run as its style mark and text: "=" unchanged, "+" added, "-" deleted.
std::vector<std::string> WriteChanged(const std::u16string& oldText,
                                      const std::u16string& newText) {
  const test::LinePair pair(oldText, newText);
  std::vector<std::string> calls;
  for (const InlineRun& run : InlineRunsOf(pair.Old(), pair.New())) {
    const char* mark = run.style == RunStyle::Added     ? "+"
                       : run.style == RunStyle::Deleted ? "-"
                                                        : "=";
    std::string call = mark; // appended: GCC 12 at -O2 warns falsely on mark + std::string
    call += Utf16ToUtf8(run.text);
    calls.push_back(std::move(call));
  }
  return calls;
}

struct InlineCase {
  const char* name;
  std::u16string oldText, newText;
  std::vector<std::string> calls;
};

const InlineCase InlineCases[] = {
    // C = 0, I = 1, D = 1: (1 + 1) / 2 = 1 is not below (0 + 1 + 1) / 3 = 0.
    {"WholeTokensWhenNothingIsKept",
     u"int x = 1;",
     u"int x = 2;",
     {"=int", "= ", "=x", "= ", "==", "= ", "-1", "+2", "=;"}},
    {"CharactersWhenOnlyAdded",
     u"count = 1;",
     u"counter = 1;",
     {"=c", "=o", "=u", "=n", "=t", "+e", "+r", "= ", "==", "= ", "=1", "=;"}},
    {"CharactersWhenOnlyRemoved",
     u"printf(name);",
     u"print(name);",
     {"=p", "=r", "=i", "=n", "=t", "-f", "=(", "=name", "=)", "=;"}},
    // C = 4, I = 1, D = 1: 1 is below 2.
    {"CharactersWhenMostlyKept",
     u"x = alpha;",
     u"x = alXha;",
     {"=x", "= ", "==", "= ", "=a", "=l", "-p", "+X", "=h", "=a", "=;"}},
    // C = 4, I = 2, D = 2: 2 is not below 2.
    {"WholeTokensAtTheThreshold",
     u"abcdef = 1;",
     u"abXdeY = 1;",
     {"-abcdef", "+abXdeY", "= ", "==", "= ", "=1", "=;"}},
    {"InsertedTokens",
     u"foo(a, b);",
     u"foo(a, b, c);",
     {"=foo", "=(", "=a", "=,", "= ", "=b", "+,", "+ ", "+c", "=)", "=;"}},
    {"EmptyOldLine", u"", u"a = b;", {"+a", "+ ", "+=", "+ ", "+b", "+;"}},
    {"EmptyNewLine", u"a;", u"", {"-a", "-;"}},
};

class InlineRunsCases : public testing::TestWithParam<InlineCase> {};

TEST_P(InlineRunsCases, TokensAndChangedTokensRunByRun) {
  const InlineCase& c = GetParam();
  EXPECT_EQ(WriteChanged(c.oldText, c.newText), c.calls);
}

INSTANTIATE_TEST_SUITE_P(Pairs, InlineRunsCases, testing::ValuesIn(InlineCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(InlineRuns, EveryCodeUnitOfAChangedCharacterOutsideTheBmpOnce) {
  // The engine compares code units, so a changed character outside the BMP may be split;
  // every unit still reaches the listing exactly once.
  const std::u16string oldText = u"\U0001F600", newText = u"\U0001F601";
  const test::LinePair pair(oldText, newText);
  std::u16string oldBack, newBack;
  for (const InlineRun& run : InlineRunsOf(pair.Old(), pair.New())) {
    if (run.style != RunStyle::Added)
      oldBack += run.text;
    if (run.style != RunStyle::Deleted)
      newBack += run.text;
  }
  EXPECT_EQ(oldBack, oldText);
  EXPECT_EQ(newBack, newText);
}

TEST(InlineRuns, EveryCharacterAroundANulIsWrittenAndCompared) {
  // A NUL is a token of its own; what follows it is compared and written like the rest.
  const std::u16string oldText(u"a = 1;\0tail", 11), newText(u"a = 1;\0tall", 11);
  EXPECT_EQ(WriteChanged(oldText, newText),
            (std::vector<std::string>{"=a", "= ", "==", "= ", "=1", "=;", std::string("=\0", 2),
                                      "-tail", "+tall"}));
}

std::string Shown(const std::vector<InlineRun>& runs) {
  std::string shown;
  for (const InlineRun& run : runs) {
    shown += run.style == RunStyle::Added ? "{+" : run.style == RunStyle::Deleted ? "[-" : "(";
    shown += Utf16ToUtf8(run.text);
    shown += run.style == RunStyle::Added ? "+}" : run.style == RunStyle::Deleted ? "-]" : ")";
  }
  return shown;
}

// The runs of pairs with their token ids, as the pairing gives them (small ids, or large ones
// as late in a long comparison), and of the same pairs without, against the straightforward
// form: tokens of small alphabets (many ties), lines of up to about 150 tokens, changed
// tokens that share characters.
TEST(InlineRuns, WithAndWithoutIdsAreThoseOfThePlainAlignment) {
  const std::u16string pieces[] = {u"ab", u"ba", u"abc", u" ", u";",
                                   u"x",  u"xy", u"(",   u"1", u"12"};
  std::mt19937 random(2718);
  for (int round = 0; round < 1000; ++round) {
    const std::size_t letters = 2 + random() % (std::size(pieces) - 1);
    auto line = [&](std::size_t count) {
      std::u16string text;
      for (std::size_t i = 0; i < count; ++i)
        text += pieces[random() % letters];
      return text;
    };
    const std::u16string oldText = line(random() % (round % 4 == 0 ? 150 : 40));
    std::u16string newText = oldText;
    for (std::size_t edits = random() % (2 + oldText.size() / 4); edits > 0; --edits) {
      const std::size_t place = newText.empty() ? 0 : random() % newText.size();
      newText.replace(place, random() % 3, pieces[random() % letters]);
    }
    // Every other pair with ids far from 0, as in a long comparison.
    const test::IdentifiedPair pair(oldText, newText, round % 2 ? 1100 : 0);
    const std::string expected = Shown(test::PlainInlineRuns(pair.Old(), pair.New()));
    ASSERT_EQ(Shown(InlineRunsOf(pair.Old(), pair.New())), expected) << round;
    const test::LinePair withoutIds(oldText, newText);
    ASSERT_EQ(Shown(InlineRunsOf(withoutIds.Old(), withoutIds.New())), expected) << round;
  }
}

} // namespace
} // namespace mirvo
