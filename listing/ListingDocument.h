#pragma once
// The merged listing gathered line by line, for the console program's formats.

#include "listing/ChangeKind.h"
#include "listing/ListingSink.h"

#include <string>
#include <string_view>
#include <vector>

namespace mirvo {

// The three styles of listing text, told apart by the flags: bold is added, struck out is
// deleted, neither is unchanged.
enum class RunStyle { Unchanged, Added, Deleted };

RunStyle StyleOf(bool bold, bool strikeOut);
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

// A sink that splits the listing into lines at its line feeds.
class ListingCollector : public ListingSink {
public:
  void Append(std::u16string_view text, Color color, bool bold, bool strikeOut) override;
  void Clear() override;

  // The gathered lines with their kinds; text after the last line feed, if any, is a line of
  // its own. kinds has one entry per line.
  ListingDocument TakeDocument(const ChangeKindList& kinds);

private:
  void AppendToLine(std::u16string_view text, RunStyle style);

  ListingDocument document;
  ListingLine current;
};

} // namespace mirvo
