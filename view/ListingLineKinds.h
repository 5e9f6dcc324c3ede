#pragma once
// The kind of every line of a listing, and where each line stands: its number in the old and
// in the new file, and the change it belongs to (listing/ListingChanges.h says what a change
// is). The counts are made once, when the kinds are set, at every 256th line; a line's place
// is then found from the nearest of them, reading at most 255 kinds. Portable: no windows.h.

#include "listing/ChangeKind.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace mirvo {

// Where a listing line stands. Line and change numbers count from 1.
struct ListingPosition {
  std::optional<std::size_t> oldLine; // none for an added line
  std::optional<std::size_t> newLine; // none for a deleted line
  std::optional<std::size_t> change;  // none for an unchanged line

  friend bool operator==(const ListingPosition&, const ListingPosition&) = default;
};

// Reads as the list of kinds it holds (ChangeKindList) wherever one is read.
class ListingLineKinds {
public:
  using const_iterator = ChangeKindList::const_iterator;
  using iterator = const_iterator;

  ListingLineKinds() = default;
  ListingLineKinds& operator=(ChangeKindList lineKinds);
  void clear();

  const ChangeKindList& Kinds() const { return kinds; }
  operator const ChangeKindList&() const { return kinds; }
  std::size_t size() const { return kinds.size(); }
  bool empty() const { return kinds.empty(); }
  ChangeKind operator[](std::size_t line) const { return kinds[line]; }
  const_iterator begin() const { return kinds.begin(); }
  const_iterator end() const { return kinds.end(); }

  // The number of changes of the listing.
  std::size_t ChangeCount() const { return changeCount; }
  // Where line stands; none past the last line.
  std::optional<ListingPosition> PositionOf(std::size_t line) const;
  // The listing line that shows line fileLine (from 1) of the old file, or of the new file;
  // none past the file's last line.
  std::optional<std::size_t> LineOfOld(std::size_t fileLine) const;
  std::optional<std::size_t> LineOfNew(std::size_t fileLine) const;

  friend bool operator==(const ListingLineKinds& a, const ChangeKindList& b) {
    return a.kinds == b;
  }

private:
  std::optional<std::size_t> LineOf(std::size_t fileLine, bool old) const;

  // The old lines, new lines and changes that begin before a line.
  struct Counts {
    std::size_t oldLines = 0;
    std::size_t newLines = 0;
    std::size_t changes = 0;
  };
  static constexpr std::size_t countInterval = 256;

  ChangeKindList kinds;
  std::vector<Counts> counts; // before line k * countInterval, for every k up to the end
  std::size_t changeCount = 0;
};

} // namespace mirvo
