#include "pairing/LineTokens.h"

#include "inline/Tokenize.h"

#include <cassert>

namespace mirvo {

void LineTokens::Cover(std::size_t first, std::size_t count) {
  for (std::size_t slot = 0; slot < covered; ++slot) {
    tokens[slot].clear();
    tokenIds[slot].clear();
  }
  if (tokens.size() < count) {
    tokens.resize(count);
    tokenIds.resize(count);
  }
  firstCovered = first;
  covered = count;
  tokenized.assign(count, false);
}

TokenizedLine LineTokens::Of(std::size_t index) {
  assert(index >= firstCovered && index - firstCovered < covered);
  const std::size_t slot = index - firstCovered;
  if (!tokenized[slot]) {
    if (!lines[index].text.empty()) {
      Tokenize(lines[index].text, tokens[slot]);
      ids.InsertAll(tokens[slot], tokenIds[slot]);
    }
    tokenized[slot] = true;
  }
  return {lines[index], tokens[slot], tokenIds[slot]};
}

} // namespace mirvo
