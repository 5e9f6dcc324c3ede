#pragma once
// The merged listing gathered line by line: for the tests of the formats, which replay it.

#include "listing/ChangeKind.h"
#include "listing/ListingSink.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mirvo {

// "unchanged", "added", "deleted", "moved-out" or "moved-in": the style's name in the HTML
// classes and the JSON lines (which name a moved run by its UnmovedStyle).
const char* StyleName(RunStyle style);

struct StyledRun {
  RunStyle style;
  std::u16string text;
};

struct ListingLine {
  ChangeKind kind = ChangeKind::Unchanged;
  // The line's text without its line break; adjacent runs of one style are merged and
  // empty runs left out.
  std::vector<StyledRun> runs;
  // A moved line's other end (ListingSink::MarkMoved), a line number from 1; 0: not moved.
  std::int32_t movedLine = 0;
};

// Whether line moved and was edited on the way: a moved added line with deleted or added
// text among its moved text (listing/MovedLinesSink.h).
bool MovedAndEdited(const ListingLine& line);

struct ListingDocument {
  std::vector<ListingLine> lines;
};

// Appends text in style to the line: to its last run when that has the style; an empty text
// adds nothing. A new run takes a text buffer from spare when given one that holds some.
void AppendToLine(ListingLine& line, std::u16string_view text, RunStyle style,
                  std::vector<std::u16string>* spare = nullptr);

// Empties the line's runs, their texts' buffers kept in spare for the runs of the next lines:
// a receiver that holds one line at a time then allocates only for a line longer than all
// before it.
void ClearRunsKeepingBuffers(ListingLine& line, std::vector<std::u16string>& spare);

// Gives the document's lines to sink, as the listing writer gave them to the collector: the
// formats' bytes for a gathered document.
void ReplayListing(const ListingDocument& document, ListingSink& sink);

// A sink that gathers the listing's lines.
class ListingCollector : public ListingSink {
public:
  void BeginLine(ChangeKind kind) override;
  void MarkMoved(std::int32_t otherLine) override { current.movedLine = otherLine; }
  void Append(std::u16string_view text, RunStyle style) override;
  void EndLine() override;
  // Forgets what was gathered.
  void Clear();

  // The gathered lines with their kinds; a line begun and not ended that has text is a line
  // of its own.
  ListingDocument TakeDocument();

private:
  ListingDocument document;
  ListingLine current;
};

} // namespace mirvo
