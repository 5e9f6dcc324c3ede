#pragma once
// The similarity verdicts of line pairs already tested, for one comparison.
//
// A verdict (LinesAreSimilar, and whether IsLongLinePair made it approximate) depends only
// on the two lines' texts and the limits. It does not depend on their ids alone: lines of
// one id may differ in spacing, and spacing counts in the similarity test (the length
// bounds, the character edit script and the space tokens), so a long run of spaces can turn
// a pair similar. The cache therefore finds an entry by the two ids and takes it only when
// both texts are the very texts it was found for; a pair that differs from the entry's in
// spacing is tested again. Most lines of one id are spelled alike, so the ids are what the
// search has to go on.
//
// The table is direct-mapped: a pair has one slot, and a new verdict for another pair in that
// slot replaces the old one, so the cache never holds more than limits::VerdictCacheEntries
// entries and finding one never allocates.

#include "text/Line.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace mirvo::limits {

// The most entries the cache holds (2.5 MB; a power of two). A block of more line pairs
// than half of this loses verdicts to the slots' replacement and may test a pair again.
inline constexpr std::size_t VerdictCacheEntries = std::size_t{1} << 16;

} // namespace mirvo::limits

namespace mirvo {

struct PairVerdict {
  bool similar = false;
  bool longPair = false; // the pair was too long to compare exactly (IsLongLinePair)
};

class VerdictCache {
public:
  // Makes room for about pairs entries, at most limits::VerdictCacheEntries; the verdicts
  // found so far may go. Call it between searches, not inside one: it may allocate.
  void Reserve(std::size_t pairs);
  // The verdict remembered for oldLine against newLine, or null.
  const PairVerdict* Find(const Line& oldLine, const Line& newLine) const;
  // Remembers the verdict of oldLine against newLine. The lines' texts must stay valid while
  // the cache is used (the line tables of a comparison keep them).
  void Remember(const Line& oldLine, const Line& newLine, PairVerdict verdict);

private:
  struct Entry {
    const char16_t* oldText = nullptr; // null: the slot is free
    const char16_t* newText = nullptr;
    std::uint32_t oldLength = 0, newLength = 0;
    LineId oldId = 0, newId = 0;
    PairVerdict verdict;
  };
  std::size_t SlotOf(LineId oldId, LineId newId) const;
  static bool SameText(const char16_t* text, std::uint32_t length, std::u16string_view other);

  std::vector<Entry> entries; // a power of two, or empty
};

} // namespace mirvo
