// A line given by its tokens' ids and ends alone (as the block pairing keeps its lines) gets
// the answers of the same line given with its tokens and ids, the form it replaces: the
// similarity verdict and its work, the long-pair test and its approximate script, the bounds'
// profile and the inline runs.

#include "inline/InlineRuns.h"
#include "inline/LinesAreSimilar.h"
#include "inline/LongLinePair.h"
#include "inline/SimilarityBound.h"
#include "inline/TokenIdMap.h"
#include "inline/TokenizedLine.h"
#include "tests/inline/IdentifiedPair.h"
#include "tests/inline/RandomEdits.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace mirvo {
namespace {

using test::IdentifiedPair;

// The ends of a line's tokens in its text.
std::vector<std::uint32_t> EndsOf(const std::vector<Token>& tokens, std::u16string_view text) {
  // Each end is the offset just past a token, so the tokens of "ab;" give 2 and 3, and a token
  // starts where the one before it ends. The tokens must view the buffer of the text passed in, or
  // the pointer difference has no meaning.
  std::vector<std::uint32_t> ends;
  for (const Token& token : tokens)
    ends.push_back(static_cast<std::uint32_t>(token.text.data() + token.text.size() - text.data()));
  return ends;
}

std::u16string Statement(std::mt19937& random) {
  static const char* const words[] = {"count", "index", "buffer", "value", "x",   "i",  "=",
                                      "+",     "(",     ")",      ";",     " ",   "  ", "0",
                                      "42",    "\"s\"", "if",     "\t",    "'c'", "}}}"};
  std::string text;
  // A statement has 1 to 30 words, as n counts down from at most 29 to 0 inclusive.
  for (int n = static_cast<int>(random() % 30); n >= 0; --n)
    text += words[random() % std::size(words)];
  return {text.begin(), text.end()};
}

std::u16string Edited(std::u16string text, std::mt19937& random) {
  // The shape gives 0 to 4 edits, each inserting 1 to 6 units, erasing up to 4 or replacing one.
  return test::RandomlyEdited(std::move(text), random, {5, 6, 4},
                              [&random] { return Statement(random); });
}

// Used for failure messages only; the generated texts are plain ASCII, so narrowing each unit
// loses nothing.
std::string Narrow(std::u16string_view text) { return {text.begin(), text.end()}; }

// The bar after each run makes the cuts visible: "ab|" and "a|b|" hold the same text in different
// runs. No generated word contains a bar, so the result is unambiguous. The styles are appended,
// so the caller passes an empty vector.
std::u16string Joined(const std::vector<InlineRun>& runs, std::vector<RunStyle>& styles) {
  std::u16string text;
  for (const InlineRun& run : runs) {
    text += run.text;
    text += u'|';
    styles.push_back(run.style);
  }
  return text;
}

TEST(TokenizedLineForms, LinesByIdsAndEndsGetTheAnswersOfLinesWithTheirTokens) {
  std::mt19937 random(4711);
  // The default limits, and ones small enough for many pairs to be long pairs whose
  // approximate search meets its own limit.
  LineLimits small;
  small.lineTokenCells = 40;
  small.lineCharCells = 400;
  small.approximateSearchSteps = 30;
  int longPairs = 0, similarPairs = 0;
  for (int round = 0; round < 3000; ++round) {
    const std::u16string oldText = Statement(random);
    // About a third of the pairs are unrelated and the rest are edits of the old text, so that
    // both verdicts come up.
    const std::u16string newText = random() % 3 == 0 ? Statement(random) : Edited(oldText, random);
    const IdentifiedPair pair(oldText, newText, random() % 4);
    // The offsets are measured from the line text held in the pair, since that is the buffer its
    // tokens view.
    const std::vector<std::uint32_t> oldEnds = EndsOf(pair.oldTokens, pair.oldLine.text);
    const std::vector<std::uint32_t> newEnds = EndsOf(pair.newTokens, pair.newLine.text);
    const TokenizedLine oldFull = pair.Old(), newFull = pair.New();
    // The token list is left empty, so every answer for this form has to come from the ids, the
    // ends and the text.
    const TokenizedLine oldCompact{pair.oldLine, {}, pair.oldIds, oldEnds};
    const TokenizedLine newCompact{pair.newLine, {}, pair.newIds, newEnds};
    // These checks come first because the comparisons below mean little if the compact form does
    // not describe the same tokens.
    ASSERT_EQ(TokenCount(oldCompact), pair.oldTokens.size());
    ASSERT_TRUE(HasTokenIds(oldCompact) && HasTokenIds(newCompact));
    for (std::size_t k = 0; k < pair.oldTokens.size(); ++k)
      ASSERT_EQ(TokenText(oldCompact, k), pair.oldTokens[k].text);

    const std::string context = Narrow(oldText) + " / " + Narrow(newText);
    // Each pair is tried under both sets of limits, which makes 6000 comparisons over all rounds.
    for (const LineLimits& limits : {LineLimits{}, small}) {
      std::int64_t fullWork = 0, compactWork = 0;
      const bool similar = LinesAreSimilar(oldFull, newFull, limits, fullWork);
      EXPECT_EQ(LinesAreSimilar(oldCompact, newCompact, limits, compactWork), similar) << context;
      // Equal work, beyond an equal verdict, shows that the compact form costs the callers' budget
      // the same amount.
      EXPECT_EQ(compactWork, fullWork) << context;
      similarPairs += similar;
      const bool longPair = IsLongLinePair(oldFull, newFull, limits);
      EXPECT_EQ(IsLongLinePair(oldCompact, newCompact, limits), longPair) << context;
      longPairs += longPair;
      // The approximate script is compared only for pairs the full form calls long. Its comparison
      // count must agree too, as the step limit can cut the search short.
      if (longPair) {
        std::int64_t fullComparisons = 0, compactComparisons = 0;
        const DiffCounts full = ApproximateTokenEdits(oldFull, newFull, limits, fullComparisons);
        const DiffCounts compact =
            ApproximateTokenEdits(oldCompact, newCompact, limits, compactComparisons);
        EXPECT_EQ(compact.ops, full.ops) << context;
        EXPECT_EQ(compactComparisons, fullComparisons) << context;
      }
      bool fullApproximated = false, compactApproximated = false;
      std::vector<RunStyle> fullStyles, compactStyles;
      const std::u16string fullRuns =
          Joined(InlineRunsOf(oldFull, newFull, &fullApproximated, limits), fullStyles);
      // This call also fills compactStyles, so it has to run before the styles are compared.
      EXPECT_EQ(Joined(InlineRunsOf(oldCompact, newCompact, &compactApproximated, limits),
                       compactStyles),
                fullRuns)
          << context;
      EXPECT_EQ(compactStyles, fullStyles) << context;
      EXPECT_EQ(compactApproximated, fullApproximated) << context;
    }
    // Profiles and the bound take no limits, so one check for each pair is enough.
    const LineProfile oldProfile = ProfileOf(oldFull), newProfile = ProfileOf(newFull);
    const LineProfile oldCompactProfile = ProfileOf(oldCompact);
    EXPECT_EQ(oldCompactProfile.chars, oldProfile.chars);
    EXPECT_EQ(oldCompactProfile.tokens, oldProfile.tokens);
    EXPECT_EQ(oldCompactProfile.byIds, oldProfile.byIds);
    EXPECT_EQ(CannotBeSimilar(oldCompact, oldCompactProfile, newCompact, ProfileOf(newCompact)),
              CannotBeSimilar(oldFull, oldProfile, newFull, newProfile))
        << context;
  }
  // Both answers, and the long pairs' path, were met many times.
  EXPECT_GT(longPairs, 1000);
  // The counts are over the 6000 comparisons. Without these minimums, a change to the generator or
  // the limits could leave the long-pair branch or the similar verdict almost untried while the
  // test still passed.
  EXPECT_GT(similarPairs, 1000);
}

} // namespace
} // namespace mirvo
