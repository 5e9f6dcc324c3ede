/*
 * Reads, resolves and replaces files through POSIX calls, converting each UTF-16 path to its
 * native form on entry and reporting failures as an errno turned into a FileError. Open files own
 * their descriptor, so dropping the object closes it on any path out. Replacing a file takes
 * several calls in order: the temporary file made beside the target is written, closed so that its
 * bytes reach the disk, and only then renamed over the target. The rename would replace a symbolic
 * link itself, so the target has to go through FollowLinks first.
 */
#include "settings/FileSystem.h"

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

// ENOTDIR counts as NotFound because a part of the path is no folder: "a/b" where "a" is a plain
// file.
FileError ErrorOf(int error) {
  FileError failure;
  failure.kind = error == ENOENT || error == ENOTDIR ? FileError::Kind::NotFound
                 : error == EISDIR                   ? FileError::Kind::Folder
                                                     : FileError::Kind::Other;
  failure.reason = DecodeUtf8Replacing(std::generic_category().message(error));
  return failure;
}

// A descriptor closed with the object.
class Descriptor {
public:
  explicit Descriptor(int opened) : file(opened) {}
  ~Descriptor() {
    if (file >= 0)
      close(file);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return file; }
  // Closes it; the errno of close, or 0.
  int Release() {
    const int closing = file;
    // Cleared before the close, so that the destructor does not close the same number again, which
    // may by then belong to another file.
    file = -1;
    return close(closing) == 0 ? 0 : errno;
  }

private:
  int file;
};

class PosixInputFile final : public InputFile {
public:
  explicit PosixInputFile(int opened) : file(opened) {}
  Piece Read(char* buffer, std::size_t size) override {
    for (;;) {
      const ssize_t got = read(file.Get(), buffer, size);
      if (got >= 0)
        return {static_cast<std::size_t>(got), std::nullopt};
      // A read interrupted by a signal before it got any bytes is simply repeated.
      if (errno != EINTR)
        return {0, ErrorOf(errno)};
    }
  }

private:
  Descriptor file;
};

class PosixOutputFile final : public OutputFile {
public:
  explicit PosixOutputFile(int opened) : file(opened) {}
  std::optional<FileError> Write(std::string_view bytes) override {
    while (!bytes.empty()) {
      const ssize_t written = write(file.Get(), bytes.data(), bytes.size());
      if (written < 0 && errno == EINTR)
        continue;
      if (written < 0)
        return ErrorOf(errno);
      // Without this, a write that takes nothing and reports no error would repeat forever.
      if (written == 0)
        return ErrorOf(EIO);
      // A write may take only part: of 10 bytes with 4 taken, the next round offers the other 6.
      bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return std::nullopt;
  }
  std::optional<FileError> Close() override {
    // The descriptor is closed even when the sync fails, and the sync's error, being the earlier
    // one, is the one reported.
    const int synced = fsync(file.Get()) == 0 ? 0 : errno;
    const int closed = file.Release();
    if (synced != 0 || closed != 0)
      return ErrorOf(synced != 0 ? synced : closed);
    return std::nullopt;
  }

private:
  Descriptor file;
};

// Keeps the slash, so a name can be appended directly: "/etc/x" gives "/etc/", and a bare "x"
// gives "", which leaves the result relative.
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

class PosixFileSystem final : public FileSystem {
public:
  Opened OpenForReading(const std::u16string& path) override {
    const int file = open(NativePathOf(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
      return {nullptr, ErrorOf(errno)};
    // Owns the descriptor before the checks below, whose early returns then close it.
    auto opened = std::make_unique<PosixInputFile>(file);
    struct stat status {};
    if (fstat(file, &status) != 0)
      return {nullptr, ErrorOf(errno)};
    // open() accepts a folder for reading; without this test the failure would come only at the
    // first read.
    if (S_ISDIR(status.st_mode))
      return {nullptr, ErrorOf(EISDIR)};
    return {std::move(opened), std::nullopt};
  }

  Resolved FollowLinks(const std::u16string& path) override {
    std::string name = NativePathOf(path);
    // As many links as the system itself follows before it gives up with ELOOP.
    for (int links = 0; links < 40; ++links) {
      struct stat status {};
      if (lstat(name.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
        return {PathFromNative(name), std::nullopt};
      // Some file systems give a link's size as 0, hence the spare room. readlink adds no
      // terminator; its result sets the length.
      std::string target(static_cast<std::size_t>(status.st_size) + 256, '\0');
      const ssize_t length = readlink(name.c_str(), target.data(), target.size());
      if (length < 0)
        return {path, ErrorOf(errno)};
      target.resize(static_cast<std::size_t>(length));
      // A relative target counts from the link's own folder: "/u/s" pointing to "../d/s" becomes
      // "/u/../d/s".
      name = !target.empty() && target[0] == '/' ? target : FolderOf(name) + target;
    }
    return {path, ErrorOf(ELOOP)};
  }

  bool IsReadOnlyFile(const std::u16string& path) override {
    const std::string name = NativePathOf(path);
    struct stat status {};
    if (stat(name.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
      return false;
    // No write permission for anyone, which also the superuser respects here, or none for
    // this user, or a read-only file system.
    if ((status.st_mode & 0222) == 0)
      return true;
    return access(name.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS);
  }

  // A file no other writer has, with O_EXCL (so never an existing file or a link placed
  // there), named as target with a suffix of this process's id and a counter. For a new
  // target open() applies the umask to 0666; an existing one's permission bits are given
  // to the file before anything is written to it (fchmod ignores the umask).
  Created CreateTemporaryBeside(const std::u16string& target) override {
    static std::atomic<unsigned> counter{0};
    const std::string targetName = NativePathOf(target);
    struct stat existing {};
    const bool keepMode = stat(targetName.c_str(), &existing) == 0 && S_ISREG(existing.st_mode);
    for (int attempt = 0; attempt < 100; ++attempt) {
      const std::string name =
          targetName + '.' + std::to_string(getpid()) + '-' + std::to_string(counter++) + ".tmp";
      // With a mode to copy, the file starts as 0600, so no other user can open it before fchmod
      // sets the final permissions.
      const int file =
          open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, keepMode ? 0600 : 0666);
      if (file < 0 && errno == EEXIST)
        continue;
      if (file < 0)
        return {nullptr, {}, ErrorOf(errno)};
      auto created = std::make_unique<PosixOutputFile>(file);
      if (keepMode && fchmod(file, existing.st_mode & 0777) != 0) {
        // Kept now, since closing and unlinking may change errno.
        const int error = errno;
        created.reset();
        unlink(name.c_str());
        return {nullptr, {}, ErrorOf(error)};
      }
      return {std::move(created), PathFromNative(name), std::nullopt};
    }
    return {nullptr, {}, ErrorOf(EEXIST)};
  }

  std::optional<FileError> Replace(const std::u16string& from,
                                   const std::u16string& target) override {
    if (std::rename(NativePathOf(from).c_str(), NativePathOf(target).c_str()) != 0)
      return ErrorOf(errno);
    return std::nullopt;
  }

  void Remove(const std::u16string& path) override { unlink(NativePathOf(path).c_str()); }
};

} // namespace

FileSystem& SystemFileSystem() {
  static PosixFileSystem system;
  return system;
}

} // namespace mirvo
