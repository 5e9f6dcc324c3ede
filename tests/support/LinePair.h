#pragma once
// An old and a new line of one comparison, with their ids from a shared map and their tokens.

#include "inline/Token.h"
#include "inline/TokenizedLine.h"
#include "inline/Tokenize.h"
#include "text/Line.h"

#include <string>
#include <vector>

namespace mirvo::test {

struct LinePair {
  LineIdMap idMap;
  Line oldLine, newLine;
  std::vector<Token> oldTokens, newTokens;

  LinePair(const std::u16string& oldText, const std::u16string& newText) {
    oldLine.text = oldText;
    oldLine.id = idMap.Insert(oldText);
    newLine.text = newText;
    newLine.id = idMap.Insert(newText);
    if (!oldText.empty())
      Tokenize(oldText, oldTokens);
    if (!newText.empty())
      Tokenize(newText, newTokens);
  }

  TokenizedLine Old() const { return {oldLine, oldTokens}; }
  TokenizedLine New() const { return {newLine, newTokens}; }
};

} // namespace mirvo::test
