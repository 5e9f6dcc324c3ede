/*
 * Finds a moved line's place in the other file: the blocks are kept twice, sorted by each file's
 * first line, so a binary search serves either direction, and the line's offset in its block
 * carries over.
 */
#include "view/MovedLineEnds.h"

#include <algorithm>
#include <utility>

namespace mirvo {

// byNew copies byOld, so byOld must stay declared first.
MovedLineEnds::MovedLineEnds(std::vector<MovedBlock> blocks)
    : byOld(std::move(blocks)), byNew(byOld) {
  std::sort(byOld.begin(), byOld.end(),
            [](const MovedBlock& a, const MovedBlock& b) { return a.oldFirst < b.oldFirst; });
  std::sort(byNew.begin(), byNew.end(),
            [](const MovedBlock& a, const MovedBlock& b) { return a.newFirst < b.newFirst; });
}

std::optional<MovedLineEnd>
MovedLineEnds::Of(const std::optional<ListingPosition>& position) const {
  if (!position || position->oldLine.has_value() == position->newLine.has_value())
    return std::nullopt; // off the listing, or a line of both files
  const bool movedOut = position->oldLine.has_value();
  const auto line =
      static_cast<std::int32_t>((movedOut ? *position->oldLine : *position->newLine) - 1);
  const std::vector<MovedBlock>& blocks = movedOut ? byOld : byNew;
  auto first = [movedOut](const MovedBlock& block) {
    return movedOut ? block.oldFirst : block.newFirst;
  };
  // The last block that begins at the line or before it.
  const auto after = std::partition_point(
      blocks.begin(), blocks.end(), [&](const MovedBlock& block) { return first(block) <= line; });
  if (after == blocks.begin())
    return std::nullopt;
  // Only this block is tested, so blocks must not overlap within a file.
  const MovedBlock& block = *(after - 1);
  if (line >= first(block) + block.length)
    return std::nullopt;
  const std::int32_t other = (movedOut ? block.newFirst : block.oldFirst) + (line - first(block));
  return MovedLineEnd{movedOut, static_cast<std::size_t>(other) + 1};
}

} // namespace mirvo
