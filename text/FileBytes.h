#pragma once
// Reading a file's bytes, as every reader of the program opens files.

#include "text/CodeUnitBuffer.h"

#include <cstddef>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace mirvo {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Why a file's bytes could not be read.
enum class LoadFailure {
  NotFound,         // no such file
  Folder,           // the path names a folder
  PermissionDenied, // it exists but this user may not read it
  Unreadable,       // it exists but cannot be opened for a reason without words of its own
  OpenFailed,       // opening failed for a reason OpenErrors.h words (a symbolic link loop,
                    // a name too long, a file another program holds): the detail says it
  ReadError,        // reading failed before the end of the file
  TooLarge,         // the file holds more than a limit of FileLimits
};

// What a file of a comparison may hold at most, so that loading refuses a file before the
// memory runs out rather than after, endless inputs included. A loaded file costs about two
// bytes of memory per byte of text and 20 bytes per line, both files at once, and the
// comparison about as much again: the limits keep both files within a few gigabytes.
struct FileLimits {
  static constexpr std::size_t MaxBytes = std::size_t{512} << 20; // 512 MB
  static constexpr std::size_t MaxLines = std::size_t{1} << 25;   // 33 554 432 lines
  std::size_t bytes = MaxBytes;
  std::size_t lines = MaxLines;
};

// The few words that say why a file could not be read, as the window and the console show
// them: "File not found", "Not a file but a folder", "Permission denied", the detail alone
// for OpenFailed, or the failure followed by detail (the system's message, or the limit
// passed).
std::string DescribeLoadFailure(LoadFailure failure, const std::string& detail);

// The path that stands for the standard input where a file is read.
inline constexpr std::u16string_view StandardInputPath = u"-";

// Opens a file for binary reading with no sharing restriction, so that a file another
// program holds open, also for writing, still opens. Null when that fails or the path names
// a folder. Paths are UTF-16; natively they are opened by their UTF-8 form.
File OpenForReading(const std::u16string& path);

// The bytes of a whole file, or why there are none.
struct FileBytes {
  std::string bytes;
  std::optional<LoadFailure> failure;
};
FileBytes ReadWholeFile(const std::u16string& path);

// A whole file read for decoding in place: units has one code unit per byte of the file and
// its last byteCount bytes are the file's bytes (Bytes()), so that a decoding that gives at
// most one unit per byte can write the text over them from the start. Its first units are
// unset until the decoding writes them.
struct FileContent {
  CodeUnitBuffer units;
  std::size_t byteCount = 0;
  std::optional<LoadFailure> failure;
  std::string detail; // with a failure: the system's message, or the limit passed

  char* Bytes() { return reinterpret_cast<char*>(units.data()) + byteCount; }
};
// The content of a file of these bytes, as ReadFileContent holds a file's.
FileContent FileContentOf(std::string_view bytes);

// Reads the whole file, or the standard input for StandardInputPath, to its end (pipes and
// devices too). A read error is a failure, never a shorter file; more than maxBytes bytes is
// TooLarge, found before more than that is held.
FileContent ReadFileContent(const std::u16string& path,
                            std::size_t maxBytes = FileLimits::MaxBytes);

// What one read of an open file gave: the bytes it read, and errno when it failed (0 when
// all came, or fewer because the file ended).
struct BytesRead {
  std::size_t count = 0;
  int error = 0;
};
// Every read of a file's bytes once it is open goes through one call, std::fread unless a
// reader is put in its place, so that a test can make reading fail part of the way.
// SetFileReader puts reader in place for every thread and returns the one before; nullptr
// puts std::fread back.
using FileReader = BytesRead (*)(std::FILE* file, char* buffer, std::size_t size);
FileReader SetFileReader(FileReader reader);
// One read of size bytes of an open file into buffer, through that call.
BytesRead ReadFromFile(std::FILE* file, char* buffer, std::size_t size);

// The file's bytes; nothing when they cannot all be read.
std::optional<std::string> ReadFileBytes(const std::u16string& path);

} // namespace mirvo
