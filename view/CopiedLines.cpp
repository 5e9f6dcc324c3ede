#include "view/CopiedLines.h"

#include "listing/ListingFormatText.h"
#include "text/TextConversion.h"

namespace mirvo {

void CopiedLines::Add(std::size_t line, std::u16string_view text) {
  const ChangeKind kind = line < lineKinds.size() ? lineKinds[line] : ChangeKind::Unchanged;
  TextListingSink sink(formatted);
  changedRuns.Replay(line, kind, text, sink);
}

std::u16string CopiedLines::Text() const {
  const std::u16string lines = DecodeUtf8Replacing(formatted);
  std::u16string text;
  text.reserve(lines.size() + lines.size() / 16);
  for (const char16_t c : lines) {
    if (c == u'\n')
      text += u'\r';
    text += c;
  }
  return text;
}

} // namespace mirvo
