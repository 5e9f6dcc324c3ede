// The unified diff of two files (listing/UnifiedPatch.h). The first byte chooses the context
// (its low bits, 0 to 7) and the encoding of the files without a signature (the next bits);
// the rest is cut in two at its first 0xFF (or in half). Each half is loaded as the console
// program loads a file (LinesOfContent, the new file first), unless it begins with a UTF-16
// signature, which has no patch of its lines.
//
// Properties:
// - nothing is written exactly when the two files hold the same bytes;
// - the patch parses as a unified diff: two header lines, then hunks whose "@@" ranges
//   count their lines, each line " ", "-" or "+" and its bytes, and "\ No newline at end of
//   file" only after a line that ends without a line feed, which is only a file's last;
// - the hunks are in order, neither overlap nor touch, hold a change each, and at most
//   context lines of both files at their ends;
// - applying the patch to the old file's bytes as patch does (the context and the deleted
//   lines must be the old file's lines at the places the ranges say) gives the new file's
//   bytes exactly.

#include "fuzz/FuzzSupport.h"

#include "listing/ListingWriter.h"
#include "listing/UnifiedPatch.h"
#include "text/ByteLines.h"
#include "text/LoadLines.h"

#include <cstring>
#include <string>
#include <vector>

namespace mirvo::fuzz {
namespace {

std::string_view AsChars(Bytes bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

bool IsUtf16(std::string_view bytes) {
  return bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
}

// "@@ -A[,B] +C[,D] @@": the starts and counts, false when the line is not such a header.
bool ReadRange(std::string_view& text, std::size_t& start, std::size_t& count) {
  std::size_t i = 0;
  start = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9')
    start = start * 10 + static_cast<std::size_t>(text[i++] - '0');
  if (i == 0)
    return false;
  count = 1;
  if (i < text.size() && text[i] == ',') {
    const std::size_t first = ++i;
    count = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
      count = count * 10 + static_cast<std::size_t>(text[i++] - '0');
    if (i == first || count == 1) // diff leaves ",1" out
      return false;
  }
  text.remove_prefix(i);
  return true;
}

struct PatchLine {
  char mark;
  std::string_view bytes; // with its line feed, or without at a file's end
};

struct Hunk {
  std::size_t oldStart, oldCount, newStart, newCount;
  std::vector<PatchLine> lines;
};

// The hunks of the patch; fails a property where it is not a unified diff.
std::vector<Hunk> ParsePatch(std::string_view patch) {
  std::vector<Hunk> hunks;
  std::vector<std::string_view> lines = SplitByteLines(patch);
  MIRVO_CHECK(lines.size() >= 3, "a patch of two headers and a hunk");
  MIRVO_CHECK(lines[0] == "--- old\n" && lines[1] == "+++ new\n", "the header lines");
  for (std::size_t i = 2; i < lines.size();) {
    std::string_view header = lines[i++];
    MIRVO_CHECK(header.starts_with("@@ -") && header.ends_with(" @@\n"), "a hunk header");
    header.remove_prefix(4);
    Hunk hunk{};
    MIRVO_CHECK(ReadRange(header, hunk.oldStart, hunk.oldCount) && header.starts_with(" +"),
                "the old range");
    header.remove_prefix(2);
    MIRVO_CHECK(ReadRange(header, hunk.newStart, hunk.newCount) && header == " @@\n",
                "the new range");
    std::size_t olds = 0, news = 0;
    while (olds < hunk.oldCount || news < hunk.newCount) {
      MIRVO_CHECK(i < lines.size(), "a hunk cut short");
      const std::string_view line = lines[i++];
      MIRVO_CHECK(line.ends_with('\n'), "every patch line ends");
      PatchLine patchLine{line[0], line.substr(1)};
      MIRVO_CHECK(patchLine.mark == ' ' || patchLine.mark == '-' || patchLine.mark == '+',
                  "a line's mark");
      if (i < lines.size() && lines[i] == "\\ No newline at end of file\n") {
        patchLine.bytes.remove_suffix(1);
        ++i;
      }
      olds += patchLine.mark != '+' ? 1 : 0;
      news += patchLine.mark != '-' ? 1 : 0;
      MIRVO_CHECK(olds <= hunk.oldCount && news <= hunk.newCount, "the counts of a hunk");
      hunk.lines.push_back(patchLine);
    }
    hunks.push_back(std::move(hunk));
  }
  return hunks;
}

void CheckPatch(std::string_view oldBytes, std::string_view newBytes, std::size_t context,
                TextEncoding encoding) {
  FileContent oldContent = ContentOf(oldBytes);
  FileContent newContent = ContentOf(newBytes);
  LineIdMap idMap;
  const LineTable newLines = LinesOfContent(newContent, u"new", idMap, {}, encoding);
  const LineTable oldLines = LinesOfContent(oldContent, u"old", idMap, {}, encoding, &newLines);
  const std::vector<std::string_view> oldByteLines = SplitByteLines(oldBytes);
  const std::vector<std::string_view> newByteLines = SplitByteLines(newBytes);
  std::string patch;
  ByteLineCursor oldSource(oldBytes), newSource(newBytes);
  UnifiedPatchSink sink(patch, context, "--- old", "+++ new", oldSource, newSource);
  WriteListing(oldLines, newLines, sink);
  sink.Finish();
  MIRVO_CHECK(patch.empty() == (oldBytes == newBytes), "a patch exactly when the bytes differ");
  if (patch.empty())
    return;

  // Applied as patch applies it, checking each hunk's place and shape on the way.
  std::string applied;
  std::size_t oldNext = 0; // the old file's lines copied or passed so far
  std::size_t newNext = 0;
  for (const Hunk& hunk : ParsePatch(patch)) {
    const std::size_t oldFirst = hunk.oldCount == 0 ? hunk.oldStart : hunk.oldStart - 1;
    const std::size_t newFirst = hunk.newCount == 0 ? hunk.newStart : hunk.newStart - 1;
    MIRVO_CHECK(oldFirst >= oldNext && oldFirst <= oldByteLines.size(), "hunks in order");
    MIRVO_CHECK(newFirst - newNext == oldFirst - oldNext, "the same lines between hunks");
    // Changes more than 2 * context lines apart: the hunks of their contexts do not touch.
    if (oldNext > 0)
      MIRVO_CHECK(oldFirst > oldNext, "hunks apart");
    for (; oldNext < oldFirst; ++oldNext, ++newNext)
      applied += oldByteLines[oldNext];
    std::size_t leading = 0, trailing = 0;
    bool changed = false;
    for (const PatchLine& line : hunk.lines) {
      if (line.mark != '+') {
        MIRVO_CHECK(oldNext < oldByteLines.size() && oldByteLines[oldNext] == line.bytes,
                    "a context or deleted line is the old file's");
        ++oldNext;
      }
      if (line.mark != '-') {
        MIRVO_CHECK(newNext < newByteLines.size() && newByteLines[newNext] == line.bytes,
                    "a context or added line is the new file's");
        applied += line.bytes;
        ++newNext;
      }
      if (line.mark == ' ') {
        ++(changed ? trailing : leading);
      } else {
        changed = true;
        trailing = 0;
      }
    }
    MIRVO_CHECK(changed, "a hunk holds a change");
    MIRVO_CHECK(leading <= context && trailing <= context, "at most context lines at the ends");
  }
  MIRVO_CHECK(oldByteLines.size() - oldNext == newByteLines.size() - newNext,
              "the same lines after the last hunk");
  for (; oldNext < oldByteLines.size(); ++oldNext)
    applied += oldByteLines[oldNext];
  MIRVO_CHECK(applied == newBytes, "the patch applied to the old file gives the new one");
}

} // namespace
} // namespace mirvo::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace mirvo;
  using namespace mirvo::fuzz;
  if (size < 1)
    return 0;
  const auto [oldBytes, newBytes] = SplitInTwo(Bytes(data + 1, size - 1));
  if (IsUtf16(AsChars(oldBytes)) || IsUtf16(AsChars(newBytes)))
    return 0;
  const TextEncoding encodings[] = {TextEncoding::Latin1, TextEncoding::Utf8, TextEncoding::Auto};
  CheckPatch(AsChars(oldBytes), AsChars(newBytes), data[0] & 7u, encodings[(data[0] >> 3) % 3]);
  return 0;
}
