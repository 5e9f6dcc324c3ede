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
  TokenIdMap ids;
  std::vector<TokenId> oldIds, newIds;

  IdentifiedPair(const std::u16string& oldLineText, const std::u16string& newLineText)
      : LinePair(oldLineText, newLineText) {
    ids.InsertAll(oldTokens, oldIds);
    ids.InsertAll(newTokens, newIds);
  }

  TokenizedLine Old() const { return {oldLine, oldTokens, oldIds}; }
  TokenizedLine New() const { return {newLine, newTokens, newIds}; }
};

} // namespace mirvo::test
