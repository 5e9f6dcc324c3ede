#include "text/LoadLines.h"

#include "text/DecodeText.h"
#include "text/FileBytes.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace mirvo {

LoadError::LoadError(std::u16string filePath, LoadFailure why, const std::string& detail)
    : std::runtime_error(DescribeLoadFailure(why, detail)), path(std::move(filePath)),
      failure(why) {}

LineTable LoadLines(const std::u16string& path, LineIdMap& idMap, const FileLimits& limits,
                    TextEncoding encoding, const LineTable* counterpart) {
  FileContent content = ReadFileContent(path, limits.bytes);
  if (content.failure)
    throw LoadError(path, *content.failure, content.detail);
  return LinesOfContent(content, path, idMap, limits, encoding, counterpart);
}

LineTable LinesOfContent(FileContent& content, const std::u16string& path, LineIdMap& idMap,
                         const FileLimits& limits, TextEncoding encoding,
                         const LineTable* counterpart) {
  const TextForm form = DecodeText(content, encoding);
  const std::size_t lineFeeds =
      static_cast<std::size_t>(std::count(content.units.begin(), content.units.end(), u'\n'));
  const std::size_t lineCount =
      lineFeeds + (content.units.empty() || content.units.back() == u'\n' ? 0 : 1);
  if (lineCount > limits.lines) {
    throw LoadError(path, LoadFailure::TooLarge,
                    "more than " + std::to_string(limits.lines) + " lines");
  }
  LineTable lines;
  lines.form = form;
  const std::u16string_view kept = lines.Keep(std::move(content.units));
  lines.reserve(lineCount);
  lines.AddLinesOf(kept, idMap, counterpart);
  return lines;
}

LoadedFiles LoadFiles(const std::u16string& oldPath, const std::u16string& newPath,
                      const FileLimits& limits, TextEncoding encoding) {
  LoadedFiles files;
  files.newLines = LoadLines(newPath, files.idMap, limits, encoding);
  files.oldLines = LoadLines(oldPath, files.idMap, limits, encoding, &files.newLines);
  return files;
}

} // namespace mirvo
