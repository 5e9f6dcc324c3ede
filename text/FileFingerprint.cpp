/*
 * Records what the system says of a file whose bytes were just read, so that a later opening can
 * be checked against it without reading. FingerprintOf queries the path and combines the answer
 * with a hash of the bytes; LooksUnchanged queries the open file and compares. Both go through
 * FileStatus, so the two status functions must fill its fields alike on a platform for equality to
 * mean anything. The hash is stored but not compared here.
 */
#include "text/FileFingerprint.h"

#include "text/ContentHash.h"
#include "text/FileBytes.h"
#include "text/TextConversion.h"

#include <system_error>

#include <sys/stat.h>

namespace mirvo {
namespace {

// Off Windows this is the same NativePathOf form that stat receives, so the time and the other
// fields are asked of one name.
std::filesystem::path NameOf(const std::u16string& path) {
#ifdef _WIN32
  return std::filesystem::path(path);
#else
  return std::filesystem::path(NativePathOf(path));
#endif
}

// What the system says of the file at path, or of the open file, without reading it.
struct FileStatus {
  bool regular = false;
  std::uint64_t size = 0;
  std::filesystem::file_time_type modified;
  // Both status functions leave device and file at 0 on Windows, so there identity compares equal
  // and size and time decide.
  std::uint64_t device = 0;
  std::uint64_t file = 0;
};

// The time from the path: std::filesystem gives it at the finest the system keeps (the
// C run-time's stat of Windows only to the second).
bool ModifiedAt(const std::u16string& path, std::filesystem::file_time_type& modified) {
  // With an error_code a failure comes back as false instead of an exception; modified is
  // meaningful only after true.
  std::error_code error;
  modified = std::filesystem::last_write_time(NameOf(path), error);
  return !error;
}

std::optional<FileStatus> StatusOfPath(const std::u16string& path) {
  FileStatus status;
#ifdef _WIN32
  std::error_code error;
  const std::filesystem::path name = NameOf(path);
  status.regular = std::filesystem::is_regular_file(name, error);
  if (error)
    return std::nullopt;
  status.size = std::filesystem::file_size(name, error);
  if (error)
    return std::nullopt;
#else
  struct stat system {};
  if (stat(NativePathOf(path).c_str(), &system) != 0)
    return std::nullopt;
  status.regular = S_ISREG(system.st_mode);
  status.size = static_cast<std::uint64_t>(system.st_size);
  status.device = static_cast<std::uint64_t>(system.st_dev);
  status.file = static_cast<std::uint64_t>(system.st_ino);
#endif
  if (!ModifiedAt(path, status.modified))
    return std::nullopt;
  return status;
}

std::optional<FileStatus> StatusOfOpenFile(std::FILE* file, const std::u16string& path) {
  FileStatus status;
#ifdef _WIN32
  struct _stat64 system {};
  if (_fstat64(_fileno(file), &system) != 0)
    return std::nullopt;
  status.regular = (system.st_mode & _S_IFMT) == _S_IFREG;
#else
  struct stat system {};
  if (fstat(fileno(file), &system) != 0)
    return std::nullopt;
  status.regular = S_ISREG(system.st_mode);
  status.device = static_cast<std::uint64_t>(system.st_dev);
  status.file = static_cast<std::uint64_t>(system.st_ino);
#endif
  status.size = static_cast<std::uint64_t>(system.st_size);
  // The time is the path's, which names the file just opened.
  if (!ModifiedAt(path, status.modified))
    return std::nullopt;
  return status;
}

} // namespace

std::optional<FileFingerprint> FingerprintOf(const std::u16string& path, std::string_view bytes) {
  // Without this test, "-" would be looked up as a file of that name.
  if (path == StandardInputPath)
    return std::nullopt;
  const std::optional<FileStatus> status = StatusOfPath(path);
  // The status is taken after the read: if 100 bytes were read and the file has since grown to
  // 120, the sizes differ and there is no fingerprint.
  if (!status || !status->regular || status->size != bytes.size())
    return std::nullopt;
  FileFingerprint fingerprint;
  fingerprint.size = status->size;
  fingerprint.hash = HashOfContent(bytes);
  fingerprint.modified = status->modified;
  fingerprint.device = status->device;
  fingerprint.file = status->file;
  return fingerprint;
}

bool LooksUnchanged(std::FILE* file, const std::u16string& path,
                    const FileFingerprint& fingerprint) {
  const std::optional<FileStatus> status = StatusOfOpenFile(file, path);
  // Times must be equal, not merely no later, so a file replaced by an older copy counts as
  // changed.
  return status && status->regular && status->size == fingerprint.size &&
         status->modified == fingerprint.modified && status->device == fingerprint.device &&
         status->file == fingerprint.file;
}

} // namespace mirvo
