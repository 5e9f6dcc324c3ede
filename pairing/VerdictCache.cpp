#include "pairing/VerdictCache.h"

#include <algorithm>
#include <bit>

namespace mirvo {

void VerdictCache::Reserve(std::size_t pairs) {
  // Twice the pairs, so that few of them share a slot.
  const std::size_t wanted =
      pairs >= maxEntries / 2
          ? maxEntries
          : std::min(maxEntries, std::bit_ceil(std::max<std::size_t>(pairs, 32) * 2));
  if (entries.size() < wanted)
    std::vector<Entry>(wanted).swap(entries);
}

std::size_t VerdictCache::SlotOf(LineId oldId, LineId newId) const {
  const std::uint64_t key = (std::uint64_t{oldId} << 32) | newId;
  const std::uint64_t mixed = key * 0x9E3779B97F4A7C15u;
  return static_cast<std::size_t>(mixed >> 32) & (entries.size() - 1);
}

const PairVerdict* VerdictCache::Find(std::int32_t oldPosition, std::int32_t newPosition) const {
  if (entries.empty())
    return nullptr;
  const Line oldLine = oldLines[static_cast<std::size_t>(oldPosition)];
  const Line newLine = newLines[static_cast<std::size_t>(newPosition)];
  const Entry& entry = entries[SlotOf(oldLine.id, newLine.id)];
  if (entry.oldPosition < 0 || entry.oldId != oldLine.id || entry.newId != newLine.id)
    return nullptr;
  // Equal ids: the texts are equal up to spacing, and equal when they are the same lines or
  // read the same.
  const bool sameOld = entry.oldPosition == oldPosition ||
                       oldLines[static_cast<std::size_t>(entry.oldPosition)].text == oldLine.text;
  const bool sameNew = entry.newPosition == newPosition ||
                       newLines[static_cast<std::size_t>(entry.newPosition)].text == newLine.text;
  return sameOld && sameNew ? &entry.verdict : nullptr;
}

void VerdictCache::Remember(std::int32_t oldPosition, std::int32_t newPosition,
                            PairVerdict verdict) {
  if (entries.empty())
    return;
  const LineId oldId = oldLines[static_cast<std::size_t>(oldPosition)].id;
  const LineId newId = newLines[static_cast<std::size_t>(newPosition)].id;
  entries[SlotOf(oldId, newId)] = {oldId, newId, oldPosition, newPosition, verdict};
}

} // namespace mirvo
