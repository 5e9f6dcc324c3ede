#include "listing/ListingFormatAnsi.h"

#include "text/TextConversion.h"

namespace mirvo {
namespace {

const char* Escape(RunStyle style) {
  switch (style) {
  case RunStyle::Added: return "\x1b[1;34m";
  case RunStyle::Deleted: return "\x1b[9;31m";
  case RunStyle::Unchanged: break;
  }
  return "\x1b[90m";
}

constexpr const char* Reset = "\x1b[0m";

} // namespace

std::string FormatAnsiListing(const ListingDocument& document) {
  std::string out;
  for (const ListingLine& line : document.lines) {
    for (const StyledRun& run : line.runs) {
      out += Escape(run.style);
      out += Utf16ToUtf8(run.text);
      out += Reset;
    }
    out += '\n';
  }
  return out;
}

} // namespace mirvo
