#include "text/Line.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>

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

// The very same units: compared as bytes, which for equality is the same and faster than
// the unit by unit comparison of char16_t's traits.
bool SameUnits(std::u16string_view a, std::u16string_view b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0;
}

} // namespace

void LineTable::AddLinesOf(std::u16string_view text, LineIdMap& idMap,
                           const LineTable* counterpart) {
  const std::size_t first = texts.size();
  const char16_t* position = text.data();
  const char16_t* const end = position + text.size();
  while (position != end) {
    const char16_t* const lineEnd = FindLineFeed(position, end);
    texts.emplace_back(position, static_cast<std::size_t>(lineEnd - position));
    position = lineEnd == end ? end : lineEnd + 1;
  }
  ids.resize(texts.size());
  if (counterpart == nullptr || counterpart->empty() || first != 0) {
    idMap.InsertAll(texts.data() + first, texts.size() - first, ids.data() + first);
    return;
  }
  // Most lines of two versions of a file stand at the same index, before the first edit that
  // adds or removes lines, or at the same distance from the end, after the last. Such a line
  // is already in the map, so its class is the counterpart line's whatever the lines around
  // it, and taking it changes no id or canonical text the map gives later. The other lines
  // go through the map in order, in stretches, so that its pipeline stays full.
  const std::size_t count = texts.size();
  const std::size_t otherCount = counterpart->size();
  std::size_t stretch = 0; // the first line of the stretch not yet given to the map
  auto flush = [&](std::size_t upTo) {
    if (upTo > stretch)
      idMap.InsertAll(texts.data() + stretch, upTo - stretch, ids.data() + stretch);
  };
  for (std::size_t i = 0; i < count; ++i) {
    std::optional<LineId> known;
    if (i < otherCount && SameUnits(texts[i], counterpart->texts[i])) {
      known = counterpart->ids[i];
    } else if (const std::size_t fromEnd = count - 1 - i; fromEnd < otherCount) {
      const std::size_t other = otherCount - 1 - fromEnd;
      if (SameUnits(texts[i], counterpart->texts[other]))
        known = counterpart->ids[other];
    }
    if (!known)
      continue;
    flush(i);
    ids[i] = *known;
    stretch = i + 1;
  }
  flush(count);
}

} // namespace mirvo
