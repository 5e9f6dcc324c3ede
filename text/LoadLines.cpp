#include "text/LoadLines.h"

#include "text/FileBytes.h"
#include "text/TextMode.h"
#include "text/TextConversion.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

namespace mirvo {
namespace {

constexpr std::string_view Utf8Signature = "\xEF\xBB\xBF";

// Decodes size bytes at bytes one character per byte (ISO 8859-1) into out, in place as
// DecodeUtf8PrefixInto does.
void WidenInPlace(const char* bytes, std::size_t size, char16_t* out) {
  // Eight bytes are read before their eight units are written; those units overwrite only
  // bytes already read.
  std::size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    unsigned char eight[8];
    std::memcpy(eight, bytes + i, 8);
    for (int k = 0; k < 8; ++k)
      out[i + static_cast<std::size_t>(k)] = eight[k];
  }
  for (; i < size; ++i)
    out[i] = static_cast<unsigned char>(bytes[i]);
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
  FileContent content = ReadFileContent(path);
  if (content.failure)
    throw LoadError(path, *content.failure);
  // Decoded in place: the text is written over the bytes from the start of the buffer.
  const char* bytes = content.Bytes();
  const std::size_t size = ApplyTextMode(content.Bytes(), content.byteCount);
  std::u16string& text = content.units;
  const std::string_view start(bytes, std::min(size, Utf8Signature.size()));
  if (start == Utf8Signature) {
    text.resize(DecodeUtf8PrefixInto(bytes + Utf8Signature.size(), size - Utf8Signature.size(),
                                     text.data()));
  } else {
    WidenInPlace(bytes, size, text.data());
    text.resize(size);
  }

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
