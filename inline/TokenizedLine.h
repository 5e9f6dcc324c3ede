#pragma once
// A line of a line table together with its tokens, as the similarity test, its bounds and
// the inline comparison read them. The tokens belong to whoever tokenized the line.

#include "inline/Token.h"
#include "text/Line.h"

#include <vector>

namespace mirvo {

struct TokenizedLine {
  Line line;
  // The tokens of line.text (Tokenize); empty for an empty text.
  const std::vector<Token>& tokens;
};

} // namespace mirvo
