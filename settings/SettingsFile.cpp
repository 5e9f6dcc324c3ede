#include "settings/SettingsFile.h"

#include "compare/Utf8.h"
#include "settings/ReplaceFileContents.h"
#include "settings/SettingsFormat.h"

#include <cstdio>
#include <memory>
#include <optional>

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

// Binary reading with no sharing restriction; null when that fails or the path names a
// directory.
File OpenForReading(const std::u16string& path) {
#ifdef _WIN32
  static_assert(sizeof(wchar_t) == sizeof(char16_t));
  std::wstring wide(path.begin(), path.end());
  return File(_wfsopen(wide.c_str(), L"rb", _SH_DENYNO));
#else
  File file(std::fopen(Utf16ToUtf8(path).c_str(), "rb"));
  struct stat status {};
  if (file && (fstat(fileno(file.get()), &status) != 0 || S_ISDIR(status.st_mode)))
    file.reset();
  return file;
#endif
}

} // namespace

bool ReadSettingsFile(const std::u16string& path, Settings& settings) {
  File file = OpenForReading(path);
  if (!file)
    return false;
  std::string bytes;
  char block[4096];
  while (std::size_t got = std::fread(block, 1, sizeof block, file.get()))
    bytes.append(block, got);
  ParseSettings(std::move(bytes), settings);
  return true;
}

bool WriteSettingsFile(const std::u16string& path, const Settings& settings) {
  std::optional<std::string> text = FormatSettings(settings);
  return text && ReplaceFileContents(path, *text);
}

} // namespace mirvo
