#pragma once
// The bucket counts of many lines (SimilarityBound.h), each line's non-zero buckets alone.
//
// A line of a few dozen characters fills a dozen or two of the 192 buckets of a LineProfile,
// so a block of a hundred thousand lines keeps some 50 bytes a line here instead of 386: which
// buckets hold something, as bits, and their counts in bucket order, a byte each for a line of
// at most 255 characters, two otherwise. A line's counts are its ProfileOf counts, and the
// quick rejection gives the very verdict CannotBeSimilar gives on those: the sums of the
// buckets' differences are the same sums.

#include "inline/SimilarityBound.h"
#include "inline/TokenizedLine.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace mirvo {

class LineProfiles {
public:
  // Lines of blocks up to this many lines (both sides) keep their whole LineProfile (386
  // bytes a line, at most 790 KB a side), which the quick rejection reads fastest; the lines
  // of longer blocks the compact form.
  static constexpr std::size_t WholeProfileLines = 2048;

  // Forgets every line; the room is kept.
  void Clear();
  // Makes room for lines lines, of a block of blockLines lines in all: the form of the
  // profiles Add appends from now on (the old and the new side of a block take the same).
  void Reserve(std::size_t lines, std::size_t blockLines);
  // Appends the counts ProfileOf gives for line, as profile Size().
  void Add(const TokenizedLine& line);
  std::size_t Size() const { return whole ? wholeProfiles.size() : profiles.size(); }

  // CannotBeSimilar of oldLine and newLine, whose profiles are oldProfiles' profile oldIndex
  // and newProfiles' profile newIndex.
  friend bool CannotBeSimilar(const TokenizedLine& oldLine, const LineProfiles& oldProfiles,
                              std::size_t oldIndex, const TokenizedLine& newLine,
                              const LineProfiles& newProfiles, std::size_t newIndex);

  struct Profile {
    // Bit b of the words: character bucket b (0 to 127), then token bucket b - 128, holds
    // something.
    std::uint64_t buckets[3] = {};
    // Where its counts start in counts, and in the top bits LineProfile::counted and byIds.
    std::uint64_t first = 0;
  };

private:
  bool whole = false;
  std::vector<LineProfile> wholeProfiles;
  std::vector<Profile> profiles;
  std::vector<std::uint8_t> counts;
};

} // namespace mirvo
