#pragma once
// An old and a new line as the block pairing hands them to the similarity test and the inline
// runs: tokenized, their tokens' ids from one TokenIdMap shared by both lines.

#include "inline/TokenIdMap.h"
#include "inline/TokenizedLine.h"
#include "tests/support/LinePair.h"

#include <string>
#include <vector>

namespace mirvo::test {

struct IdentifiedPair : LinePair {
  std::vector<std::u16string> earlierTexts; // the map views them
  TokenIdMap ids;
  std::vector<TokenId> oldIds, newIds;

  // With earlier, the map has given that many other tokens their ids first, as in a long
  // comparison: the lines' ids start there.
  IdentifiedPair(const std::u16string& oldLineText, const std::u16string& newLineText,
                 std::size_t earlier = 0)
      : LinePair(oldLineText, newLineText) {
    for (std::size_t k = 0; k < earlier; ++k) {
      const std::string text = "earlier" + std::to_string(k);
      earlierTexts.emplace_back(text.begin(), text.end());
    }
    for (const std::u16string& text : earlierTexts)
      ids.Insert({TokenKind::Identifier, text});
    ids.InsertAll(oldTokens, oldIds);
    ids.InsertAll(newTokens, newIds);
  }

  TokenizedLine Old() const { return {oldLine, oldTokens, oldIds}; }
  TokenizedLine New() const { return {newLine, newTokens, newIds}; }
};

} // namespace mirvo::test
