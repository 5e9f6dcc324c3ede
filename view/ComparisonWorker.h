#pragma once
// The compare run's slow part on a thread of its own: loading both files and writing their
// listing as RTF. The window's thread hands it a copy of everything it needs and gets the
// outcome back as a posted message, so that the window keeps answering while it runs. The
// listing's body is queued as it is written, in parts of about listingPartBytes, each cut
// after a paragraph mark (a line's or a row's), which the window streams into its control
// one by one once the outcome has come; the outcome comes after the last part.
//
// One run at a time: a new one, or Cancel, sets the stop flag of the one before, which ends
// at its next check; the outcome of a run that was stopped or superseded is never posted
// (and is freed by the thread). A run's thread holds nothing of the window's: the window
// may be gone before it ends.

#include "listing/ApproximateComparison.h"
#include "listing/ChangeKind.h"
#include "listing/MovedBlocks.h"
#include "text/DecodeText.h"
#include "view/ChangedLineRuns.h"
#include "view/ListingPalette.h"
#include "view/ListingPartQueue.h"
#include "view/RtfListing.h"
#include "view/StreamListing.h"

#include <windows.h>

#include <atomic>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace mirvo {

// What a run needs, by value.
struct ComparisonRequest {
  std::u16string oldPath;
  std::u16string newPath;
  TextEncoding encoding = TextEncoding::Latin1;
  ListingPalette palette;
  std::u16string faceName; // the RtfListing's face and size in half points
  int halfPoints = 0;
  bool showMovedLines = false; // the listing shows moved blocks as moves
};

// What a run that was not stopped gives back.
struct ComparisonOutcome {
  unsigned run = 0;
  bool failed = false;
  std::string failure;                 // UTF-8: it may hold the system's message and a path
  std::unique_ptr<RtfListing> listing; // its body handed on in parts, the rows kept
  ChangeKindList lineKinds;
  ChangedLineRuns changedRuns; // the runs of the changed lines, without their text
  ApproximationList approximations;
  std::vector<MovedBlock> moves; // when the listing shows them
  // When a search for moves met its limit, what was searched (DescribeMoveSearchStop); the
  // timing line says it. ASCII.
  std::string moveNote;
  // When no listing line is a change: what differs all the same (DescribeFormDifferences),
  // empty when the files are the same.
  std::string formDifferences;
};

class ComparisonWorker {
public:
  // Where outcomes and progress go: outcomeMessage with lParam an owned ComparisonOutcome*
  // (taken back by Take); progressMessage with wParam the percentage done and lParam the
  // run. Progress is posted at most a few times a second, the first after firstProgressDelay.
  ComparisonWorker(UINT outcome, UINT progress, std::size_t listingPart = listingPartBytes)
      : outcomeMessage(outcome), progressMessage(progress), partBytes(listingPart) {}
  ~ComparisonWorker() { Cancel(); }
  ComparisonWorker(const ComparisonWorker&) = delete;
  ComparisonWorker& operator=(const ComparisonWorker&) = delete;

  static constexpr unsigned firstProgressDelayMs = 300;
  static constexpr unsigned progressIntervalMs = 250;

  // Stops the run before, if any, and starts request; its messages go to window. Throws
  // std::system_error when no thread can be started (nothing runs then).
  void Start(ComparisonRequest request, HWND window);
  // Stops the current run; nothing of it arrives afterwards.
  void Cancel();
  // A run was started, and neither its outcome was taken nor was it cancelled.
  bool Running() const { return running; }

  // The outcome a message carried; null when it belongs to a run that was stopped (the
  // outcome is freed either way). The run is over once its outcome is taken.
  std::unique_ptr<ComparisonOutcome> Take(LPARAM lParam);
  // The percentage of a progress message, none when it belongs to another run.
  std::optional<int> ProgressOf(WPARAM wParam, LPARAM lParam) const;
  // The current run's next part, in the listing's order; none when none is queued. Parts
  // can still be taken after the run's outcome, until the next Start or Cancel.
  std::optional<RtfListingPart> NextPart();
  // The size parts are cut at.
  void SetPartBytes(std::size_t bytes) { partBytes = bytes; }

private:
  UINT outcomeMessage;
  UINT progressMessage;
  std::size_t partBytes;
  std::shared_ptr<std::atomic<bool>> stop; // the current run's flag
  std::shared_ptr<ListingPartQueue> parts; // the current run's parts
  unsigned current = 0;                    // the current run's number
  bool running = false;
};

} // namespace mirvo
