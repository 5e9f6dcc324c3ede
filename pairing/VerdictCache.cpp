#include "pairing/VerdictCache.h"

#include <algorithm>
#include <bit>

namespace mirvo {

void VerdictCache::Reserve(std::size_t pairs) {
  // Twice the pairs, so that few of them share a slot.
  const std::size_t wanted = pairs >= limits::VerdictCacheEntries / 2
                                 ? limits::VerdictCacheEntries
                                 : std::bit_ceil(std::max<std::size_t>(pairs, 32) * 2);
  if (entries.size() < wanted)
    std::vector<Entry>(wanted).swap(entries);
}

std::size_t VerdictCache::SlotOf(LineId oldId, LineId newId) const {
  const std::uint64_t key = (std::uint64_t{oldId} << 32) | newId;
  const std::uint64_t mixed = key * 0x9E3779B97F4A7C15u;
  return static_cast<std::size_t>(mixed >> 32) & (entries.size() - 1);
}

bool VerdictCache::SameText(const char16_t* text, std::uint32_t length, std::u16string_view other) {
  return length == other.size() &&
         (text == other.data() || std::u16string_view(text, length) == other);
}

const PairVerdict* VerdictCache::Find(const Line& oldLine, const Line& newLine) const {
  if (entries.empty())
    return nullptr;
  const Entry& entry = entries[SlotOf(oldLine.id, newLine.id)];
  if (entry.oldText == nullptr || entry.oldId != oldLine.id || entry.newId != newLine.id ||
      !SameText(entry.oldText, entry.oldLength, oldLine.text) ||
      !SameText(entry.newText, entry.newLength, newLine.text))
    return nullptr;
  return &entry.verdict;
}

void VerdictCache::Remember(const Line& oldLine, const Line& newLine, PairVerdict verdict) {
  if (entries.empty())
    return;
  Entry& entry = entries[SlotOf(oldLine.id, newLine.id)];
  // An empty text has no characters to view; any pointer that is not null marks the slot.
  static constexpr char16_t none = 0;
  entry.oldText = oldLine.text.empty() ? &none : oldLine.text.data();
  entry.newText = newLine.text.empty() ? &none : newLine.text.data();
  entry.oldLength = static_cast<std::uint32_t>(oldLine.text.size());
  entry.newLength = static_cast<std::uint32_t>(newLine.text.size());
  entry.oldId = oldLine.id;
  entry.newId = newLine.id;
  entry.verdict = verdict;
}

} // namespace mirvo
