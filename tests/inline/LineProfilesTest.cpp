#include "inline/LineProfiles.h"

#include "inline/SimilarityBound.h"
#include "inline/TokenIdMap.h"
#include "inline/Tokenize.h"
#include "tests/inline/RandomEdits.h"
#include "text/Line.h"

#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace mirvo {
namespace {

// Lines of one comparison, tokenized, their tokens' ids from one map (or none, as the tests
// that number the tokens themselves see them).
struct ProfiledLines {
  std::deque<std::u16string> texts; // the lines and tokens view them
  LineIdMap lineIds;
  TokenIdMap tokenIds;
  std::vector<Line> lines;
  std::deque<std::vector<Token>> tokens;
  std::deque<std::vector<TokenId>> ids;

  void Add(std::u16string text, bool withIds) {
    const std::u16string& kept = texts.emplace_back(std::move(text));
    lines.push_back({lineIds.Insert(kept), kept});
    std::vector<Token>& lineTokens = tokens.emplace_back();
    std::vector<TokenId>& lineIdList = ids.emplace_back();
    if (!kept.empty())
      Tokenize(kept, lineTokens);
    if (withIds)
      tokenIds.InsertAll(lineTokens, lineIdList);
  }
  TokenizedLine Of(std::size_t k) const { return {lines[k], tokens[k], ids[k]}; }
};

// Statements from a small vocabulary, so that most pairs share characters and tokens, and
// some of them edited.
std::u16string Statement(std::mt19937& random) {
  static const char* const words[] = {"count", "index", "buffer", "value", "x", "i",  "=",
                                      "+",     "(",     ")",      ";",     " ", "  ", "0",
                                      "42",    "\"s\"", "if",     "\t",    "é", "}}"};
  std::string text;
  for (int n = static_cast<int>(random() % 14); n >= 0; --n)
    text += words[random() % std::size(words)];
  std::u16string wide(text.begin(), text.end());
  if (random() % 5 == 0)
    wide += static_cast<char16_t>(0x100 + random() % 0x3000); // a character past ASCII
  return wide;
}

std::u16string Edited(std::u16string text, std::mt19937& random) {
  return test::RandomlyEdited(std::move(text), random, {4, 4, 3},
                              [&random] { return Statement(random); });
}

// The stored profiles turn down exactly the pairs the full profiles turn down, in both
// directions: statements and their edits, and lines whose counts take more than a byte, at
// and around the length where that changes, and past the longest line counted.
TEST(LineProfiles, GiveTheVerdictsOfTheFullProfiles) {
  std::mt19937 random(20261226);
  ProfiledLines lines;
  for (int k = 0; k < 260; ++k) {
    const std::u16string text = Statement(random);
    lines.Add(random() % 2 == 0 ? Edited(text, random) : text, random() % 8 != 0);
    if (random() % 3 == 0)
      lines.Add(Edited(text, random), true);
  }
  for (std::size_t length : {254, 255, 256, 257, 511, 512, 1023, 1024, 3000, 65535, 65536}) {
    lines.Add(std::u16string(length, u'a'), true);
    lines.Add(std::u16string(length, u'a') + u";", true);
    std::u16string mixed;
    while (mixed.size() < length)
      mixed += u"x = x + 1; ";
    lines.Add(mixed.substr(0, length), true);
  }
  lines.Add(u"", true);
  lines.Add(u"", false);

  std::vector<LineProfile> full;
  for (std::size_t k = 0; k < lines.lines.size(); ++k)
    full.push_back(ProfileOf(lines.Of(k)));
  // The lines of a small block and of a large one: whole profiles and the compact form.
  for (const std::size_t blockLines : {std::size_t{2}, LineProfiles::WholeProfileLines + 1}) {
    LineProfiles stored;
    stored.Reserve(full.size(), blockLines);
    for (std::size_t k = 0; k < lines.lines.size(); ++k)
      stored.Add(lines.Of(k));
    ASSERT_EQ(stored.Size(), full.size());
    int rejected = 0, kept = 0;
    for (std::size_t a = 0; a < full.size(); ++a) {
      for (std::size_t b = 0; b < full.size(); ++b) {
        const bool expected = CannotBeSimilar(lines.Of(a), full[a], lines.Of(b), full[b]);
        ASSERT_EQ(CannotBeSimilar(lines.Of(a), stored, a, lines.Of(b), stored, b), expected)
            << "lines " << a << " and " << b << " of a block of " << blockLines;
        (expected ? rejected : kept) += 1;
      }
    }
    // Both verdicts were met many times.
    EXPECT_GT(rejected, 10000);
    EXPECT_GT(kept, 10000);
  }
}

// Profiles of two stores, cleared and filled again, as the block pairing keeps them.
TEST(LineProfiles, ClearedStoresStartAgain) {
  ProfiledLines lines;
  lines.Add(u"for (int i = 0; i < count; ++i) {", true);
  lines.Add(u"return buffer->length;", true);
  lines.Add(u"for (int i = 0; i < count; i++) {", true);
  // A small block after a large one and the other way round, as one pairing's blocks come.
  for (const std::size_t first : {std::size_t{3}, LineProfiles::WholeProfileLines + 1}) {
    const std::size_t second = first == 3 ? LineProfiles::WholeProfileLines + 1 : 3;
    LineProfiles oldProfiles, newProfiles;
    oldProfiles.Reserve(1, first);
    oldProfiles.Add(lines.Of(1));
    oldProfiles.Clear();
    oldProfiles.Reserve(1, second);
    oldProfiles.Add(lines.Of(0));
    newProfiles.Reserve(2, second);
    newProfiles.Add(lines.Of(1));
    newProfiles.Add(lines.Of(2));
    EXPECT_EQ(oldProfiles.Size(), 1u);
    EXPECT_TRUE(CannotBeSimilar(lines.Of(0), oldProfiles, 0, lines.Of(1), newProfiles, 0));
    EXPECT_FALSE(CannotBeSimilar(lines.Of(0), oldProfiles, 0, lines.Of(2), newProfiles, 1));
  }
}

} // namespace
} // namespace mirvo
