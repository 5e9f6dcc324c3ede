/*
 * Turns a gathered listing into plain text: the replay drives the sink, which appends a prefix,
 * the runs and a line feed per line to one shared string.
 */
#include "listing/ListingFormatText.h"

#include "listing/TerminalEscape.h"
#include "text/TextConversion.h"

namespace mirvo {
namespace {

// For an added line edited wins over moved, giving ">~"; a deleted line ignores edited.
const char* Prefix(ChangeKind kind, bool moved, bool edited) {
  switch (kind) {
  case ChangeKind::Added: return edited ? ">~" : moved ? "> " : "+ ";
  case ChangeKind::Deleted: return moved ? "< " : "- ";
  case ChangeKind::Changed: return "~ ";
  case ChangeKind::Unchanged: break;
  }
  return "  ";
}

} // namespace

void TextListingSink::AppendText(const std::u16string& text) {
  if (showControls)
    AppendTerminalText(text, out);
  else
    AppendAsUtf8(text, out);
}

void TextListingSink::WriteLine(const ListingLine& line) {
  const bool edited = MovedAndEdited(line);
  out += Prefix(line.kind, line.movedLine != 0, edited);
  // Without this test a wholly added line "x" would come out as "+ {+x+}", repeating what its
  // prefix says.
  const bool marked = line.kind == ChangeKind::Changed || edited;
  for (const StyledRun& run : line.runs) {
    if (marked && run.style == RunStyle::Deleted) {
      out += "[-";
      AppendText(run.text);
      out += "-]";
    } else if (marked && run.style == RunStyle::Added) {
      out += "{+";
      AppendText(run.text);
      out += "+}";
    } else {
      AppendText(run.text);
    }
  }
  out += '\n';
}

std::string FormatTextListing(const ListingDocument& document, bool forTerminal) {
  std::string out;
  TextListingSink sink(out, forTerminal);
  ReplayListing(document, sink);
  // Writes a last line that has text but was never ended, so it must precede the return.
  sink.Finish();
  return out;
}

} // namespace mirvo
