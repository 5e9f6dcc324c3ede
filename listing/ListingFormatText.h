#pragma once
// The listing as plain text, for pipes and files, and for a terminal without colours.

#include "listing/ListingFormatSink.h"

#include <string>

namespace mirvo {

// Each listing line prefixed by two characters: two spaces for an unchanged line, "+ " for
// an added one, "- " for a deleted one, "~ " for a changed one, "< " for a deleted line that
// moved and "> " for an added line that came from elsewhere; inside a changed line a
// deleted stretch is written as [-...-] and an added one as {+...+}. UTF-8, a lone surrogate
// as U+FFFD.
//
// For a file or a pipe (forTerminal false) every other character is written as it is. For a
// terminal the files' control characters but the tab are shown in caret notation instead, ESC
// as ^[ (see AppendTerminalText), as plain text: this format has no colours to set them apart.
class TextListingSink : public ListingLineFormatSink {
public:
  explicit TextListingSink(std::string& output, bool forTerminal = false)
      : ListingLineFormatSink(output), showControls(forTerminal) {}

protected:
  void WriteLine(const ListingLine& line) override;

private:
  void AppendText(const std::u16string& text);

  bool showControls; // in caret notation
};

// The text format of a gathered document (TextListingSink).
std::string FormatTextListing(const ListingDocument& document, bool forTerminal = false);

} // namespace mirvo
