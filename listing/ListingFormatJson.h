#pragma once
// The listing as JSON Lines.

#include "listing/ListingDocument.h"

#include <functional>
#include <string>
#include <string_view>

namespace mirvo {

// One object per listing line, in document order:
//   {"kind":K,"runs":[{"style":"S","text":"T"},...]}
// K the line's ChangeKind, S one of unchanged, added, deleted. Standard JSON escaping; a lone
// surrogate is kept as a \uXXXX escape, so the text comes back exactly.
std::string FormatJsonListing(const ListingDocument& document);

// The same JSON Lines written while the listing is produced, without gathering it first:
// the bytes of FormatJsonListing for the document a ListingCollector would gather.
class JsonListingSink : public ListingSink {
public:
  explicit JsonListingSink(std::string& output) : out(output) {}
  void BeginLine(ChangeKind kind) override { lineKind = kind; }
  void Append(std::u16string_view text, RunStyle style) override;
  void EndLine() override;
  // Writes a line begun and not ended that has text, as ListingCollector::TakeDocument
  // gathers it.
  void Finish();
  // From now on, whenever a line ends with at least size bytes in the output, hands the
  // output to drain, which takes them (and leaves the string empty), so that a long listing
  // is never held whole.
  void DrainEvery(std::size_t size, std::function<void(std::string&)> drain);

private:
  void WriteLineHead();
  void OpenRun(RunStyle style);
  void CloseRun();

  std::string& out;
  std::size_t drainSize = 0;
  std::function<void(std::string&)> drainOutput;
  ChangeKind lineKind = ChangeKind::Unchanged;
  bool runWritten = false; // a run of the line has been begun
  // The line's last run, left open for more text of its style until a run of another style
  // or the line's end.
  bool runOpen = false;
  RunStyle runStyle = RunStyle::Unchanged;
  char16_t heldHigh = 0; // a high surrogate at the end of the open run's text so far
};

// Appends text as the contents of a JSON string (without the quotes), UTF-8.
void AppendJsonString(std::u16string_view text, std::string& out);

} // namespace mirvo
