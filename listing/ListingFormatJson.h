#pragma once
// The listing as JSON Lines.

#include "listing/ListingFormatSink.h"

#include <string>
#include <string_view>
#include <vector>

namespace mirvo {

// One object per listing line, in document order:
//   {"kind":K,"runs":[{"style":"S","text":"T"},...]}
// K the line's ChangeKind, S one of unchanged, added, deleted; the runs as ListingCollector
// gathers them (adjacent runs of one style merged, empty runs left out). A moved line
// (ListingSink::MarkMoved) is a deleted or an added line like any other, its runs deleted or
// added, with one more member after the runs, its other end's line number from 1:
//   {"kind":2,"runs":[...],"moved_to":N}     {"kind":1,"runs":[...],"moved_from":N}
// so that a reader that knows only kind and runs reads every line as before. An added line
// moved and edited on the way (its runs hold deleted or added text besides the moved text,
// listing/MovedLinesSink.h) has its runs, the new line's text added, and after moved_from
// the line inline against its old line, as the runs of a changed line are:
//   {"kind":1,"runs":[{"style":"added",...}],"moved_from":N,"inline":[{"style":"unchanged",
//    ...},{"style":"deleted",...},{"style":"added",...},...]}
// Standard JSON
// escaping; DEL and the C1 controls are escapes too (\u007f, \u009b), so that no control
// reaches a terminal, wherever the output goes; a lone surrogate is kept as a \uXXXX escape,
// so the text comes back exactly.
//
// The text of a run is written as it comes, without gathering even the line, and handed on
// within a long line too (ListingFormatSink::DrainEvery).
class JsonListingSink : public ListingFormatSink {
public:
  explicit JsonListingSink(std::string& output) : ListingFormatSink(output) {}
  void BeginLine(ChangeKind kind) override { lineKind = kind; }
  void MarkMoved(std::int32_t otherLine) override { movedLine = otherLine; }
  void Append(std::u16string_view text, RunStyle style) override;
  void EndLine() override;
  void Finish() override;

private:
  void WriteLineHead();
  void OpenRun(RunStyle style);
  void CloseRun();

  ChangeKind lineKind = ChangeKind::Unchanged;
  std::size_t lineStart = 0;  // where the line begins in the output, 0 once some went out
  std::int32_t movedLine = 0; // the line's other end, 0 when it did not move
  bool runWritten = false;    // a run of the line has been begun
  // The line's last run, left open for more text of its style until a run of another style
  // or the line's end.
  bool runOpen = false;
  RunStyle runStyle = RunStyle::Unchanged;
  char16_t heldHigh = 0; // a high surrogate at the end of the open run's text so far
  // The runs of a moved added line as they came, adjacent ones of a style merged.
  std::vector<StyledRun> movedRuns;
};

// The JSON Lines of a gathered document (JsonListingSink).
std::string FormatJsonListing(const ListingDocument& document);

// Appends text as the contents of a JSON string (without the quotes), UTF-8.
void AppendJsonString(std::u16string_view text, std::string& out);

} // namespace mirvo
