/*
 * Compares names, and on POSIX file identities, so a path is classified without being opened.
 */
#include "text/StandardInput.h"

#include "text/FileBytes.h"
#include "text/TextConversion.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace mirvo {

bool NamesStandardInput(const std::u16string& path) {
  if (path == StandardInputPath)
    return true;
#ifdef _WIN32
  return false;
#else
  struct stat input {};
  struct stat named {};
  // fstat also fails when descriptor 0 is closed; no other path then counts.
  if (fstat(STDIN_FILENO, &input) != 0 || S_ISREG(input.st_mode))
    return false;
  return stat(NativePathOf(path).c_str(), &named) == 0 && named.st_dev == input.st_dev &&
         named.st_ino == input.st_ino;
#endif
}

} // namespace mirvo
