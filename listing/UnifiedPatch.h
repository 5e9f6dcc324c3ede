#pragma once
// The listing's line script as a unified diff that patch and git apply take: the files'
// bytes as they are, in hunks with a few lines of context.

#include "listing/ListingFormatSink.h"
#include "text/ByteLines.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace mirvo {

// Writes, as the listing comes, a unified diff of the two files whose bytes it is given (cut
// into lines as SplitByteLines cuts them, as the listing reaches each line): a "--- OLD" and a "+++
// NEW" line (the headers given, without their line feeds) before the first hunk, then each hunk as
// "@@ -START,COUNT +START,COUNT @@"
// (",COUNT" left out for a count of 1, as diff does) and its lines, " " before a line of both
// files, "-" before one of the old file only, "+" before one of the new; a line without a
// final line feed is followed by "\ No newline at end of file". Nothing when the files hold
// the same bytes.
//
// The script is the listing's: an unchanged listing line is a line of both files, a changed
// one its old line deleted and its new line added, a deleted or an added line itself. An
// unchanged listing line whose bytes differ in the two files (spacing, a CR LF) is deleted and
// added too, so that applying the patch to OLD gives NEW byte for byte. Within a run of
// changes the deleted lines come before the added ones. A hunk holds up to context lines of
// both files before and after its changes; changes at most 2 * context such lines apart share
// one.
//
// The byte lines of each file are its line table's one for one (the line text is not read:
// only the listing lines' kinds), plus maybe a final 0x1A after the last line feed, which is
// compared after the listing's lines. They come from a ByteLineSource each, taken in order as
// the listing reaches them; only the lines of the hunk being written and the context lines
// before it are held. When a source fails (a file read again that changed), nothing more is
// written: the output so far is to be thrown away.
class UnifiedPatchSink : public ListingFormatSink {
public:
  // The sources (a ByteLineCursor over bytes held, or a file read again) must outlive the
  // sink.
  UnifiedPatchSink(std::string& output, std::size_t context, std::string oldHeader,
                   std::string newHeader, ByteLineSource& oldSource, ByteLineSource& newSource);
  void BeginLine(ChangeKind kind) override;
  void Append(std::u16string_view text, RunStyle style) override;
  void EndLine() override;
  void Finish() override;

private:
  struct Common {
    std::size_t oldLine;
    std::size_t newLine;
    std::string bytes;
  };
  // The common lines held, oldest first: a ring whose strings keep their room, so that the
  // lines passed between hunks are copied without allocating.
  class CommonLines {
  public:
    bool empty() const { return count == 0; }
    std::size_t size() const { return count; }
    const Common& operator[](std::size_t i) const { return slots[(first + i) % slots.size()]; }
    const Common& front() const { return (*this)[0]; }
    void push_back(std::size_t oldLine, std::size_t newLine, std::string_view bytes);
    void pop_front();
    void clear() { count = 0; }

  private:
    std::vector<Common> slots;
    std::size_t first = 0;
    std::size_t count = 0;
  };

  void TakeCommon(std::string_view bytes);
  void TakeDeleted(std::string_view bytes);
  void TakeAdded(std::string_view bytes);
  void OpenOrExtendHunk();
  void WriteChanges();
  void CloseHunk(std::size_t afterContext);
  bool SourceFailed() const { return oldLines->Failed() || newLines->Failed(); }
  static void WriteLine(std::string& to, char mark, std::string_view bytes);

  std::size_t contextLength;
  std::string oldHeaderLine;
  std::string newHeaderLine;
  ByteLineSource* oldLines;
  ByteLineSource* newLines;
  std::size_t oldNext = 0; // the lines of each file taken so far
  std::size_t newNext = 0;
  bool headerWritten = false;

  bool open = false;
  std::size_t hunkOldFirst = 0; // the first lines of the open hunk, 0-based
  std::size_t hunkNewFirst = 0;
  std::size_t hunkOldCount = 0;
  std::size_t hunkNewCount = 0;
  std::string hunkBytes; // its lines written so far: the deleted lines of a run of changes
                         // come at once, the added ones once the run ends
  // With no hunk open, the last common lines (at most context); with one open, the common
  // lines after its last change.
  CommonLines common;
  std::size_t deletedCount = 0; // the run of changes not yet counted
  std::size_t addedCount = 0;
  std::string addedBytes; // its added lines
};

} // namespace mirvo
