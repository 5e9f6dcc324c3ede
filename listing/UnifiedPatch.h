#pragma once
// The listing's line script as a unified diff that patch and git apply take: the files'
// bytes as they are, in hunks with a few lines of context.

#include "listing/ListingFormatSink.h"

#include <cstddef>
#include <deque>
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
// compared after the listing's lines. Only the lines of the hunk being written are held, as
// views of the bytes, which must outlive the sink.
class UnifiedPatchSink : public ListingFormatSink {
public:
  UnifiedPatchSink(std::string& output, std::size_t context, std::string oldHeader,
                   std::string newHeader, std::string_view oldBytes, std::string_view newBytes);
  void BeginLine(ChangeKind kind) override;
  void Append(std::u16string_view text, RunStyle style) override;
  void EndLine() override;
  void Finish() override;

private:
  // The next line of the bytes, each taken once, in order.
  class LineCursor {
  public:
    explicit LineCursor(std::string_view fileBytes) : rest(fileBytes) {}
    bool AtEnd() const { return rest.empty(); }
    std::string_view Next();

  private:
    std::string_view rest;
  };
  struct Common {
    std::size_t oldLine;
    std::size_t newLine;
    std::string_view bytes;
  };

  void TakeCommon(std::string_view bytes);
  void TakeDeleted(std::string_view bytes);
  void TakeAdded(std::string_view bytes);
  void OpenOrExtendHunk();
  void WriteChanges();
  void CloseHunk(std::size_t afterContext);
  void WriteLine(char mark, std::string_view bytes);

  std::size_t contextLength;
  std::string oldHeaderLine;
  std::string newHeaderLine;
  LineCursor oldLines;
  LineCursor newLines;
  std::size_t oldNext = 0; // the lines of each file taken so far
  std::size_t newNext = 0;
  bool headerWritten = false;

  bool open = false;
  std::size_t hunkOldFirst = 0; // the first lines of the open hunk, 0-based
  std::size_t hunkNewFirst = 0;
  std::size_t hunkOldCount = 0;
  std::size_t hunkNewCount = 0;
  std::string hunkBytes;
  // With no hunk open, the last common lines (at most context); with one open, the common
  // lines after its last change.
  std::deque<Common> common;
  std::vector<std::string_view> deleted; // the run of changes not yet written
  std::vector<std::string_view> added;
};

} // namespace mirvo
