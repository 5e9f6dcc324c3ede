#pragma once
// A line of a line table together with its tokens, as the similarity test, its bounds and
// the inline comparison read them. The tokens belong to whoever tokenized the line.
//
// A line comes in one of two forms: with its tokens (and, when they have them, their ids),
// or by its tokens' ids and ends alone, as the block pairing keeps a block's lines (8 bytes a
// token instead of 28). The tests read either through TokenCount, HasTokenIds and TokenText;
// with ids on both lines they compare ids, which are equal for equal tokens alone.

#include "inline/Token.h"
#include "inline/TokenIdMap.h"
#include "text/Line.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace mirvo {

struct TokenizedLine {
  Line line;
  // The tokens of line.text (Tokenize); empty for an empty text, and for a line given by its
  // tokens' ids and ends alone.
  std::span<const Token> tokens;
  // The ids of the tokens, one each, from the one TokenIdMap of both lines of a comparison;
  // or empty, and then the tests that compare two lines number their tokens themselves.
  std::span<const TokenId> tokenIds = {};
  // Of a line given without its tokens: where each token ends in line.text, one per id.
  std::span<const std::uint32_t> tokenEnds = {};
};

// The number of tokens of the line.
inline std::size_t TokenCount(const TokenizedLine& line) {
  return line.tokens.empty() ? line.tokenIds.size() : line.tokens.size();
}

// True when the line has an id for each of its tokens.
inline bool HasTokenIds(const TokenizedLine& line) {
  return line.tokenIds.size() == TokenCount(line);
}

// The text of token index of the line.
inline std::u16string_view TokenText(const TokenizedLine& line, std::size_t index) {
  if (!line.tokens.empty())
    return line.tokens[index].text;
  const std::size_t start = index == 0 ? 0 : line.tokenEnds[index - 1];
  return line.line.text.substr(start, line.tokenEnds[index] - start);
}

} // namespace mirvo
