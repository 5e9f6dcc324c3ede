#include "text/Line.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>

namespace mirvo {
namespace {

// The first line feed in [position, end), or end.
const char16_t* FindLineFeed(const char16_t* position, const char16_t* end) {
  if constexpr (std::endian::native == std::endian::little) {
    // Eight code units a step, read as two words, the first unit in the low bits of the
    // first. In a word's mark the lowest bit set is the high bit of its first line feed, if
    // any (above it a borrow may set others).
    constexpr std::uint64_t Ones = 0x0001000100010001u, Highs = 0x8000800080008000u;
    constexpr std::uint64_t LineFeeds = 0x000A000A000A000Au;
    auto mark = [](std::uint64_t four) {
      const std::uint64_t v = four ^ LineFeeds;
      return (v - Ones) & ~v & Highs;
    };
    for (; end - position >= 8; position += 8) {
      std::uint64_t first, second;
      std::memcpy(&first, position, sizeof first);
      std::memcpy(&second, position + 4, sizeof second);
      const std::uint64_t firstFound = mark(first), secondFound = mark(second);
      if ((firstFound | secondFound) != 0)
        return firstFound != 0 ? position + std::countr_zero(firstFound) / 16
                               : position + 4 + std::countr_zero(secondFound) / 16;
    }
    if (end - position >= 4) {
      std::uint64_t four;
      std::memcpy(&four, position, sizeof four);
      if (const std::uint64_t found = mark(four); found != 0)
        return position + std::countr_zero(found) / 16;
      position += 4;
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

bool LineTable::SplitLines(std::u16string_view text, std::size_t mostLines) {
  const std::size_t first = texts.size();
  // A file's lines: room for lines of 16 units on average, without counting them first (a
  // file of longer lines leaves some of it untouched, one of shorter lines makes it grow).
  if (first == 0)
    texts.reserve(std::min(text.size() / 16, mostLines) + 1);
  const char16_t* position = text.data();
  const char16_t* const end = position + text.size();
  while (position != end) {
    if (texts.size() - first == mostLines) {
      texts.resize(first);
      return false;
    }
    const char16_t* const lineEnd = FindLineFeed(position, end);
    texts.emplace_back(position, static_cast<std::size_t>(lineEnd - position));
    position = lineEnd == end ? end : lineEnd + 1;
  }
  ids.resize(texts.size());
  return true;
}

bool LineTable::SplitLines(std::u16string_view text, std::vector<std::uint32_t>&& lineFeeds,
                           std::size_t mostLines) {
  const std::size_t lastEnd = lineFeeds.empty() ? 0 : lineFeeds.back() + std::size_t{1};
  const std::size_t count = lineFeeds.size() + (lastEnd < text.size() ? 1 : 0);
  if (count > mostLines)
    return false;
  const std::size_t first = texts.size();
  texts.reserve(first + count);
  std::size_t start = 0;
  for (const std::uint32_t lineFeed : lineFeeds) {
    texts.push_back(text.substr(start, lineFeed - start));
    start = lineFeed + std::size_t{1};
  }
  if (start < text.size())
    texts.push_back(text.substr(start));
  if (first == 0) {
    ids = std::move(lineFeeds); // as many as the lines, or one fewer
    ids.resize(count);
  } else {
    ids.resize(texts.size());
  }
  return true;
}

void LineTable::AddLinesOf(std::u16string_view text, LineIdMap& idMap,
                           const LineTable* counterpart) {
  const std::size_t first = texts.size();
  SplitLines(text, texts.max_size());
  if (counterpart == nullptr || first != 0)
    GiveIdsOfRange(first, size(), idMap, nullptr, 0, 0);
  else
    GiveIdsOfRange(0, size(), idMap, counterpart, 0, counterpart->size());
}

void LineTable::GiveIdsOfRange(std::size_t first, std::size_t last, LineIdMap& idMap,
                               const LineTable* counterpart, std::size_t otherFirst,
                               std::size_t otherLast) {
  if (counterpart == nullptr || otherFirst == otherLast) {
    idMap.InsertAll(texts.data() + first, last - first, ids.data() + first);
    return;
  }
  // Most lines of two versions of a file stand at the same index, before the first edit that
  // adds or removes lines, or at the same distance from the end, after the last. Such a line
  // is already in the map, so its class is the counterpart line's whatever the lines around
  // it, and taking it changes no id or canonical text the map gives later. The other lines
  // go through the map in order, in stretches, so that its pipeline stays full.
  const std::size_t count = texts.size();
  const std::size_t otherCount = counterpart->size();
  std::size_t stretch = first; // the first line of the stretch not yet given to the map
  auto flush = [&](std::size_t upTo) {
    if (upTo > stretch)
      idMap.InsertAll(texts.data() + stretch, upTo - stretch, ids.data() + stretch);
  };
  for (std::size_t i = first; i < last; ++i) {
    std::optional<LineId> known;
    if (i >= otherFirst && i < otherLast && SameUnits(texts[i], counterpart->texts[i])) {
      known = counterpart->ids[i];
    } else if (const std::size_t fromEnd = count - 1 - i; fromEnd < otherCount) {
      const std::size_t other = otherCount - 1 - fromEnd;
      if (other >= otherFirst && other < otherLast &&
          SameUnits(texts[i], counterpart->texts[other]))
        known = counterpart->ids[other];
    }
    if (!known)
      continue;
    flush(i);
    ids[i] = *known;
    stretch = i + 1;
  }
  flush(last);
}

void LineTable::GiveIdsOfBoth(LineTable& oldLines, LineTable& newLines, LineIdMap& idMap) {
  const std::size_t oldCount = oldLines.size(), newCount = newLines.size();
  const std::size_t shorter = std::min(oldCount, newCount);
  std::size_t prefix = 0;
  while (prefix < shorter && SameUnits(oldLines.texts[prefix], newLines.texts[prefix]))
    ++prefix;
  std::size_t suffix = 0;
  while (prefix + suffix < shorter &&
         SameUnits(oldLines.texts[oldCount - 1 - suffix], newLines.texts[newCount - 1 - suffix]))
    ++suffix;
  // A single line would be a run of one common line, which joins a change block.
  if (prefix < 2)
    prefix = 0;
  if (suffix < 2)
    suffix = 0;
  if (suffix > 0 && oldCount != newCount) {
    // The prefix the line search strips, lines equal up to spacing at the same index, must
    // end before the end's lines of the shorter file: past there it would compare them with
    // other lines of the longer one.
    std::size_t stripped = prefix;
    while (stripped < shorter - suffix &&
           SameUpToSpacing(oldLines.texts[stripped], newLines.texts[stripped]))
      ++stripped;
    if (stripped == shorter - suffix)
      suffix = 0;
  }
  auto ownClasses = [&](std::size_t first, std::size_t count) {
    for (std::size_t i = first; i < first + count; ++i)
      newLines.ids[i] = idMap.AddClassOfItsOwn(newLines.texts[i]);
  };
  ownClasses(0, prefix);
  newLines.GiveIdsOfRange(prefix, newCount - suffix, idMap, nullptr, 0, 0);
  ownClasses(newCount - suffix, suffix);
  std::copy_n(newLines.ids.begin(), prefix, oldLines.ids.begin());
  oldLines.GiveIdsOfRange(prefix, oldCount - suffix, idMap, &newLines, prefix, newCount - suffix);
  std::copy_n(newLines.ids.end() - static_cast<std::ptrdiff_t>(suffix), suffix,
              oldLines.ids.end() - static_cast<std::ptrdiff_t>(suffix));
}

} // namespace mirvo
