#pragma once
// An old and a new line of one comparison, with their ids from a shared map and their tokens.

#include "inline/Token.h"
#include "inline/Tokenize.h"
#include "inline/TokenizedLine.h"
#include "text/Line.h"

#include <string>
#include <vector>

namespace mirvo::test {

struct LinePair {
  std::u16string oldText, newText; // the texts the lines view
  LineIdMap idMap;
  Line oldLine, newLine;
  std::vector<Token> oldTokens, newTokens;

  LinePair(const LinePair&) = delete; // the lines view this object's texts
  LinePair& operator=(const LinePair&) = delete;
  LinePair(const std::u16string& oldLineText, const std::u16string& newLineText)
      : oldText(oldLineText), newText(newLineText) {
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
