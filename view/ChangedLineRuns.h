#pragma once
// The runs of a listing's changed lines, kept while the listing is written: for each changed
// line the style and the length of each of its runs, not their text, which the control holds.
// Adjacent runs of one style are kept as one and empty runs are left out, as a
// ListingCollector gathers a line. So are a moved added line's runs (ListingSink::MarkMoved),
// which hold its old line's text too when it was edited on the way. The other lines are of
// one style each and need no record.
// Portable: no windows.h.

#include "listing/ListingSink.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace mirvo {

class ChangedLineRuns : public ListingSink {
public:
  // One run: its style and its length in UTF-16 code units (a line holds less than 4 GB).
  struct Run {
    std::uint32_t length = 0;
    RunStyle style = RunStyle::Unchanged;

    friend bool operator==(const Run&, const Run&) = default;
  };

  // The listing as the listing writer gives it; lines are counted from 0 in the order they
  // begin.
  void BeginLine(ChangeKind kind) override;
  void MarkMoved(std::int32_t otherLine) override;
  void Append(std::u16string_view text, RunStyle style) override;
  void EndLine() override {}
  void Clear();

  // The runs of the listing line; empty when it is not a changed line or a moved added one.
  std::span<const Run> RunsOf(std::size_t line) const;

  // Gives the listing line of that kind to sink as the listing writer gave it, from the line's
  // text as the control shows it: a changed line or a moved added one run by run, cut at the
  // recorded lengths (a text longer than they say ends in a run of the kind's line end
  // style), any other line as one run in its kind's style.
  void Replay(std::size_t line, ChangeKind kind, std::u16string_view text, ListingSink& sink) const;

private:
  std::size_t begun = 0;      // the lines begun so far
  bool inChangedLine = false; // the line begun last is a changed line
  ChangeKind begunKind = ChangeKind::Unchanged;
  std::vector<std::size_t> lines;     // the changed lines, ascending
  std::vector<std::size_t> firstRuns; // the first run of each of them in runs
  std::vector<Run> runs;
};

} // namespace mirvo
