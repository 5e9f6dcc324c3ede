/*
 * Numbers tokens through a hash table with linear probing. Insert walks from a token's home slot
 * to an equal token or a free slot; at a free slot the token's id is its index in the kept list.
 * Each slot stores the full hash, so Grow can place the slots again without reading a text.
 */
#include "inline/TokenIdMap.h"

#include <algorithm>
#include <cstring>

namespace mirvo {
namespace {

// A hash of the kind and the text, four code units at a time.
std::uint32_t HashOf(const Token& token) {
  std::uint64_t hash = 0x9E3779B97F4A7C15u * (static_cast<std::uint64_t>(token.kind) + 1);
  const char16_t* text = token.text.data();
  std::size_t left = token.text.size();
  while (left >= 4) {
    std::uint64_t piece;
    std::memcpy(&piece, text, sizeof piece);
    hash = (hash ^ piece) * 0xFF51AFD7ED558CCDu;
    hash ^= hash >> 29;
    text += 4;
    left -= 4;
  }
  // The length is mixed in with the zero to three code units left over; after three shifts its low
  // 16 bits still stand on top.
  std::uint64_t rest = token.text.size();
  for (std::size_t k = 0; k < left; ++k)
    rest = (rest << 16) | text[k];
  hash = (hash ^ rest) * 0xC4CEB9FE1A85EC53u;
  return static_cast<std::uint32_t>(hash >> 32);
}

} // namespace

TokenId TokenIdMap::Insert(const Token& token) {
  // Growing before the probe leaves a free slot to end the loop, and turns the empty table into 64
  // slots. With 32 tokens held, 2 * 33 > 64, so the next call doubles the table even if its token
  // is already known.
  if (2 * (tokens.size() + 1) > slots.size())
    Grow();
  const std::uint32_t hash = HashOf(token);
  const std::size_t mask = slots.size() - 1;
  for (std::size_t place = hash & mask;; place = (place + 1) & mask) {
    Slot& slot = slots[place];
    if (slot.id == 0) {
      const auto id = static_cast<TokenId>(tokens.size());
      slot = {hash, id + 1};
      tokens.push_back(
          {token.text.data(), static_cast<std::uint32_t>(token.text.size()), token.kind});
      return id;
    }
    // Different tokens can share a hash, so a match still needs the kind and text compared.
    if (slot.hash == hash && tokens[slot.id - 1] == token)
      return slot.id - 1;
  }
}

void TokenIdMap::InsertAll(std::span<const Token> lineTokens, std::vector<TokenId>& ids) {
  ids.reserve(ids.size() + lineTokens.size());
  for (const Token& token : lineTokens)
    ids.push_back(Insert(token));
}

void TokenIdMap::Clear() {
  std::fill(slots.begin(), slots.end(), Slot{});
  tokens.clear();
}

void TokenIdMap::Grow() {
  std::vector<Slot> old(std::max<std::size_t>(64, 2 * slots.size()));
  old.swap(slots);
  const std::size_t mask = slots.size() - 1;
  for (const Slot& slot : old) {
    if (slot.id == 0)
      continue;
    // The entries are distinct already, so the first free slot will do.
    std::size_t place = slot.hash & mask;
    while (slots[place].id != 0)
      place = (place + 1) & mask;
    slots[place] = slot;
  }
}

} // namespace mirvo
