#include "text/LoadLines.h"

#include "text/FileBytes.h"
#include "text/TextMode.h"
#include "text/TextConversion.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace mirvo {
namespace {

constexpr std::string_view Utf8Signature = "\xEF\xBB\xBF";

// One character per byte: ISO 8859-1.
std::u16string DecodeLatin1(std::string_view bytes) {
  std::u16string text(bytes.size(), u'\0');
  for (std::size_t i = 0; i < bytes.size(); ++i)
    text[i] = static_cast<unsigned char>(bytes[i]);
  return text;
}

const char* FailureText(LoadFailure failure) {
  switch (failure) {
  case LoadFailure::Folder: return "Not a file but a folder";
  case LoadFailure::Unreadable: return "File cannot be opened for reading";
  case LoadFailure::ReadError: return "Read error";
  case LoadFailure::NotFound: break;
  }
  return "File not found";
}

} // namespace

LoadError::LoadError(std::u16string filePath, LoadFailure why)
    : std::runtime_error(FailureText(why)), path(std::move(filePath)), failure(why) {}

LineTable LoadLines(const std::u16string& path, LineIdMap& idMap) {
  FileBytes bytes = ReadWholeFile(path);
  if (bytes.failure)
    throw LoadError(path, *bytes.failure);
  std::string_view content = ApplyTextMode(bytes.bytes);
  std::u16string text;
  if (content.starts_with(Utf8Signature))
    text = DecodeUtf8Prefix(content.substr(Utf8Signature.size()));
  else
    text = DecodeLatin1(content);

  LineTable lines;
  const std::u16string_view kept = lines.Keep(std::move(text));
  lines.reserve(static_cast<std::size_t>(std::count(kept.begin(), kept.end(), u'\n')) + 1);
  lines.AddLinesOf(kept, idMap);
  return lines;
}

LoadedFiles LoadFiles(const std::u16string& oldPath, const std::u16string& newPath) {
  LoadedFiles files;
  files.newLines = LoadLines(newPath, files.idMap);
  files.oldLines = LoadLines(oldPath, files.idMap);
  return files;
}

} // namespace mirvo
