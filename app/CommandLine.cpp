#include "app/CommandLine.h"

namespace mirvo {

std::wstring ExecutableDirectory(const std::wstring& path) {
  // What splitting into drive, directory, name and extension keeps of the first two,
  // without the fixed component sizes: everything up to the last separator or drive colon.
  const std::size_t end = path.find_last_of(L"\\/:");
  return end == std::wstring::npos ? std::wstring() : path.substr(0, end + 1);
}

void ReplaceAll(std::wstring& target, const std::wstring& pattern,
                const std::wstring& replacement) {
  if (pattern.empty())
    return;
  std::size_t position = 0;
  while ((position = target.find(pattern, position)) != std::wstring::npos) {
    target.replace(position, pattern.size(), replacement);
    position += replacement.size();
  }
}

} // namespace mirvo
