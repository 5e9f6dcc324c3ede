#include "pairing/LineTokens.h"

#include "inline/Tokenize.h"

#include <cassert>
#include <limits>
#include <span>

namespace mirvo {
void LineTokens::Cover(std::size_t first, std::size_t count) {
  firstCovered = first;
  // The lines' tokens are counted first, so that the lists take the room they need and no
  // more: grown by doubling, they would hold up to twice as many, and three times while they
  // move.
  starts.resize(count + 1);
  std::size_t total = 0;
  std::u16string_view tokenText;
  TokenKind kind = TokenKind::EndOfText;
  for (std::size_t slot = 0; slot < count; ++slot) {
    starts[slot] = total;
    const std::u16string_view text = lines[first + slot].text;
    // A line's offsets are 32 bits: a text of 4 G characters is far beyond what is loaded.
    assert(text.size() <= std::numeric_limits<std::uint32_t>::max());
    for (TokenReader counter{text.data(), text.data() + text.size()};
         NextToken(counter, tokenText, kind);)
      ++total;
  }
  starts[count] = total;
  tokenIds.clear();
  tokenEnds.clear();
  tokenIds.reserve(total);
  tokenEnds.reserve(total);
  for (std::size_t index = first; index < first + count; ++index) {
    const std::u16string_view text = lines[index].text;
    TokenReader reader{text.data(), text.data() + text.size()};
    while (NextToken(reader, tokenText, kind)) {
      tokenIds.push_back(ids.Insert(Token{kind, tokenText}));
      tokenEnds.push_back(
          static_cast<std::uint32_t>(tokenText.data() + tokenText.size() - text.data()));
    }
  }
  assert(tokenIds.size() == total);
}

TokenizedLine LineTokens::Of(std::size_t index) const {
  assert(index >= firstCovered && index - firstCovered + 1 < starts.size());
  const std::size_t slot = index - firstCovered;
  const std::size_t start = starts[slot], count = starts[slot + 1] - start;
  return {lines[index],
          {},
          std::span<const TokenId>(tokenIds).subspan(start, count),
          std::span<const std::uint32_t>(tokenEnds).subspan(start, count)};
}

} // namespace mirvo
