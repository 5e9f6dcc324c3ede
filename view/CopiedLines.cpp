/*
 * Builds the copied text in two steps: Add replays a line's recorded runs into one growing UTF-8
 * string, and Text converts that whole string anew on each call. Text leaves the string as it is,
 * so more lines can be added after it.
 */
#include "view/CopiedLines.h"

#include "listing/ListingFormatText.h"
#include "text/TextConversion.h"

namespace mirvo {
namespace {

// Hands a line on, marked as moved after it begins.
class MovedMark : public ListingSink {
public:
  MovedMark(ListingSink& target, std::int32_t otherLine) : sink(target), moved(otherLine) {}
  void BeginLine(ChangeKind kind) override {
    sink.BeginLine(kind);
    sink.MarkMoved(moved);
  }
  void Append(std::u16string_view text, RunStyle style) override { sink.Append(text, style); }
  void EndLine() override { sink.EndLine(); }

private:
  ListingSink& sink;
  std::int32_t moved;
};

} // namespace

void CopiedLines::Add(std::size_t line, std::u16string_view text, std::int32_t movedLine) {
  // A line past the end of the kinds counts as unchanged instead of being read out of range.
  const ChangeKind kind = line < lineKinds.size() ? lineKinds[line] : ChangeKind::Unchanged;
  TextListingSink sink(formatted);
  if (movedLine == 0) {
    changedRuns.Replay(line, kind, text, sink);
    return;
  }
  MovedMark marked(sink, movedLine);
  changedRuns.Replay(line, kind, text, marked);
}

std::u16string CopiedLines::Text() const {
  const std::u16string lines = DecodeUtf8Replacing(formatted);
  std::u16string text;
  // Leaves room for one added CR per 16 characters; shorter lines only make the string grow.
  text.reserve(lines.size() + lines.size() / 16);
  for (const char16_t c : lines) {
    if (c == u'\n')
      text += u'\r';
    text += c;
  }
  return text;
}

} // namespace mirvo
