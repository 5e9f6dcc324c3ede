#include "view/LoadSystemLibrary.h"

#include <string>

namespace mirvo {

HMODULE LoadSystemLibrary(const wchar_t* name) {
  // The length with the terminating null when the buffer is too small; without it after.
  const UINT needed = GetSystemDirectoryW(nullptr, 0);
  if (needed == 0)
    return nullptr;
  std::wstring path(needed, L'\0');
  const UINT length = GetSystemDirectoryW(path.data(), needed);
  if (length == 0 || length >= needed)
    return nullptr;
  path.resize(length);
  path += L'\\';
  path += name;
  if (HMODULE library = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32))
    return library;
  // Systems without the search flags (Windows 7 before KB2533623) refuse them as an invalid
  // parameter: the full path alone.
  if (GetLastError() != ERROR_INVALID_PARAMETER)
    return nullptr;
  return LoadLibraryW(path.c_str());
}

} // namespace mirvo
