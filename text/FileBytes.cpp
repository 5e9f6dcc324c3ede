#include "text/FileBytes.h"

#include "text/OpenErrors.h"
#include "text/TextConversion.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#ifdef _WIN32
#include <fcntl.h>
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
  File file(std::fopen(NativePathOf(path).c_str(), "rb"));
  struct stat status {};
  if (file && (fstat(fileno(file.get()), &status) != 0 || S_ISDIR(status.st_mode)))
    file.reset();
  return file;
#endif
}

namespace {

#ifdef _WIN32
// True when a name between the path's separators is longer than length units.
bool HasPartLongerThan(std::u16string_view path, std::size_t length) {
  std::size_t part = 0;
  for (const char16_t c : path) {
    part = c == u'\\' || c == u'/' ? 0 : part + 1;
    if (part > length)
      return true;
  }
  return false;
}
#endif

// Why a path that did not open cannot be read; error is errno of the attempt and
// windowsError the Windows error code the C run-time kept of it (0 when it kept none).
LoadFailure FailureOf(const std::u16string& path, int error, unsigned long windowsError,
                      std::string& detail) {
  std::error_code statusError;
#ifdef _WIN32
  const std::filesystem::path name(path);
#else
  const std::filesystem::path name(NativePathOf(path));
#endif
  if (std::filesystem::status(name, statusError).type() == std::filesystem::file_type::directory)
    return LoadFailure::Folder; // Windows refuses a folder as access denied
  std::optional<OpenErrorReason> reason = windowsError != 0 ? ReasonOfWindowsError(windowsError)
                                                            : std::nullopt;
  if (!reason)
    reason = ReasonOfErrno(error);
  if (!reason) {
    detail = std::generic_category().message(error != 0 ? error : EIO);
    return LoadFailure::Unreadable;
  }
#ifdef _WIN32
  // No file system of Windows holds a name of more than 255 characters: Windows refuses one
  // as too long or invalid (ERROR_FILENAME_EXCED_RANGE, ERROR_INVALID_NAME), Wine says the
  // file is not found. Either way the name is too long.
  if (reason->failure == LoadFailure::NotFound && HasPartLongerThan(path, 255))
    reason = ReasonOfWindowsError(206); // ERROR_FILENAME_EXCED_RANGE
#endif
  detail = std::string(reason->words);
  return reason->failure;
}

std::string SystemMessage(int error) { return std::generic_category().message(error); }

} // namespace

std::string DescribeLoadFailure(LoadFailure failure, const std::string& detail) {
  switch (failure) {
  case LoadFailure::NotFound: return "File not found";
  case LoadFailure::Folder: return "Not a file but a folder";
  case LoadFailure::PermissionDenied: return "Permission denied";
  case LoadFailure::Unreadable: return "File cannot be opened for reading: " + detail;
  case LoadFailure::OpenFailed: return detail;
  case LoadFailure::ReadError: return "Read error: " + detail;
  case LoadFailure::TooLarge: return "File too large: " + detail;
  }
  return "File not found";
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

FileContent Failed(LoadFailure failure, std::string detail = {}) {
  FileContent content;
  content.failure = failure;
  content.detail = std::move(detail);
  return content;
}

FileContent TooLarge(std::size_t maxBytes) {
  constexpr std::size_t Megabyte = std::size_t{1} << 20;
  return Failed(LoadFailure::TooLarge,
                maxBytes > 0 && maxBytes % Megabyte == 0
                    ? "more than " + std::to_string(maxBytes / Megabyte) + " MB"
                    : "more than " + std::to_string(maxBytes) + " bytes");
}

std::atomic<FileReader> replacedReader{nullptr};

// One read through the seam: std::fread unless a test put another reader in its place.
BytesRead Read(std::FILE* file, char* buffer, std::size_t size) {
  if (const FileReader reader = replacedReader.load())
    return reader(file, buffer, size);
  errno = 0;
  BytesRead read;
  read.count = std::fread(buffer, 1, size, file);
  if (read.count < size && std::ferror(file))
    read.error = errno != 0 ? errno : EIO;
  return read;
}

FileContent ReadFailed(int error) { return Failed(LoadFailure::ReadError, SystemMessage(error)); }

// The rest of a file whose size was not known, or changed, after the got bytes at start.
FileContent ReadToEnd(std::FILE* file, const char* start, std::size_t got, std::size_t maxBytes) {
  std::string bytes(start, got);
  constexpr std::size_t BlockSize = 1 << 16;
  for (;;) {
    if (bytes.size() > maxBytes)
      return TooLarge(maxBytes);
    const std::size_t used = bytes.size();
    bytes.resize(used + BlockSize);
    const BytesRead read = Read(file, bytes.data() + used, BlockSize);
    bytes.resize(used + read.count);
    if (read.error != 0)
      return ReadFailed(read.error);
    if (read.count < BlockSize)
      break;
  }
  if (bytes.size() > maxBytes)
    return TooLarge(maxBytes);
  return FileContentOf(bytes);
}

FileContent ReadOpenFile(std::FILE* file, std::size_t maxBytes) {
  // Read at once into place when the size is known and stays so; otherwise gathered first.
  const std::size_t expected = SizeNow(file);
  if (expected > maxBytes)
    return TooLarge(maxBytes);
  FileContent content;
  content.units = CodeUnitBuffer(expected); // written by the read, never filled first
  content.byteCount = expected;
  const BytesRead got = Read(file, content.Bytes(), expected);
  if (got.error != 0)
    return ReadFailed(got.error);
  if (got.count < expected)
    return ReadToEnd(file, content.Bytes(), got.count, maxBytes); // it became shorter
  char probe = 0;
  const BytesRead more = Read(file, &probe, 1);
  if (more.error != 0)
    return ReadFailed(more.error);
  if (more.count == 1) { // it became longer, or it has no size
    std::string start(content.Bytes(), got.count);
    start += probe;
    return ReadToEnd(file, start.data(), start.size(), maxBytes);
  }
  return content;
}

} // namespace

FileContent FileContentOf(std::string_view bytes) {
  FileContent content;
  content.units = CodeUnitBuffer(bytes.size());
  content.byteCount = bytes.size();
  if (!bytes.empty())
    std::memcpy(content.Bytes(), bytes.data(), bytes.size());
  return content;
}

FileReader SetFileReader(FileReader reader) { return replacedReader.exchange(reader); }

BytesRead ReadFromFile(std::FILE* file, char* buffer, std::size_t size) {
  return Read(file, buffer, size);
}

FileContent ReadFileContent(const std::u16string& path, std::size_t maxBytes) {
  if (path == StandardInputPath) {
#ifdef _WIN32
    _setmode(_fileno(stdin), _O_BINARY);
#endif
    return ReadOpenFile(stdin, maxBytes);
  }
  errno = 0;
#ifdef _WIN32
  _doserrno = 0;
#endif
  File file = OpenForReading(path);
  if (!file) {
    const int error = errno;
#ifdef _WIN32
    const unsigned long windowsError = _doserrno;
#else
    const unsigned long windowsError = 0;
#endif
    std::string detail;
    const LoadFailure failure = FailureOf(path, error, windowsError, detail);
    return Failed(failure, std::move(detail));
  }
  return ReadOpenFile(file.get(), maxBytes);
}

FileBytes ReadWholeFile(const std::u16string& path) {
  FileContent content = ReadFileContent(path);
  if (content.failure)
    return {{}, content.failure};
  return {std::string(content.Bytes(), content.byteCount), std::nullopt};
}

std::optional<std::string> ReadFileBytes(const std::u16string& path) {
  FileBytes read = ReadWholeFile(path);
  if (read.failure)
    return std::nullopt;
  return std::move(read.bytes);
}

} // namespace mirvo
