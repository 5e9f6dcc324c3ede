#pragma once
// A console format as a receiver of the listing: it writes the format's bytes while the
// listing is produced, and hands them on in pieces, so that no format holds the listing whole.

#include "listing/ListingDocument.h"
#include "listing/ListingSink.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace mirvo {

class ListingFormatSink : public ListingSink {
public:
  // Writes into output, UTF-8, after what it holds.
  explicit ListingFormatSink(std::string& output) : out(output) {}

  // From now on, whenever a listing line ends with at least size bytes in the output, hands
  // the output to drain, which takes them (and leaves the string empty). A format that writes
  // a line's text as it comes (json) also hands on a line that alone holds size bytes before
  // it ends: shorter lines go out whole, a longer one in pieces.
  void DrainEvery(std::size_t size, std::function<void(std::string&)> drain);

  // The listing has ended: writes what the format holds back until then (a line begun and
  // not ended that has text, as ListingCollector::TakeDocument gathers it; the open hunk; the
  // end of the page). Call it once, after the last line.
  virtual void Finish() {}

protected:
  // To be called when a listing line has ended: drains the output when it is due.
  void LineDone() {
    if (drainOutput && out.size() >= drainSize)
      drainOutput(out);
  }
  // To be called within a listing line, its last lineBytes bytes in the output written for
  // good: drains the output when they alone make a piece.
  void LinePieceDone(std::size_t lineBytes) {
    if (drainOutput && lineBytes >= drainSize)
      drainOutput(out);
  }

  std::string& out;

private:
  std::size_t drainSize = 0;
  std::function<void(std::string&)> drainOutput;
};

// A format that writes each listing line whole, when it ends: the sink gathers the line's runs
// as ListingCollector does (adjacent runs of one style merged, empty runs left out) and holds
// nothing of the lines before.
class ListingLineFormatSink : public ListingFormatSink {
public:
  using ListingFormatSink::ListingFormatSink;
  void BeginLine(ChangeKind kind) final { current.kind = kind; }
  void MarkMoved(std::int32_t otherLine) final { current.movedLine = otherLine; }
  void Append(std::u16string_view text, RunStyle style) final {
    AppendToLine(current, text, style, &spareTexts);
  }
  void EndLine() final;
  void Finish() override;

protected:
  // Writes one listing line with its line feed.
  virtual void WriteLine(const ListingLine& line) = 0;

private:
  ListingLine current;
  std::vector<std::u16string> spareTexts; // the buffers of the lines before (AppendToLine)
};

} // namespace mirvo
