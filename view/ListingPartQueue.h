#pragma once
// The parts of a listing on their way from the comparison's thread to the window's: the run
// pushes each part as it is written, the window takes them in the same order. Portable: no
// windows.h.

#include "view/RtfListing.h"

#include <deque>
#include <mutex>
#include <optional>
#include <utility>

namespace mirvo {

class ListingPartQueue {
public:
  void Push(RtfListingPart part) {
    const std::lock_guard lock(mutex);
    parts.push_back(std::move(part));
  }
  // The oldest part not taken yet; none when the queue is empty.
  std::optional<RtfListingPart> Pop() {
    const std::lock_guard lock(mutex);
    if (parts.empty())
      return std::nullopt;
    RtfListingPart part = std::move(parts.front());
    parts.pop_front();
    return part;
  }

private:
  std::mutex mutex;
  std::deque<RtfListingPart> parts;
};

} // namespace mirvo
