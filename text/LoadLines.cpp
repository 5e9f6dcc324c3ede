/*
 * Turns the bytes of one or two files into line tables whose lines carry ids from a LineIdMap.
 * Control runs in one direction: read, decode, split, give ids. SplitContent does the middle two
 * steps, and the other functions put reading before it or id-giving after it. Ids come last
 * because a load refused on the way must leave the map as it was. A content handed in is used up,
 * since its decoded units are moved into the table.
 */
#include "text/LoadLines.h"

#include "text/DecodeText.h"
#include "text/FileBytes.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace mirvo {

// what() carries only the reason, so a catcher that wants to name the file has to take it from
// path.
LoadError::LoadError(std::u16string filePath, LoadFailure why, const std::string& detail)
    : std::runtime_error(DescribeLoadFailure(why, detail)), path(std::move(filePath)),
      failure(why) {}

LineTable SplitContent(FileContent& content, const std::u16string& path, const FileLimits& limits,
                       TextEncoding encoding) {
  LineTable lines;
  LineFeedPlaces lineFeeds;
  // Decoding comes before Keep, which takes the units away from content; the split then works on a
  // view of what the table holds.
  lines.form = DecodeText(content, encoding, &lineFeeds);
  // Split once, with the limit on the way: the line feeds are not counted first, and where
  // the decoding found them they are not searched for again.
  const std::u16string_view text = lines.Keep(std::move(content.units));
  const bool split = lineFeeds.known
                         ? lines.SplitLines(text, std::move(lineFeeds.places), limits.lines)
                         : lines.SplitLines(text, limits.lines);
  // With limits.lines at 1000, a refused text is reported as "more than 1000 lines"; the partly
  // split table is dropped by the throw.
  if (!split) {
    throw LoadError(path, LoadFailure::TooLarge,
                    "more than " + std::to_string(limits.lines) + " lines");
  }
  return lines;
}

LineTable LinesOfContent(FileContent& content, const std::u16string& path, LineIdMap& idMap,
                         const FileLimits& limits, TextEncoding encoding,
                         const LineTable* counterpart) {
  LineTable lines = SplitContent(content, path, limits, encoding);
  // Reached only when the split succeeded, so a file over the limit adds no class to idMap.
  lines.GiveIds(idMap, counterpart);
  return lines;
}

LoadedFiles LinesOfContents(FileContent& oldContent, const std::u16string& oldPath,
                            FileContent& newContent, const std::u16string& newPath,
                            const FileLimits& limits, TextEncoding encoding) {
  LoadedFiles files;
  files.newLines = SplitContent(newContent, newPath, limits, encoding);
  files.oldLines = SplitContent(oldContent, oldPath, limits, encoding);
  // Needs both tables already split, unlike GiveIds, which handles one table at a time.
  LineTable::GiveIdsOfBoth(files.oldLines, files.newLines, files.idMap);
  return files;
}

namespace {

// Turns a failure recorded in the content into an exception, so what is returned meets
// SplitContent's condition of a content without a failure.
FileContent ReadOrThrow(const std::u16string& path, const FileLimits& limits) {
  FileContent content = ReadFileContent(path, limits.bytes);
  if (content.failure)
    throw LoadError(path, *content.failure, content.detail);
  return content;
}

} // namespace

LineTable LoadLines(const std::u16string& path, LineIdMap& idMap, const FileLimits& limits,
                    TextEncoding encoding, const LineTable* counterpart) {
  FileContent content = ReadOrThrow(path, limits);
  return LinesOfContent(content, path, idMap, limits, encoding, counterpart);
}

LoadedFiles LoadFiles(const std::u16string& oldPath, const std::u16string& newPath,
                      const FileLimits& limits, TextEncoding encoding) {
  // The new file read and split before the old file is read: its failure is the one raised.
  LoadedFiles files;
  FileContent newContent = ReadOrThrow(newPath, limits);
  files.newLines = SplitContent(newContent, newPath, limits, encoding);
  FileContent oldContent = ReadOrThrow(oldPath, limits);
  files.oldLines = SplitContent(oldContent, oldPath, limits, encoding);
  LineTable::GiveIdsOfBoth(files.oldLines, files.newLines, files.idMap);
  return files;
}

} // namespace mirvo
