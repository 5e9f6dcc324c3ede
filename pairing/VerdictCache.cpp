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
  if (entry.oldLine == 0)
    return nullptr;
  const auto entryOld = static_cast<std::size_t>((entry.oldLine & ~FlagBit) - 1);
  const auto entryNew = static_cast<std::size_t>((entry.newLine & ~FlagBit) - 1);
  // The entry is of these ids; equal ids: the texts are equal up to spacing, and equal when
  // they are the same lines or read the same.
  if (oldLines.Ids()[entryOld] != oldLine.id || newLines.Ids()[entryNew] != newLine.id)
    return nullptr;
  const bool sameOld = entryOld == static_cast<std::size_t>(oldPosition) ||
                       oldLines[entryOld].text == oldLine.text;
  const bool sameNew = entryNew == static_cast<std::size_t>(newPosition) ||
                       newLines[entryNew].text == newLine.text;
  if (!(sameOld && sameNew))
    return nullptr;
  found = {(entry.oldLine & FlagBit) != 0, (entry.newLine & FlagBit) != 0};
  return &found;
}

void VerdictCache::Remember(std::int32_t oldPosition, std::int32_t newPosition,
                            PairVerdict verdict) {
  if (entries.empty())
    return;
  const LineId oldId = oldLines[static_cast<std::size_t>(oldPosition)].id;
  const LineId newId = newLines[static_cast<std::size_t>(newPosition)].id;
  // Positions are below 2^31 - 1: position + 1 fits in 31 bits.
  entries[SlotOf(oldId, newId)] = {
      (static_cast<std::uint32_t>(oldPosition) + 1) | (verdict.similar ? FlagBit : 0),
      (static_cast<std::uint32_t>(newPosition) + 1) | (verdict.longPair ? FlagBit : 0)};
}

} // namespace mirvo
