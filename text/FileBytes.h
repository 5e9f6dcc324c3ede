#pragma once
// Reading a file's bytes, as every reader of the program opens files.

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace mirvo {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Opens a file for binary reading with no sharing restriction, so that a file another
// program holds open, also for writing, still opens. Null when that fails or the path names
// a folder. Paths are UTF-16; natively they are opened by their UTF-8 form.
File OpenForReading(const std::u16string& path);

// The file's bytes up to its end or the first read error; nothing when it cannot be opened.
std::optional<std::string> ReadFileBytes(const std::u16string& path);

} // namespace mirvo
