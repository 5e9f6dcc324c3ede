#pragma once
// One whole comparison of two files into the merged listing, without a window.

#include "listing/ChangeKind.h"
#include "listing/ListingSink.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace mirvo {

// A file of the comparison could not be opened for reading. what() is "File not found", the
// text the window shows; path names the file, for the console program's message.
class FileNotFoundError : public std::runtime_error {
public:
  explicit FileNotFoundError(std::u16string filePath)
      : std::runtime_error("File not found"), path(std::move(filePath)) {}
  std::u16string path;
};

// Loads the new file and then the old file against one line-id map, clears the sink once
// both have loaded, writes the merged listing through AppendRun and returns one ChangeKind
// per listing line. A file that cannot be opened throws FileNotFoundError before the sink is
// touched, so the previous listing stays.
ChangeKindList CompareListing(const std::u16string& oldPath, const std::u16string& newPath,
                              ListingSink& sink);

} // namespace mirvo
