#include "listing/ListingHunks.h"

#include "listing/ListingChanges.h"
#include "listing/ListingFormatAnsi.h"
#include "listing/ListingFormatText.h"

#include <string_view>
#include <utility>

namespace mirvo {
namespace {

bool TakesOldLine(ChangeKind kind) { return kind != ChangeKind::Added; }
bool TakesNewLine(ChangeKind kind) { return kind != ChangeKind::Deleted; }

// The start a unified diff gives a range that follows `before` lines of its file.
std::size_t RangeStart(std::size_t before, std::size_t count) {
  return count == 0 ? before : before + 1;
}

// More than 2 * context unchanged lines, without overflow.
bool PastTwiceContext(std::size_t lines, std::size_t context) {
  return lines > context && lines - context > context;
}

constexpr std::string_view HeaderStart = "\x1b[36m";
constexpr std::string_view HeaderEnd = "\x1b[0m";

} // namespace

std::string HunkHeader(const ListingHunk& hunk) {
  return "@@ -" + std::to_string(hunk.oldStart) + "," + std::to_string(hunk.oldCount) + " +" +
         std::to_string(hunk.newStart) + "," + std::to_string(hunk.newCount) + " @@";
}

HunkListingSink::HunkListingSink(std::string& output, std::size_t context, bool ansi,
                                 bool forTerminal)
    : ListingFormatSink(output), contextLength(context), colored(ansi) {
  if (ansi)
    format = std::make_unique<AnsiListingSink>(lineBytes);
  else
    format = std::make_unique<TextListingSink>(lineBytes, forTerminal);
}

HunkListingSink::~HunkListingSink() = default;

void HunkListingSink::ObserveHunks(std::function<void(const ListingHunk&)> observe) {
  observeHunk = std::move(observe);
}

void HunkListingSink::BeginLine(ChangeKind kind) {
  lineKind = kind;
  format->BeginLine(kind);
}

void HunkListingSink::MarkMoved(std::int32_t otherLine) { format->MarkMoved(otherLine); }

void HunkListingSink::Append(std::u16string_view text, RunStyle style) {
  format->Append(text, style);
}

void HunkListingSink::EndLine() {
  format->EndLine();
  TakeLine({lineKind, std::exchange(lineBytes, {})});
  lineKind = ChangeKind::Unchanged;
  LineDone();
}

void HunkListingSink::Finish() {
  format->Finish(); // a line begun and not ended that has text
  if (!lineBytes.empty())
    TakeLine({lineKind, std::exchange(lineBytes, {})});
  if (open)
    CloseHunk();
  unchanged.clear();
}

void HunkListingSink::TakeLine(HeldLine held) {
  const ChangeKind kind = held.kind;
  if (!IsChangeLine(kind)) {
    unchanged.push_back(std::move(held));
    if (open && PastTwiceContext(unchanged.size(), contextLength))
      CloseHunk(); // the next change is too far off to share it
    else if (!open && unchanged.size() > contextLength)
      unchanged.pop_front();
  } else {
    if (!open) {
      // The hunk begins with the held context: unchanged lines, one of each file.
      open = true;
      hunk = {};
      hunk.firstLine = line - unchanged.size();
      hunk.oldStart = oldBefore - unchanged.size();
      hunk.newStart = newBefore - unchanged.size();
    }
    // With a hunk open, the unchanged lines since its last change are at most 2 * context.
    for (HeldLine& before : unchanged)
      AddToHunk(before);
    unchanged.clear();
    AddToHunk(held);
  }
  ++line;
  oldBefore += TakesOldLine(kind) ? 1 : 0;
  newBefore += TakesNewLine(kind) ? 1 : 0;
}

void HunkListingSink::AddToHunk(HeldLine& held) {
  ++hunk.lineCount;
  hunk.oldCount += TakesOldLine(held.kind) ? 1 : 0;
  hunk.newCount += TakesNewLine(held.kind) ? 1 : 0;
  hunkBytes += held.bytes;
}

void HunkListingSink::CloseHunk() {
  // Up to context lines after the last change end the hunk; of the rest, the last context
  // lines may begin the next.
  std::size_t after = 0;
  for (; after < contextLength && !unchanged.empty(); ++after) {
    AddToHunk(unchanged.front());
    unchanged.pop_front();
  }
  while (unchanged.size() > contextLength)
    unchanged.pop_front();
  // hunk.oldStart and newStart hold the lines of each file before the hunk until here.
  hunk.oldStart = RangeStart(hunk.oldStart, hunk.oldCount);
  hunk.newStart = RangeStart(hunk.newStart, hunk.newCount);
  if (colored)
    out += HeaderStart;
  out += HunkHeader(hunk);
  if (colored)
    out += HeaderEnd;
  out += '\n';
  out += hunkBytes;
  hunkBytes.clear();
  open = false;
  if (observeHunk)
    observeHunk(hunk);
}

std::vector<ListingHunk> FindHunks(const ListingDocument& document, std::size_t context) {
  std::vector<ListingHunk> hunks;
  std::string discarded;
  HunkListingSink sink(discarded, context, false);
  sink.ObserveHunks([&](const ListingHunk& hunk) { hunks.push_back(hunk); });
  ReplayListing(document, sink);
  sink.Finish();
  return hunks;
}

std::string FormatHunks(const ListingDocument& document, std::size_t context, bool ansi,
                        bool forTerminal) {
  std::string out;
  HunkListingSink sink(out, context, ansi, forTerminal);
  ReplayListing(document, sink);
  sink.Finish();
  return out;
}

} // namespace mirvo
