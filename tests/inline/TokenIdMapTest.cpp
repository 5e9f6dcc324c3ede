/*
 * Checks that TokenIdMap numbers distinct tokens by kind and text: a token not met before gets the
 * next number from 0, and one met before gets its old number back. Hand-picked texts are compared
 * in pairs, a long tokenized text makes the map grow, and Clear is followed by inserts in another
 * order. The tokens only view their texts, so each text stays alive and unchanged while its tokens
 * are in use.
 */
#include "inline/TokenIdMap.h"

#include "inline/Tokenize.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace mirvo {
namespace {

TEST(TokenIdMap, EqualIdsForEqualTokensOnly) {
  // Texts that share their first code units, or their length, or their hash's input in
  // part; one text under two kinds; texts longer than the four units the hash takes at once.
  const std::u16string texts[] = {u"a",
                                  u"b",
                                  u"ab",
                                  u"ba",
                                  u"abc",
                                  u"abcd",
                                  u"abcde",
                                  u"abcdf",
                                  u"abcdeX",
                                  u"abcdefgh",
                                  u"abcdefghi",
                                  u"bcdefghi",
                                  u" ",
                                  u"  ",
                                  u"   ",
                                  std::u16string(1, u'\0'),
                                  std::u16string(2, u'\0'),
                                  std::u16string(1, char16_t{0xD800}),
                                  u"\uFFFF",
                                  u"x1",
                                  u"identifier",
                                  u"identifies",
                                  u"1.5",
                                  u"\"s\""};
  std::vector<Token> tokens;
  // The 24 texts give 48 distinct tokens. The text at index t gets the ids 2t and 2t + 1, so "ab"
  // at index 2 has 4 as an identifier and 5 as the other kind.
  for (const std::u16string& text : texts) {
    tokens.push_back({TokenKind::Identifier, text});
    tokens.push_back({TokenKind::OtherChar, text});
  }
  TokenIdMap map;
  std::vector<TokenId> ids;
  map.InsertAll(tokens, ids);
  // Again, in the other order: the ids stay.
  for (std::size_t k = tokens.size(); k-- > 0;)
    EXPECT_EQ(map.Insert(tokens[k]), ids[k]);
  ASSERT_EQ(ids.size(), tokens.size());
  // Each pair is checked in both directions: equal tokens must share an id, and different ones
  // must not.
  for (std::size_t a = 0; a < tokens.size(); ++a) {
    for (std::size_t b = 0; b < tokens.size(); ++b)
      EXPECT_EQ(ids[a] == ids[b], tokens[a] == tokens[b]) << a << " " << b;
  }
  // Dense, in the order of first insertion.
  for (std::size_t k = 0; k < ids.size(); ++k)
    EXPECT_EQ(ids[k], k);
  // The second round of inserts must not have added entries.
  EXPECT_EQ(map.Size(), tokens.size());
}

TEST(TokenIdMap, ManyTokensOfASmallAlphabetKeepTheirIdsAsTheMapGrows) {
  std::mt19937 random(808);
  std::u16string text;
  for (int k = 0; k < 60000; ++k)
    text += random() % 7 == 0 ? u' ' : static_cast<char16_t>(u'a' + random() % 3);
  std::vector<Token> tokens;
  Tokenize(text, tokens);
  TokenIdMap map;
  std::vector<TokenId> ids;
  map.InsertAll(tokens, ids);
  // Holds the first text seen under each id. An empty view means the id has not been met yet,
  // which works because tokens are never empty.
  std::vector<std::u16string_view> first(map.Size());
  for (std::size_t k = 0; k < tokens.size(); ++k) {
    // This must come before the id is used as an index into first.
    ASSERT_LT(ids[k], map.Size());
    if (first[ids[k]].empty())
      first[ids[k]] = tokens[k].text;
    ASSERT_EQ(first[ids[k]], tokens[k].text);
    ASSERT_EQ(map.Insert(tokens[k]), ids[k]);
  }
  // A view still empty here would be an id counted by Size but given to no token.
  for (std::u16string_view seen : first)
    EXPECT_FALSE(seen.empty());
}

TEST(TokenIdMap, ClearStartsTheNumbersAgain) {
  TokenIdMap map;
  EXPECT_EQ(map.Insert({TokenKind::Identifier, u"x"}), 0u);
  EXPECT_EQ(map.Insert({TokenKind::Identifier, u"y"}), 1u);
  // The tokens go in again in the opposite order, so an entry that outlived Clear would show as y
  // keeping 1 instead of getting 0.
  map.Clear();
  EXPECT_EQ(map.Size(), 0u);
  EXPECT_EQ(map.Insert({TokenKind::Identifier, u"y"}), 0u);
  EXPECT_EQ(map.Insert({TokenKind::Identifier, u"x"}), 1u);
  EXPECT_EQ(map.Insert({TokenKind::Identifier, u"y"}), 0u);
}

} // namespace
} // namespace mirvo
