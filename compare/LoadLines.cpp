/*
 * Turns a file into lines with ids: the bytes are read whole, passed through ApplyTextMode,
 * decoded as UTF-8 after a signature and as Latin-1 otherwise, then cut at line feeds. LoadLines
 * appends to the caller's table, and one idMap passed for both files makes their ids comparable.
 * The ids point into that map, so it must outlive them. A path that cannot be opened makes
 * LoadLines throw, while HasUtf8Bom returns false.
 */
#include "compare/LoadLines.h"

#include "compare/TextMode.h"
#include "compare/Utf8.h"

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string_view>

#ifdef _WIN32
#include <share.h>
#else
#include <sys/stat.h>
#endif

namespace mirvo {
namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Opens a file for binary reading with no sharing restriction; null when that fails or the
// path names something other than a file.
File OpenForReading(const std::u16string& path) {
#ifdef _WIN32
  static_assert(sizeof(wchar_t) == sizeof(char16_t));
  std::wstring wide(path.begin(), path.end());
  return File(_wfsopen(wide.c_str(), L"rb", _SH_DENYNO));
#else
  File file(std::fopen(Utf16ToUtf8(path).c_str(), "rb"));
  // On POSIX systems fopen can open a directory for reading, so the open descriptor is checked as
  // well.
  struct stat status {};
  if (file && (fstat(fileno(file.get()), &status) != 0 || S_ISDIR(status.st_mode)))
    file.reset();
  return file;
#endif
}

// Reads everything up to the end or the first read error.
std::string ReadAll(std::FILE* file) {
  constexpr std::size_t BlockSize = 1 << 16;
  std::string bytes;
  std::size_t got = 0;
  // A short block ends the loop: 70000 bytes come as 65536 and then 4464. A size that is an exact
  // multiple of the block takes one more read, of 0 bytes.
  do {
    std::size_t used = bytes.size();
    bytes.resize(used + BlockSize);
    got = std::fread(bytes.data() + used, 1, BlockSize, file);
    bytes.resize(used + got);
  } while (got == BlockSize);
  return bytes;
}

constexpr std::string_view Utf8Signature = "\xEF\xBB\xBF";

// One character per byte: ISO 8859-1.
std::u16string DecodeLatin1(std::string_view bytes) {
  std::u16string text(bytes.size(), u'\0');
  // Without the cast a signed char 0xE9 would widen to 0xFFE9 instead of 0x00E9.
  for (std::size_t i = 0; i < bytes.size(); ++i)
    text[i] = static_cast<unsigned char>(bytes[i]);
  return text;
}

} // namespace

bool HasUtf8Bom(const std::u16string& path) {
  File file = OpenForReading(path);
  if (!file)
    return false;
  char first[3];
  return std::fread(first, 1, 3, file.get()) == 3 && std::string_view(first, 3) == Utf8Signature;
}

void LoadLines(const std::u16string& path, LineTable& lines, LineIdMap& idMap) {
  File file = OpenForReading(path);
  if (!file)
    throw std::runtime_error("File not found");
  std::string bytes = ReadAll(file.get());
  file.reset();

  std::string_view content = ApplyTextMode(bytes);
  std::u16string text;
  if (content.starts_with(Utf8Signature))
    text = DecodeUtf8Prefix(content.substr(Utf8Signature.size()));
  else
    text = DecodeLatin1(content);

  std::u16string_view rest = text;
  while (!rest.empty()) {
    std::size_t end = rest.find(u'\n');
    std::u16string_view lineText = rest.substr(0, end);
    Line& line = lines.emplace_back();
    line.text.assign(lineText);
    line.id = idMap.Insert(lineText);
    // Without a line feed the rest is the last line. "a\nb" gives two lines, "a\n" only one, and
    // an empty file none.
    rest.remove_prefix(end == std::u16string_view::npos ? rest.size() : end + 1);
  }
}

} // namespace mirvo
