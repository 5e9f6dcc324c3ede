#include "listing/ListingFormatText.h"

#include "listing/TerminalEscape.h"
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

std::string FormatTextListing(const ListingDocument& document, bool forTerminal) {
  std::string out;
  auto appendText = [&](const std::u16string& text) {
    if (forTerminal)
      AppendTerminalText(text, out);
    else
      AppendAsUtf8(text, out);
  };
  for (const ListingLine& line : document.lines) {
    out += Prefix(line.kind);
    const bool marked = line.kind == ChangeKind::Changed;
    for (const StyledRun& run : line.runs) {
      if (marked && run.style == RunStyle::Deleted) {
        out += "[-";
        appendText(run.text);
        out += "-]";
      } else if (marked && run.style == RunStyle::Added) {
        out += "{+";
        appendText(run.text);
        out += "+}";
      } else {
        appendText(run.text);
      }
    }
    out += '\n';
  }
  return out;
}

} // namespace mirvo
