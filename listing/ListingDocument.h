#pragma once
// The merged listing gathered line by line: for the tests of the formats, which replay it.

#include "listing/ChangeKind.h"
#include "listing/ListingSink.h"

#include <string>
#include <string_view>
#include <vector>

namespace mirvo {

// "unchanged", "added" or "deleted": the style's name in the HTML classes and the JSON lines.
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
};

struct ListingDocument {
  std::vector<ListingLine> lines;
};

// Appends text in style to the line: to its last run when that has the style; an empty text
// adds nothing.
void AppendToLine(ListingLine& line, std::u16string_view text, RunStyle style);

// Gives the document's lines to sink, as the listing writer gave them to the collector: the
// formats' bytes for a gathered document.
void ReplayListing(const ListingDocument& document, ListingSink& sink);

// A sink that gathers the listing's lines.
class ListingCollector : public ListingSink {
public:
  void BeginLine(ChangeKind kind) override;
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
