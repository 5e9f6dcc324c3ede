#pragma once
// A line of a line table together with its tokens, as the similarity test, its bounds and
// the inline comparison read them. The tokens belong to whoever tokenized the line.

#include "inline/Token.h"
#include "inline/TokenIdMap.h"
#include "text/Line.h"

#include <span>
#include <vector>

namespace mirvo {

struct TokenizedLine {
  Line line;
  // The tokens of line.text (Tokenize); empty for an empty text.
  std::span<const Token> tokens;
  // The ids of the tokens, one each, from the one TokenIdMap of both lines of a comparison;
  // or empty, and then the tests that compare two lines number their tokens themselves.
  std::span<const TokenId> tokenIds = {};
};

} // namespace mirvo
