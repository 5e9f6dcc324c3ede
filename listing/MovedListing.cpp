#include "listing/MovedListing.h"

#include "listing/MovedLinesSink.h"

#include <cstddef>
#include <string>
#include <vector>

namespace mirvo {
namespace {

// What the listing's lines hold beyond their kinds and the files' lines: the runs of its
// changed lines. An unchanged, added or deleted line is one run of a file line's text
// (WriteListing), which the line tables still hold.
class ChangedRuns : public ListingSink {
public:
  struct Run {
    RunStyle style;
    std::size_t end; // in texts
  };

  void BeginLine(ChangeKind kind) override { changed = kind == ChangeKind::Changed; }
  void Append(std::u16string_view text, RunStyle style) override {
    if (!changed)
      return;
    texts += text;
    runs.push_back({style, texts.size()});
  }
  void EndLine() override {
    if (changed)
      lineEnds.push_back(runs.size());
  }

  std::u16string texts;              // of every changed line's runs, one after the other
  std::vector<Run> runs;             // of every changed line, in order
  std::vector<std::size_t> lineEnds; // each changed line's end in runs

private:
  bool changed = false;
};

// Gives the listing of those kinds to sink again, from the line tables and the changed runs.
void GiveListing(const LineTable& oldLines, const LineTable& newLines, const ChangeKindList& kinds,
                 const ChangedRuns& changed, ListingSink& sink) {
  std::size_t oldIndex = 0, newIndex = 0, changedLine = 0, run = 0, textStart = 0;
  for (const ChangeKind kind : kinds) {
    sink.BeginLine(kind);
    switch (kind) {
    case ChangeKind::Unchanged:
      sink.Append(newLines[newIndex++].text, RunStyle::Unchanged);
      ++oldIndex;
      break;
    case ChangeKind::Added: sink.Append(newLines[newIndex++].text, RunStyle::Added); break;
    case ChangeKind::Deleted: sink.Append(oldLines[oldIndex++].text, RunStyle::Deleted); break;
    case ChangeKind::Changed:
      for (const std::size_t end = changed.lineEnds[changedLine++]; run < end; ++run) {
        const ChangedRuns::Run& piece = changed.runs[run];
        sink.Append(std::u16string_view(changed.texts).substr(textStart, piece.end - textStart),
                    piece.style);
        textStart = piece.end;
      }
      ++oldIndex;
      ++newIndex;
      break;
    }
    sink.EndLine();
  }
}

} // namespace

ChangeKindList WriteMovedListing(const LineTable& oldLines, const LineTable& newLines,
                                 ListingSink& sink, MovedBlocks* moves,
                                 ApproximationList* approximations, const ComparisonLimits& limits,
                                 ComparisonProgress* progress, const MoveLimits& moveLimits) {
  ChangedRuns changed;
  MovedBlocks found;
  ChangeKindList kinds = WriteListingWithMoves(oldLines, newLines, changed, found, moveLimits,
                                               approximations, limits, progress);
  MovedLinesSink marked(found, oldLines, newLines, sink, limits);
  GiveListing(oldLines, newLines, kinds, changed, marked);
  if (moves != nullptr)
    *moves = std::move(found);
  return kinds;
}

} // namespace mirvo
