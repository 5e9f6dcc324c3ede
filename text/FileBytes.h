#pragma once
// Reading a file's bytes, as every reader of the program opens files.

#include <cstddef>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace mirvo {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Why a file's bytes could not be read.
enum class LoadFailure {
  NotFound,   // no such file
  Folder,     // the path names a folder
  Unreadable, // it exists but cannot be opened for reading (access denied, locked)
  ReadError,  // reading stopped before the end of the file
};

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
// most one unit per byte can write the text over them from the start.
struct FileContent {
  std::u16string units;
  std::size_t byteCount = 0;
  std::optional<LoadFailure> failure;

  char* Bytes() { return reinterpret_cast<char*>(units.data()) + byteCount; }
};
FileContent ReadFileContent(const std::u16string& path);

// The file's bytes; nothing when they cannot all be read.
std::optional<std::string> ReadFileBytes(const std::u16string& path);

} // namespace mirvo
