#include "listing/TerminalEscape.h"

#include "text/TextConversion.h"

namespace mirvo {
namespace {

void AppendCaretForm(char16_t control, std::string& out) {
  if (control >= 0x80) {
    out += "M-";
    control -= 0x80;
  }
  out += '^';
  out += control == 0x7F ? '?' : static_cast<char>('@' + control);
}

} // namespace

void AppendTerminalText(std::u16string_view text, std::string& out, std::string_view markStart,
                        std::string_view markEnd) {
  // No control is a surrogate, so cutting the text at the controls never splits a pair.
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t plain = i; // a stretch written as it is
    while (i < text.size() && !IsTerminalControl(text[i]))
      ++i;
    AppendAsUtf8(text.substr(plain, i - plain), out);
    if (i == text.size())
      break;
    out += markStart;
    for (; i < text.size() && IsTerminalControl(text[i]); ++i)
      AppendCaretForm(text[i], out);
    out += markEnd;
  }
}

} // namespace mirvo
