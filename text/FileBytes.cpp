#include "text/FileBytes.h"

#include "text/Utf8.h"

#ifdef _WIN32
#include <share.h>
#else
#include <sys/stat.h>
#endif

namespace mirvo {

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

std::optional<std::string> ReadFileBytes(const std::u16string& path) {
  File file = OpenForReading(path);
  if (!file)
    return std::nullopt;
  constexpr std::size_t BlockSize = 1 << 16;
  std::string bytes;
  std::size_t got = 0;
  do {
    std::size_t used = bytes.size();
    bytes.resize(used + BlockSize);
    got = std::fread(bytes.data() + used, 1, BlockSize, file.get());
    bytes.resize(used + got);
  } while (got == BlockSize);
  return bytes;
}

} // namespace mirvo
