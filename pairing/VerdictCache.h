#pragma once
// The similarity verdicts of line pairs already tested, for one comparison.
//
// A verdict (LinesAreSimilar, and whether IsLongLinePair made it approximate) depends only
// on the two lines' texts and the limits, so it is remembered by the two lines' ids. The ids
// alone do not decide it, though: lines of one id may differ in spacing, and spacing counts
// in the similarity test (the length bounds, the space tokens, the character edit script),
// so a longer run of spaces can make a pair similar. An entry is therefore taken only for
// the very texts it was found for: the same two lines, or lines that read the same; a pair
// of the same ids spelled otherwise is tested again. Most lines of one id are spelled alike
// (an indented line differs from others of its id mostly in its indentation).
//
// An entry names the two lines it was found for by position, so that the pair asked again
// is known without reading a text, and holds nothing else: the lines' ids are the tables',
// and the verdict's two flags ride in the positions' top bits (8 bytes an entry). The table
// is direct-mapped: a pair of ids has one slot,
// and a new verdict for another pair in that slot replaces the old one, so the cache never
// holds more entries than it was given (limits::VerdictCacheEntries) and finding one never
// allocates.

#include "text/Line.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace mirvo::limits {

// The most entries the cache holds (512 KB; a power of two), unless a test gives it fewer.
// A block of more line pairs than half of this loses verdicts to the slots' replacement and
// may test a pair again; no verdict changes.
inline constexpr std::size_t VerdictCacheEntries = std::size_t{1} << 16;

} // namespace mirvo::limits

namespace mirvo {

struct PairVerdict {
  bool similar = false;
  bool longPair = false; // the pair was too long to compare exactly (IsLongLinePair)
};

// The verdicts of old lines of one table against new lines of another, by position.
class VerdictCache {
public:
  // The cache holds at most mostEntries entries, a power of two.
  VerdictCache(const LineTable& oldTable, const LineTable& newTable,
               std::size_t mostEntries = limits::VerdictCacheEntries)
      : oldLines(oldTable), newLines(newTable), maxEntries(mostEntries) {}

  // Makes room for about pairs entries, at most mostEntries; the verdicts found so far
  // may go. Call it between searches, not inside one: it may allocate.
  void Reserve(std::size_t pairs);
  // The verdict remembered for old line oldPosition against new line newPosition, or for
  // other lines of the same two texts, valid until the next Find; null when there is none.
  const PairVerdict* Find(std::int32_t oldPosition, std::int32_t newPosition) const;
  // Remembers the verdict of old line oldPosition against new line newPosition.
  void Remember(std::int32_t oldPosition, std::int32_t newPosition, PairVerdict verdict);
  // The entries it has room for, at most mostEntries.
  std::size_t Slots() const { return entries.size(); }

private:
  // A line's position + 1 (0: the slot is free) in the low 31 bits; the top bit of oldLine
  // is the verdict's similar, that of newLine its longPair.
  struct Entry {
    std::uint32_t oldLine = 0, newLine = 0;
  };
  static constexpr std::uint32_t FlagBit = std::uint32_t{1} << 31;
  std::size_t SlotOf(LineId oldId, LineId newId) const;

  const LineTable& oldLines;
  const LineTable& newLines;
  std::size_t maxEntries;
  std::vector<Entry> entries; // a power of two, or empty
  mutable PairVerdict found;  // what Find gives
};

} // namespace mirvo
