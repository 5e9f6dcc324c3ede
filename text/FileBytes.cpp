#include "text/FileBytes.h"

#include "text/TextConversion.h"

#include <filesystem>
#include <system_error>
#include <utility>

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

namespace {

// Why a path that did not open cannot be read.
LoadFailure FailureOf(const std::u16string& path) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  switch (status.type()) {
  case std::filesystem::file_type::directory: return LoadFailure::Folder;
  case std::filesystem::file_type::not_found:
  case std::filesystem::file_type::none: return LoadFailure::NotFound; // status itself failed
  default: return LoadFailure::Unreadable;                              // there, but not ours
  }
}

} // namespace

FileBytes ReadWholeFile(const std::u16string& path) {
  File file = OpenForReading(path);
  if (!file)
    return {{}, FailureOf(path)};
  constexpr std::size_t BlockSize = 1 << 16;
  FileBytes read;
  std::size_t got = 0;
  do {
    std::size_t used = read.bytes.size();
    read.bytes.resize(used + BlockSize);
    got = std::fread(read.bytes.data() + used, 1, BlockSize, file.get());
    read.bytes.resize(used + got);
  } while (got == BlockSize);
  // A short block is the end of the file or a failure; only the error flag tells them apart.
  if (std::ferror(file.get()))
    return {{}, LoadFailure::ReadError};
  return read;
}

std::optional<std::string> ReadFileBytes(const std::u16string& path) {
  FileBytes read = ReadWholeFile(path);
  if (read.failure)
    return std::nullopt;
  return std::move(read.bytes);
}

} // namespace mirvo
