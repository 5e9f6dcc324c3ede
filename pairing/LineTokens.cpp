#include "pairing/LineTokens.h"

#include "inline/Tokenize.h"

#include <cassert>
#include <limits>
#include <span>

namespace mirvo {
namespace {

// The length from which a line's tokens are counted before they are listed.
constexpr std::size_t LongText = std::size_t{1} << 16;

} // namespace

void LineTokens::Cover(std::size_t first, std::size_t count) {
  tokenIds.clear();
  tokenEnds.clear();
  starts.clear();
  starts.reserve(count + 1);
  firstCovered = first;
  for (std::size_t index = first; index < first + count; ++index) {
    starts.push_back(tokenIds.size());
    const std::u16string_view text = lines[index].text;
    // A line's offsets are 32 bits: a text of 4 G characters is far beyond what is loaded.
    assert(text.size() <= std::numeric_limits<std::uint32_t>::max());
    std::u16string_view tokenText;
    TokenKind kind = TokenKind::EndOfText;
    if (text.size() > LongText) {
      // The lists take the room a long line's tokens need and no more: grown by doubling,
      // they would hold up to twice as many, and three times while they move.
      std::size_t tokens = 0;
      for (TokenReader counter{text.data(), text.data() + text.size()};
           NextToken(counter, tokenText, kind);)
        ++tokens;
      tokenIds.reserve(tokenIds.size() + tokens);
      tokenEnds.reserve(tokenEnds.size() + tokens);
    }
    TokenReader reader{text.data(), text.data() + text.size()};
    while (NextToken(reader, tokenText, kind)) {
      tokenIds.push_back(ids.Insert(Token{kind, tokenText}));
      tokenEnds.push_back(
          static_cast<std::uint32_t>(tokenText.data() + tokenText.size() - text.data()));
    }
  }
  starts.push_back(tokenIds.size());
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
