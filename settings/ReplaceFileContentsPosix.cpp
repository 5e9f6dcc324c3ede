#include "settings/ReplaceFileContents.h"

#include "text/TextConversion.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace mirvo {
namespace {

bool WriteAll(int file, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = write(file, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR)
      continue;
    if (written <= 0)
      return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

} // namespace

bool ReplaceFileContents(const std::u16string& path, std::string_view bytes) {
  const std::string target = Utf16ToUtf8(path);
  // mkstemp in the target's own directory: rename() replaces in one step on one volume.
  std::string temporary = target + ".XXXXXX";
  int file = mkstemp(temporary.data());
  if (file < 0)
    return false;
  bool written = WriteAll(file, bytes) && fsync(file) == 0;
  if (close(file) != 0)
    written = false;
  if (written && std::rename(temporary.c_str(), target.c_str()) == 0)
    return true;
  unlink(temporary.c_str());
  return false;
}

} // namespace mirvo
