/*
 * Compares CannotBeSimilar, which judges a pair from its two lines and their profiles, with the
 * verdict of LinesAreSimilar. The rule is one-sided: a pair turned down must be dissimilar, while
 * a dissimilar pair may still pass. Generated pairs test the rule in bulk and count how often the
 * bound refuses unrelated lines. Fixed pairs then cover the acceptance rules, a plain refusal and
 * a very long line.
 */
#include "inline/SimilarityBound.h"

#include "inline/LinesAreSimilar.h"
#include "tests/inline/RandomEdits.h"
#include "tests/support/LinePair.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>

namespace mirvo {
namespace {

using test::LinePair;

bool Rejected(const LinePair& pair) {
  const LineProfile oldProfile = ProfileOf(pair.Old()), newProfile = ProfileOf(pair.New());
  return CannotBeSimilar(pair.Old(), oldProfile, pair.New(), newProfile);
}

bool Similar(const LinePair& pair) { return LinesAreSimilar(pair.Old(), pair.New()); }

// Statements from a small vocabulary, so that unrelated lines still share many characters
// and tokens, and edits of them that keep a line alike or not.
class LineMaker {
public:
  // The state seeds the generator, so a given number yields the same statements and edits on each
  // run.
  explicit LineMaker(unsigned state) : random(state) {}

  std::u16string Statement() {
    static const char* const words[] = {"count", "index", "buffer", "value", "x",  "i",
                                        "=",     "+",     "(",      ")",     ";",  " ",
                                        "  ",    "0",     "42",     "\"s\"", "if", "\t"};
    std::string text;
    // The count runs from 0 to 11 down to 0 inclusive, so a statement has 1 to 12 words and is
    // never empty.
    for (int n = static_cast<int>(random() % 12); n >= 0; --n)
      text += words[random() % std::size(words)];
    return {text.begin(), text.end()};
  }

  std::u16string Edited(std::u16string text) {
    // The shape gives 0 to 3 edits, so a related line can equal the old one. Each edit inserts 1
    // to 4 units, erases up to 3 or replaces one.
    return test::RandomlyEdited(std::move(text), random, {4, 4, 3}, [this] { return Statement(); });
  }

  bool Coin() { return random() % 2 == 0; }

private:
  std::mt19937 random;
};

TEST(CannotBeSimilar, NeverTurnsDownAPairTheSimilarityTestAccepts) {
  LineMaker maker(5);
  int rejected = 0, unrelatedRejected = 0, unrelated = 0;
  for (int round = 0; round < 8000; ++round) {
    const std::u16string oldText = maker.Statement();
    const bool related = maker.Coin();
    const std::u16string newText = related ? maker.Edited(oldText) : maker.Statement();
    LinePair pair(oldText, newText);
    const bool rejectedHere = Rejected(pair);
    // A pair that is not rejected needs no check, since the bound may let dissimilar lines
    // through.
    if (rejectedHere) {
      ASSERT_FALSE(Similar(pair)) << std::string(oldText.begin(), oldText.end()) << " / "
                                  << std::string(newText.begin(), newText.end());
    }
    rejected += rejectedHere;
    // Separately drawn statements can come out similar by chance; those are left out, as the bound
    // is not allowed to reject them.
    if (!related && !Similar(pair)) {
      ++unrelated;
      unrelatedRejected += rejectedHere;
    }
  }
  // The bound must also do its job: most pairs of unrelated statements are turned down.
  EXPECT_GT(unrelatedRejected * 2, unrelated);
  EXPECT_GT(rejected, 0);
}

TEST(CannotBeSimilar, AcceptanceRulesAtTheirBoundsAreNotTurnedDown) {
  const std::pair<std::u16string, std::u16string> similarPairs[] = {
      {u"  int x;", u"int x;"},                         // same id
      {u"a", u"a" + std::u16string(19, u';')},          // pure insertion, length 21
      {u"abcdef" + std::u16string(9, u';'), u"abcdef"}, // pure deletion
      {u"int x = 1;", u"int x = 2;"},                   // one changed token
      {u"a = b + c + d + e;", u"a = b - c * d + e;"},   // token ratio
      {u"identifier_one", u"identifier_ones"},          // character ratio
      {u"", u"int counter = counter + 1;"},             // insertion into an empty line
  };
  for (const auto& [oldText, newText] : similarPairs) {
    LinePair pair(oldText, newText);
    // The pair must first be accepted by the full test, or its not being rejected would prove
    // nothing.
    ASSERT_TRUE(Similar(pair)) << std::string(oldText.begin(), oldText.end());
    EXPECT_FALSE(Rejected(pair)) << std::string(oldText.begin(), oldText.end());
  }
}

TEST(CannotBeSimilar, TurnsDownPlainlyUnrelatedLines) {
  LinePair pair(u"for (int i = 0; i < count; ++i) {", u"return buffer->length;");
  ASSERT_FALSE(Similar(pair));
  EXPECT_TRUE(Rejected(pair));
}

TEST(CannotBeSimilar, AVeryLongLineIsNeverTurnedDown) {
  // The lines share no character, so the expected answer comes from the length and not from the
  // content.
  LinePair pair(std::u16string(70000, u'a'), u"b");
  EXPECT_FALSE(Rejected(pair));
}

} // namespace
} // namespace mirvo
