#pragma once
// Replacing a file's contents in one step.

#include "settings/FileSystem.h"
#include "settings/WriteResult.h"

#include <string>
#include <string_view>

namespace mirvo {

// Writes bytes to a new temporary file in the target's folder and then puts it in the
// target's place in one step, so that readers see either the old file or the complete new
// one, never a partial write. When any step fails the old file is as it was, the temporary
// file is removed and the result gives the operating system's reason for that step.
//
// The target is the file path names: a symbolic link keeps its place and the file it leads
// to is replaced, in that file's folder. On POSIX systems the file keeps its permission
// bits; a new file gets those that open() gives with mode 0666 under the process's umask.
WriteResult ReplaceFileContents(const std::u16string& path, std::string_view bytes,
                                FileSystem& files = SystemFileSystem());

} // namespace mirvo
