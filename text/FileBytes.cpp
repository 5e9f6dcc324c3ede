#include "text/FileBytes.h"

#include "text/TextConversion.h"

#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#ifdef _WIN32
#include <io.h>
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

namespace {

// The size of an open file as it is now; 0 when it has none (a pipe, a device).
std::size_t SizeNow(std::FILE* file) {
#ifdef _WIN32
  const long long size = _filelengthi64(_fileno(file));
#else
  struct stat status {};
  const long long size =
      fstat(fileno(file), &status) == 0 && S_ISREG(status.st_mode) ? status.st_size : 0;
#endif
  return size > 0 ? static_cast<std::size_t>(size) : 0;
}

} // namespace

FileContent ReadFileContent(const std::u16string& path) {
  File file = OpenForReading(path);
  if (!file)
    return {{}, 0, FailureOf(path)};
  // Read at once into place when the size is known and stays so; otherwise gathered first.
  FileContent content;
  const std::size_t expected = SizeNow(file.get());
  content.units.resize(expected);
  content.byteCount = expected;
  const std::size_t got = std::fread(content.Bytes(), 1, expected, file.get());
  char probe = 0;
  if (got == expected && std::fread(&probe, 1, 1, file.get()) == 0) {
    if (std::ferror(file.get()))
      return {{}, 0, LoadFailure::ReadError};
    return content;
  }
  if (std::ferror(file.get()))
    return {{}, 0, LoadFailure::ReadError};
  // Shorter or longer than it said: whatever it holds now, read to its end.
  std::string bytes(content.Bytes(), got);
  if (got == expected)
    bytes += probe;
  if (got == expected) {
    constexpr std::size_t BlockSize = 1 << 16;
    std::size_t read = 0;
    do {
      const std::size_t used = bytes.size();
      bytes.resize(used + BlockSize);
      read = std::fread(bytes.data() + used, 1, BlockSize, file.get());
      bytes.resize(used + read);
    } while (read == BlockSize);
    if (std::ferror(file.get()))
      return {{}, 0, LoadFailure::ReadError};
  }
  content.units.assign(bytes.size(), u'\0');
  content.byteCount = bytes.size();
  std::memcpy(content.Bytes(), bytes.data(), bytes.size());
  return content;
}

std::optional<std::string> ReadFileBytes(const std::u16string& path) {
  FileBytes read = ReadWholeFile(path);
  if (read.failure)
    return std::nullopt;
  return std::move(read.bytes);
}

} // namespace mirvo
