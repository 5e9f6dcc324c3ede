#include "listing/ListingFormatText.h"

#include "text/TextConversion.h"

namespace mirvo {
namespace {

const char* Prefix(ChangeKind kind) {
  switch (kind) {
  case ChangeKind::Added: return "+ ";
  case ChangeKind::Deleted: return "- ";
  case ChangeKind::Changed: return "~ ";
  case ChangeKind::Unchanged: break;
  }
  return "  ";
}

} // namespace

std::string FormatTextListing(const ListingDocument& document) {
  std::string out;
  for (const ListingLine& line : document.lines) {
    out += Prefix(line.kind);
    const bool marked = line.kind == ChangeKind::Changed;
    for (const StyledRun& run : line.runs) {
      if (marked && run.style == RunStyle::Deleted)
        out += "[-" + Utf16ToUtf8(run.text) + "-]";
      else if (marked && run.style == RunStyle::Added)
        out += "{+" + Utf16ToUtf8(run.text) + "+}";
      else
        out += Utf16ToUtf8(run.text);
    }
    out += '\n';
  }
  return out;
}

} // namespace mirvo
