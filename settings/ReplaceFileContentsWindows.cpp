#include "settings/ReplaceFileContents.h"

#include <windows.h>

#include <vector>

namespace mirvo {
namespace {

// The directory part of path with its trailing separator; "." for a bare file name.
std::wstring DirectoryOf(const std::wstring& path) {
  std::size_t separator = path.find_last_of(L"\\/:");
  if (separator == std::wstring::npos)
    return L".";
  return path.substr(0, separator + 1);
}

bool WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0)
      return false;
    bytes.remove_prefix(written);
  }
  return true;
}

} // namespace

bool ReplaceFileContents(const std::u16string& path, std::string_view bytes) {
  static_assert(sizeof(wchar_t) == sizeof(char16_t));
  const std::wstring target(path.begin(), path.end());

  // GetTempFileNameW creates the file under a name no other writer uses; in the target's
  // own directory, so that the final move is a rename on one volume.
  std::vector<wchar_t> temporary(MAX_PATH, L'\0');
  if (GetTempFileNameW(DirectoryOf(target).c_str(), L"mvo", 0, temporary.data()) == 0)
    return false;

  HANDLE file = CreateFileW(temporary.data(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  bool written = file != INVALID_HANDLE_VALUE && WriteAll(file, bytes) &&
                 FlushFileBuffers(file);
  if (file != INVALID_HANDLE_VALUE && !CloseHandle(file))
    written = false;
  if (written && MoveFileExW(temporary.data(), target.c_str(),
                             MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return true;
  DeleteFileW(temporary.data());
  return false;
}

} // namespace mirvo
