#pragma once
// The other ends of a listing's moved lines (listing/MovedBlocks.h), for the status line and
// "Go to Other End": a deleted line that moved has its place in the new file, an added line
// that came from elsewhere its place in the old file. Portable: no windows.h.

#include "listing/MovedBlocks.h"
#include "view/ListingLineKinds.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace mirvo {

// One end's partner: line (from 1) of the new file for a line that moved out, of the old file
// for a line that moved in.
struct MovedLineEnd {
  bool inNewFile = true;
  std::size_t line = 0;

  friend bool operator==(const MovedLineEnd&, const MovedLineEnd&) = default;
};

class MovedLineEnds {
public:
  MovedLineEnds() = default;
  explicit MovedLineEnds(std::vector<MovedBlock> blocks);

  // The other end of the listing line at position: none for a line that did not move (an
  // unchanged or changed line among them).
  std::optional<MovedLineEnd> Of(const std::optional<ListingPosition>& position) const;
  bool empty() const { return byOld.empty(); }

private:
  std::vector<MovedBlock> byOld; // in the old file's order
  std::vector<MovedBlock> byNew; // in the new file's order
};

} // namespace mirvo
