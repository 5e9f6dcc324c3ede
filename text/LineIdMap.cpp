#include "text/LineIdMap.h"

namespace mirvo {
namespace {

// Reads a text in its normalised form, one character at a time.
class NormalisedReader {
public:
  explicit NormalisedReader(std::u16string_view text)
      : position(text.data()), end(text.data() + text.size()) {}

  // The next character of the normalised form; -1 at its end.
  std::int32_t Next() {
    while (position != end) {
      const char16_t c = *position;
      if (c == u'\0')
        break;
      if (c == u' ') {
        ++position;
        spaceWaiting = started;
        continue;
      }
      if (spaceWaiting) {
        // The run of spaces before c is one space; c itself comes next time.
        spaceWaiting = false;
        return u' ';
      }
      ++position;
      started = true;
      return c;
    }
    return -1; // spaces at the end, and everything from a NUL on, are not part of it
  }

private:
  const char16_t* position;
  const char16_t* end;
  bool started = false;      // a character other than a space has been read
  bool spaceWaiting = false; // spaces were passed over since the last character
};

std::uint64_t NormalisedHash(std::u16string_view text) {
  // The normalised code units four at a time into one word, each word mixed in by one
  // multiplication; a final mix for the low bits. Equal forms give equal hashes; the ids do
  // not depend on the hash, only the speed of the table does.
  constexpr std::uint64_t Multiplier = 0x9E3779B97F4A7C15u;
  std::uint64_t hash = 0xCBF29CE484222325u;
  std::uint64_t word = 0;
  int units = 0;
  NormalisedReader reader(text);
  for (std::int32_t c = reader.Next(); c >= 0; c = reader.Next()) {
    word = (word << 16) | static_cast<std::uint64_t>(c);
    if (++units == 4) {
      hash = (hash ^ word) * Multiplier;
      hash ^= hash >> 32;
      word = 0;
      units = 0;
    }
  }
  hash = (hash ^ word ^ (static_cast<std::uint64_t>(units) << 62)) * Multiplier;
  hash ^= hash >> 29;
  hash *= 0xBF58476D1CE4E5B9u;
  return hash ^ (hash >> 32);
}

bool SameNormalised(std::u16string_view a, std::u16string_view b) {
  NormalisedReader first(a), second(b);
  for (;;) {
    const std::int32_t c = first.Next();
    if (c != second.Next())
      return false;
    if (c < 0)
      return true;
  }
}

constexpr std::size_t InitialSlots = 1024;

} // namespace

void LineIdMap::Grow() {
  std::vector<Slot> old = std::move(slots);
  slots.assign(old.empty() ? InitialSlots : 2 * old.size(), Slot{});
  const std::size_t mask = slots.size() - 1;
  for (const Slot& slot : old) {
    if (slot.id == 0)
      continue;
    std::size_t i = slot.hash & mask;
    while (slots[i].id != 0)
      i = (i + 1) & mask;
    slots[i] = slot;
  }
}

LineId LineIdMap::Insert(std::u16string_view text) {
  if (4 * (canonical.size() + 1) > 3 * slots.size())
    Grow();
  const std::uint64_t hash = NormalisedHash(text);
  const std::size_t mask = slots.size() - 1;
  std::size_t i = hash & mask;
  for (; slots[i].id != 0; i = (i + 1) & mask) {
    const LineId id = slots[i].id - 1;
    // Most lines found are the very text of their class: that needs no normalising.
    if (slots[i].hash == hash && (canonical[id] == text || SameNormalised(canonical[id], text)))
      return id;
  }
  const auto id = static_cast<LineId>(canonical.size());
  canonical.push_back(text);
  slots[i] = {hash, id + 1};
  return id;
}

} // namespace mirvo
