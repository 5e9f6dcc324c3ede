#pragma once
// Text helpers of the process entry: the executable's folder and the quotes of a path.

#include <string>

namespace mirvo {

// The drive and directory of a path, with the trailing separator ("C:" and "\tools\").
std::wstring ExecutableDirectory(const std::wstring& path);

// Replaces every occurrence of pattern in target, in place; the search goes on after each
// replacement, so a replacement is never searched again.
void ReplaceAll(std::wstring& target, const std::wstring& pattern, const std::wstring& replacement);

} // namespace mirvo
