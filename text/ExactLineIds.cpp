#include "text/ExactLineIds.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace mirvo {
namespace {

// A hash of the very units of text, four at a time.
std::uint64_t UnitsHash(std::u16string_view text) {
  constexpr std::uint64_t Multiplier = 0x9E3779B97F4A7C15u;
  std::uint64_t hash = 0xCBF29CE484222325u ^ text.size();
  const char16_t* position = text.data();
  const char16_t* const end = position + text.size();
  for (; end - position >= 4; position += 4) {
    std::uint64_t four;
    std::memcpy(&four, position, sizeof four);
    hash = (hash ^ four) * Multiplier;
    hash ^= hash >> 32;
  }
  std::uint64_t rest = 0;
  for (int i = 0; position != end; ++position, ++i)
    rest |= static_cast<std::uint64_t>(*position) << (16 * i);
  hash = (hash ^ rest) * Multiplier;
  hash ^= hash >> 29;
  return hash * 0xBF58476D1CE4E5B9u;
}

// The texts met so far in an open-addressing table of (hash, id); an id is the number of
// texts before its first.
class ExactIds {
public:
  LineId IdOf(std::u16string_view text) {
    if (4 * (texts.size() + 1) > 3 * slots.size())
      Grow();
    const std::uint64_t hash = UnitsHash(text);
    const std::size_t mask = slots.size() - 1;
    std::size_t i = static_cast<std::size_t>(hash >> 32) & mask;
    for (; slots[i].id != 0; i = (i + 1) & mask) {
      const std::u16string_view known = texts[slots[i].id - 1];
      if (slots[i].hash == static_cast<std::uint32_t>(hash) && known.size() == text.size() &&
          std::memcmp(known.data(), text.data(), text.size() * sizeof(char16_t)) == 0)
        return slots[i].id - 1;
    }
    texts.push_back(text);
    slots[i] = {static_cast<std::uint32_t>(hash), static_cast<LineId>(texts.size())};
    return static_cast<LineId>(texts.size() - 1);
  }

private:
  struct Slot {
    std::uint32_t hash = 0; // the low half of the text's hash; the high half places the slot
    LineId id = 0;          // the id + 1; 0: the slot is free
  };
  void Grow() {
    std::vector<Slot> old = std::move(slots);
    slots.assign(old.empty() ? 1024 : 2 * old.size(), Slot{});
    const std::size_t mask = slots.size() - 1;
    for (const Slot& slot : old) {
      if (slot.id == 0)
        continue;
      std::size_t i = static_cast<std::size_t>(UnitsHash(texts[slot.id - 1]) >> 32) & mask;
      while (slots[i].id != 0)
        i = (i + 1) & mask;
      slots[i] = slot;
    }
  }

  std::vector<Slot> slots; // a power of two, at most three quarters full
  std::vector<std::u16string_view> texts;
};

} // namespace

void GiveExactIds(LineTable& oldLines, LineTable& newLines) {
  ExactIds ids;
  auto renumber = [&](LineTable& lines) {
    std::vector<LineId> lineIds(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
      lineIds[i] = ids.IdOf(lines[i].text);
    lines.ReplaceIds(std::move(lineIds));
  };
  renumber(oldLines);
  renumber(newLines);
}

} // namespace mirvo
