#include "pairing/LineTokens.h"

#include "inline/Tokenize.h"

#include <cassert>
#include <span>

namespace mirvo {

void LineTokens::Cover(std::size_t first, std::size_t count) {
  tokens.clear();
  tokenIds.clear();
  starts.clear();
  starts.reserve(count + 1);
  firstCovered = first;
  for (std::size_t index = first; index < first + count; ++index) {
    const std::size_t start = tokens.size();
    starts.push_back(start);
    if (!lines[index].text.empty()) {
      Tokenize(lines[index].text, tokens);
      ids.InsertAll(std::span<const Token>(tokens).subspan(start), tokenIds);
    }
  }
  starts.push_back(tokens.size());
}

TokenizedLine LineTokens::Of(std::size_t index) const {
  assert(index >= firstCovered && index - firstCovered + 1 < starts.size());
  const std::size_t slot = index - firstCovered;
  const std::size_t start = starts[slot], count = starts[slot + 1] - start;
  return {lines[index], std::span<const Token>(tokens).subspan(start, count),
          std::span<const TokenId>(tokenIds).subspan(start, count)};
}

} // namespace mirvo
