/*
 * Tokenizes lines on demand within a range of the line table that Cover sets and Of reads.
 */
#include "listing/LineTokens.h"

#include "inline/Tokenize.h"

#include <cassert>

namespace mirvo {

void LineTokens::Cover(std::size_t first, std::size_t count) {
  firstCovered = first;
  // The swap drops the former range's tokens and their storage; the flags restart too, or Of would
  // take an unfilled slot for a finished one.
  std::vector<std::vector<Token>>(count).swap(tokens);
  tokenized.assign(count, false);
}

TokenizedLine LineTokens::Of(std::size_t index) {
  assert(index >= firstCovered && index - firstCovered < tokens.size());
  const std::size_t slot = index - firstCovered;
  if (!tokenized[slot]) {
    if (!lines[index].text.empty())
      Tokenize(lines[index].text, tokens[slot]);
    tokenized[slot] = true;
  }
  return {lines[index], tokens[slot]};
}

} // namespace mirvo
