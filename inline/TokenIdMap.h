#pragma once
// Tokens as numbers: the tokens of the lines of one comparison, each kind and text given one
// id, so that the edit scripts and distances between token lists compare numbers.

#include "inline/Token.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace mirvo {

// Equal tokens (kind and text), and only those, have equal ids. Dense: the first token
// inserted gets 0, each new one the next number, so side tables are arrays indexed by id.
using TokenId = std::uint32_t;

// The ids of the tokens inserted so far, in an open-addressing table of (hash, id).
class TokenIdMap {
public:
  // The id of token: the one given to an equal token before, or the next number. The map
  // views the token's text, which must stay valid while the map is used.
  TokenId Insert(const Token& token);
  // Appends the ids of tokens to ids.
  void InsertAll(std::span<const Token> tokens, std::vector<TokenId>& ids);
  std::size_t Size() const { return tokens.size(); }
  // Forgets every token; the next id is 0 again. The room is kept.
  void Clear();

private:
  struct Slot {
    std::uint32_t hash = 0;
    TokenId id = 0; // the token's id + 1; 0: the slot is free
  };
  void Grow();

  std::vector<Slot> slots; // a power of two, at most half full
  // A token as the map keeps it: 16 bytes, not a Token's 24 (a text of a line is far
  // shorter than 4 G characters).
  struct Kept {
    const char16_t* text;
    std::uint32_t length;
    TokenKind kind;
    bool operator==(const Token& token) const {
      return kind == token.kind && length == token.text.size() &&
             std::u16string_view(text, length) == token.text;
    }
  };
  std::vector<Kept> tokens; // id -> the first token of that id
};

} // namespace mirvo
