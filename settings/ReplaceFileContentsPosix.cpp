#include "settings/ReplaceFileContents.h"

#include "text/TextConversion.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace mirvo {
namespace {

WriteResult FailedWith(int error) {
  return WriteResult::Failed(DecodeUtf8Replacing(std::generic_category().message(error)));
}

// 0 when every byte was written, else the errno of the write that failed.
int WriteAll(int file, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = write(file, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR)
      continue;
    if (written < 0)
      return errno;
    if (written == 0)
      return EIO;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

// Creates a file no other writer has, next to target, with O_EXCL (so never an existing
// file or a link placed there). Its name is target with a suffix of this process's id and
// a counter. The descriptor, or -1 with errno set.
int CreateTemporary(const std::string& target, mode_t mode, std::string& name) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = target + '.' + std::to_string(getpid()) + '-' + std::to_string(counter++) + ".tmp";
    int file = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (file >= 0 || errno != EEXIST)
      return file;
  }
  errno = EEXIST;
  return -1;
}

} // namespace

WriteResult ReplaceFileContents(const std::u16string& path, std::string_view bytes) {
  const std::string target = Utf16ToUtf8(path);

  // The permission bits the file keeps. For a new file open() applies the umask to 0666;
  // for an existing one the temporary file starts private and takes the file's bits before
  // anything is written to it (fchmod ignores the umask).
  struct stat existing = {};
  const bool keepMode = stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode);

  // In the target's own directory: rename() replaces in one step on one volume.
  std::string temporary;
  int file = CreateTemporary(target, keepMode ? 0600 : 0666, temporary);
  if (file < 0)
    return FailedWith(errno);

  int error = 0;
  if (keepMode && fchmod(file, existing.st_mode & 0777) != 0)
    error = errno;
  if (error == 0)
    error = WriteAll(file, bytes);
  if (error == 0 && fsync(file) != 0)
    error = errno;
  if (close(file) != 0 && error == 0)
    error = errno;
  if (error == 0 && std::rename(temporary.c_str(), target.c_str()) == 0)
    return WriteResult::Written();
  if (error == 0)
    error = errno;
  unlink(temporary.c_str());
  return FailedWith(error);
}

} // namespace mirvo
