#include "text/Line.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace mirvo {
namespace {

// The first line feed in [position, end), or end.
const char16_t* FindLineFeed(const char16_t* position, const char16_t* end) {
  if constexpr (std::endian::native == std::endian::little) {
    // Four code units a step, read as one word, the first in the low bits.
    constexpr std::uint64_t Ones = 0x0001000100010001u, Highs = 0x8000800080008000u;
    constexpr std::uint64_t LineFeeds = 0x000A000A000A000Au;
    for (; end - position >= 4; position += 4) {
      std::uint64_t four;
      std::memcpy(&four, position, sizeof four);
      const std::uint64_t v = four ^ LineFeeds;
      // The lowest bit set marks the first unit equal to a line feed, if any.
      if (const std::uint64_t found = (v - Ones) & ~v & Highs; found != 0)
        return position + std::countr_zero(found) / 16;
    }
  }
  return std::find(position, end, u'\n');
}

} // namespace

void LineTable::AddLinesOf(std::u16string_view text, LineIdMap& idMap) {
  const std::size_t first = texts.size();
  const char16_t* position = text.data();
  const char16_t* const end = position + text.size();
  while (position != end) {
    const char16_t* const lineEnd = FindLineFeed(position, end);
    texts.emplace_back(position, static_cast<std::size_t>(lineEnd - position));
    position = lineEnd == end ? end : lineEnd + 1;
  }
  ids.resize(texts.size());
  idMap.InsertAll(texts.data() + first, texts.size() - first, ids.data() + first);
}

} // namespace mirvo
