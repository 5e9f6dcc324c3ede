#include "listing/LineTokens.h"

#include "inline/Tokenize.h"

namespace mirvo {

TokenizedLine LineTokens::Of(std::size_t index) {
  if (!tokenized[index]) {
    if (!lines[index].text.empty())
      Tokenize(lines[index].text, tokens[index]);
    tokenized[index] = true;
  }
  return {lines[index], tokens[index]};
}

} // namespace mirvo
