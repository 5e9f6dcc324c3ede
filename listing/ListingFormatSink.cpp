/*
 * Hands each gathered line to the format's WriteLine when it ends, then clears it for the next.
 */
#include "listing/ListingFormatSink.h"

#include <utility>

namespace mirvo {

void ListingFormatSink::DrainEvery(std::size_t size, std::function<void(std::string&)> drain) {
  drainSize = size;
  drainOutput = std::move(drain);
}

void ListingLineFormatSink::EndLine() {
  WriteLine(current);
  ClearRunsKeepingBuffers(current, spareTexts);
  current.kind = ChangeKind::Unchanged;
  // BeginLine does not reset this, so a stale number would mark later lines as moved.
  current.movedLine = 0;
  LineDone();
}

void ListingLineFormatSink::Finish() {
  if (!current.runs.empty())
    EndLine();
}

} // namespace mirvo
