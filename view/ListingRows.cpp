/*
 * Converts between the listing and the control that shows it, where a long line is broken into
 * rows by a continuation mark and a paragraph mark that the listing itself does not have. Add
 * records a break with its line and its position in both countings, and the other methods search
 * these records by bisection. That needs the breaks in ascending order, so Add must be called in
 * listing order; nothing sorts them afterwards.
 */
#include "view/ListingRows.h"

#include <algorithm>

namespace mirvo {

namespace {

// A continuation mark and its paragraph mark.
constexpr std::size_t markLength = 2;

} // namespace

// The control position is where the continued row starts, behind this break's own marks and those
// before it: breaks at 100 and 180 get 102 and 184.
void ListingRows::Add(std::size_t line, std::size_t listingPosition) {
  const std::size_t marks = MarksBefore(listingPosition) + 1;
  breaks.push_back({line, listingPosition, listingPosition + markLength * marks});
}

std::size_t ListingRows::MarksBefore(std::size_t listingPosition) const {
  // The last break at or before the position says how many marks lie before it.
  const auto after = std::upper_bound(breaks.begin(), breaks.end(), listingPosition,
                                      [](std::size_t position, const Break& b) {
                                        return position < b.listingPosition;
                                      });
  if (after == breaks.begin())
    return 0;
  const Break& last = *(after - 1);
  // For the break at 180 this is (184 - 180) / 2 = 2, its own mark included.
  return (last.controlPosition - last.listingPosition) / markLength;
}

std::size_t ListingRows::FirstRow(std::size_t line) const {
  const auto first =
      std::lower_bound(breaks.begin(), breaks.end(), line,
                       [](const Break& b, std::size_t wanted) { return b.line < wanted; });
  return line + static_cast<std::size_t>(first - breaks.begin());
}

std::size_t ListingRows::LineOfRow(std::size_t row) const {
  // Break j begins row line_j + j + 1, which grows with j: the breaks whose rows begin at or
  // before row are a prefix.
  std::size_t low = 0;
  std::size_t high = breaks.size();
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    if (breaks[middle].line + middle + 1 <= row)
      low = middle + 1;
    else
      high = middle;
  }
  return row - low;
}

// At a break this gives the start of the continued row, not the mark: 100 becomes 102.
std::size_t ListingRows::ControlPosition(std::size_t listingPosition) const {
  return listingPosition + markLength * MarksBefore(listingPosition);
}

std::size_t ListingRows::ListingPosition(std::size_t controlPosition) const {
  const auto next = std::upper_bound(breaks.begin(), breaks.end(), controlPosition,
                                     [](std::size_t position, const Break& b) {
                                       return position < b.controlPosition;
                                     });
  // Control positions 100 and 101, the marks of the break at 100, become 100; 102 does too, by the
  // subtraction below.
  if (next != breaks.end() && controlPosition + markLength >= next->controlPosition)
    return next->listingPosition; // in the mark or its paragraph mark
  if (next == breaks.begin())
    return controlPosition;
  const Break& last = *(next - 1);
  return controlPosition - (last.controlPosition - last.listingPosition);
}

// A row that starts at controlFrom is included, one that starts at controlTo is not.
std::vector<std::size_t> ListingRows::RowBreaksBetween(std::size_t controlFrom,
                                                       std::size_t controlTo) const {
  std::vector<std::size_t> positions;
  auto b = std::lower_bound(breaks.begin(), breaks.end(), controlFrom,
                            [](const Break& each, std::size_t position) {
                              return each.controlPosition < position;
                            });
  for (; b != breaks.end() && b->controlPosition < controlTo; ++b)
    positions.push_back(b->controlPosition);
  return positions;
}

std::vector<std::size_t> ListingRows::ContinuationsBetween(std::size_t from, std::size_t to) const {
  std::vector<std::size_t> positions;
  auto b = std::lower_bound(breaks.begin(), breaks.end(), from,
                            [](const Break& each, std::size_t position) {
                              return each.listingPosition < position;
                            });
  for (; b != breaks.end() && b->listingPosition < to; ++b)
    positions.push_back(b->listingPosition);
  return positions;
}

std::u16string ListingRows::ListingText(std::u16string_view controlText,
                                        std::size_t controlStart) const {
  std::u16string text;
  text.reserve(controlText.size());
  // The first break whose mark ends after the stretch's start.
  auto b = std::upper_bound(breaks.begin(), breaks.end(), controlStart,
                            [](std::size_t position, const Break& each) {
                              return position < each.controlPosition;
                            });
  std::size_t i = 0;
  while (i < controlText.size()) {
    const std::size_t end = controlStart + controlText.size();
    if (b == breaks.end() || b->controlPosition - markLength >= end) {
      text.append(controlText.substr(i));
      break;
    }
    const std::size_t markStart = b->controlPosition - markLength;
    // A stretch that starts inside a mark has nothing to copy before it.
    if (markStart > controlStart + i) {
      const std::size_t count = markStart - (controlStart + i);
      text.append(controlText.substr(i, count));
      i += count;
    }
    // Skips both marks, or stops at the end when the stretch ends inside them. Of 20 characters
    // from position 95, 5 are copied, 2 skipped and the last 13 copied.
    i = std::min(controlText.size(), b->controlPosition - controlStart);
    ++b;
  }
  return text;
}

} // namespace mirvo
