#include "view/ComparisonWorker.h"

#include "listing/ComparisonProgress.h"
#include "listing/ListingTee.h"
#include "listing/ListingWriter.h"
#include "listing/MovedListing.h"
#include "text/FormDifferences.h"
#include "text/LoadLines.h"
#include "text/TextConversion.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <thread>
#include <utility>

namespace mirvo {

namespace {

using Clock = std::chrono::steady_clock;

// The run's side of the hooks: its stop flag, and progress posted to the window, throttled.
// The line search asks ShouldStop from several threads; the last share reported is posted
// from there too when it is due, so that the window hears of the run also while the search
// has reported nothing yet.
class RunProgress : public ComparisonProgress {
public:
  RunProgress(std::shared_ptr<std::atomic<bool>> stopFlag, HWND target, UINT message,
              unsigned runNumber)
      : stop(std::move(stopFlag)), window(target), progressMessage(message), run(runNumber),
        start(Clock::now()),
        nextPost(std::chrono::milliseconds(ComparisonWorker::firstProgressDelayMs).count()) {}

  void Progress(std::size_t done, std::size_t total) override {
    if (total > 0)
      percent.store(static_cast<int>(std::min(done, total) * 100 / total),
                    std::memory_order_relaxed);
    PostWhenDue();
  }
  bool ShouldStop() override {
    PostWhenDue();
    return stop->load(std::memory_order_relaxed);
  }

private:
  void PostWhenDue() {
    const long long now =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    long long due = nextPost.load(std::memory_order_relaxed);
    // One thread posts for each moment that is due.
    if (now < due ||
        !nextPost.compare_exchange_strong(due, now + ComparisonWorker::progressIntervalMs,
                                          std::memory_order_relaxed))
      return;
    PostMessageW(window, progressMessage,
                 static_cast<WPARAM>(percent.load(std::memory_order_relaxed)),
                 static_cast<LPARAM>(run));
  }

  std::shared_ptr<std::atomic<bool>> stop;
  HWND window;
  UINT progressMessage;
  unsigned run;
  Clock::time_point start;
  std::atomic<long long> nextPost; // milliseconds after start
  std::atomic<int> percent = 0;
};

// Where the listing's parts go: queued for the window, which takes them after the outcome.
struct PartTarget {
  std::shared_ptr<ListingPartQueue> queue;
  std::size_t partBytes;

  void Hand(RtfListingPart part) const { queue->Push(std::move(part)); }
};

// Passes the listing on and asks the hooks between lines, so that a stop also comes through
// while a long block of changes is written.
class StoppableSink : public ListingSink {
public:
  StoppableSink(ListingSink& target, ComparisonProgress& progressHooks)
      : sink(target), hooks(progressHooks) {}

  void BeginLine(ChangeKind kind) override {
    constexpr unsigned linesBetweenChecks = 1024;
    if (++lines % linesBetweenChecks == 0 && hooks.ShouldStop())
      throw ComparisonCancelled();
    sink.BeginLine(kind);
  }
  void MarkMoved(std::int32_t otherLine) override { sink.MarkMoved(otherLine); }
  void Append(std::u16string_view text, RunStyle style) override { sink.Append(text, style); }
  void EndLine() override { sink.EndLine(); }

private:
  ListingSink& sink;
  ComparisonProgress& hooks;
  unsigned lines = 0;
};

bool AllUnchanged(const ChangeKindList& kinds) {
  return std::all_of(kinds.begin(), kinds.end(),
                     [](ChangeKind kind) { return kind == ChangeKind::Unchanged; });
}

// Which file could not be read, its path and why, as mirvo-diff names it. The new file is
// read first, so a path given for both is the new file.
std::string LoadFailureText(const LoadError& failure, const ComparisonRequest& request) {
  const bool old = failure.path == request.oldPath && failure.path != request.newPath;
  return std::string(old ? "The old file could not be read:" : "The new file could not be read:") +
         "\n" + Utf16ToUtf8(failure.path) + "\n\n" + failure.what();
}

// The thread's whole work. Nothing escapes it: a failure is part of the outcome.
void RunComparison(const ComparisonRequest& request, RunProgress& progress, HWND window,
                   UINT outcomeMessage, unsigned run, const PartTarget& parts) {
  auto outcome = std::make_unique<ComparisonOutcome>();
  outcome->run = run;
  try {
    const LoadedFiles files = LoadFiles(request.oldPath, request.newPath, {}, request.encoding);
    if (progress.ShouldStop())
      return;
    outcome->listing =
        std::make_unique<RtfListing>(request.faceName, request.halfPoints, request.palette);
    // Parts cut after a row's mark too, so that one long line goes in several.
    outcome->listing->HandPartsTo(
        parts.partBytes, [&parts](RtfListingPart part) { parts.Hand(std::move(part)); },
        firstListingPartBytes);
    // The RTF listing and the record of the changed lines' runs, both from one writing.
    ListingTee listingAndRuns(*outcome->listing, outcome->changedRuns);
    StoppableSink sink(listingAndRuns, progress);
    if (request.showMovedLines) {
      MovedBlocks moves;
      outcome->lineKinds = WriteMovedListing(files.oldLines, files.newLines, sink, &moves,
                                             &outcome->approximations, {}, &progress);
      outcome->moves = std::move(moves.blocks);
      outcome->moveNote = DescribeMoveSearchStop(moves);
    } else {
      outcome->lineKinds = WriteListing(files.oldLines, files.newLines, sink,
                                        &outcome->approximations, {}, &progress);
    }
    // The rest of the body; an empty listing is one empty part.
    outcome->listing->HandPartsTo(0, {}); // the outcome outlives parts
    if (!outcome->listing->BodyEmpty() || outcome->listing->NoPartTaken())
      parts.Hand(outcome->listing->TakePart());
    // A listing without a change may still stand for files that differ.
    if (AllUnchanged(outcome->lineKinds))
      outcome->formDifferences =
          DescribeFormDifferences(FormDifferences(files.oldLines, files.newLines));
  } catch (const ComparisonCancelled&) {
    return;
  } catch (const LoadError& failure) {
    outcome->failed = true;
    outcome->listing.reset();
    outcome->lineKinds.clear();
    outcome->changedRuns.Clear();
    outcome->failure = LoadFailureText(failure, request);
  } catch (const std::exception& failure) {
    outcome->failed = true;
    outcome->listing.reset();
    outcome->lineKinds.clear();
    outcome->changedRuns.Clear();
    try {
      outcome->failure = failure.what();
    } catch (const std::exception&) {
      outcome->failure.clear(); // no memory for the reason: the box says so without it
    }
  }
  if (progress.ShouldStop())
    return;
  // Should the window be gone, the message is not posted and the outcome is freed here.
  if (PostMessageW(window, outcomeMessage, 0, reinterpret_cast<LPARAM>(outcome.get())))
    static_cast<void>(outcome.release());
}

} // namespace

void ComparisonWorker::Start(ComparisonRequest request, HWND window) {
  Cancel();
  auto flag = std::make_shared<std::atomic<bool>>(false);
  const unsigned run = current + 1;
  auto queue = std::make_shared<ListingPartQueue>();
  std::thread thread([request = std::move(request), flag, window, run,
                      outcomeMessage = outcomeMessage, progressMessage = progressMessage,
                      partTarget = PartTarget{queue, partBytes}] {
    RunProgress progress(flag, window, progressMessage, run);
    RunComparison(request, progress, window, outcomeMessage, run, partTarget);
  });
  // The run owns what it uses; closing the window must not wait for it.
  thread.detach();
  stop = std::move(flag);
  parts = std::move(queue);
  current = run;
  running = true;
}

void ComparisonWorker::Cancel() {
  if (stop)
    stop->store(true, std::memory_order_relaxed);
  stop.reset();
  parts.reset();
  running = false;
}

std::optional<RtfListingPart> ComparisonWorker::NextPart() {
  return parts ? parts->Pop() : std::nullopt;
}

std::unique_ptr<ComparisonOutcome> ComparisonWorker::Take(LPARAM lParam) {
  std::unique_ptr<ComparisonOutcome> outcome(reinterpret_cast<ComparisonOutcome*>(lParam));
  if (outcome == nullptr || !running || outcome->run != current)
    return nullptr;
  running = false;
  stop.reset();
  return outcome;
}

std::optional<int> ComparisonWorker::ProgressOf(WPARAM wParam, LPARAM lParam) const {
  if (!running || static_cast<unsigned>(lParam) != current)
    return std::nullopt;
  return static_cast<int>(wParam);
}

} // namespace mirvo
