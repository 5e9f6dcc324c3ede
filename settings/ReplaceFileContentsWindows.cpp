#include "settings/ReplaceFileContents.h"

#include <windows.h>

#include <algorithm>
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

// The system's text for a GetLastError code, without its final line end; the code itself
// when the system has no text for it.
std::u16string SystemMessage(DWORD error) {
  wchar_t* buffer = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::u16string text(buffer, buffer + length);
  if (buffer != nullptr)
    LocalFree(buffer);
  while (!text.empty() && (text.back() == u'\n' || text.back() == u'\r' || text.back() == u' '))
    text.pop_back();
  if (text.empty()) {
    const std::string code = "Windows error " + std::to_string(error) + ".";
    text.assign(code.begin(), code.end());
  }
  return text;
}

// ERROR_SUCCESS when every byte was written, else the code of the write that failed.
DWORD WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), chunk, &written, nullptr))
      return GetLastError();
    if (written == 0)
      return ERROR_WRITE_FAULT;
    bytes.remove_prefix(written);
  }
  return ERROR_SUCCESS;
}

} // namespace

WriteResult ReplaceFileContents(const std::u16string& path, std::string_view bytes) {
  static_assert(sizeof(wchar_t) == sizeof(char16_t));
  const std::wstring target(path.begin(), path.end());

  // GetTempFileNameW creates the file under a name no other writer uses; in the target's
  // own directory, so that the final move is a rename on one volume.
  std::vector<wchar_t> temporary(MAX_PATH, L'\0');
  if (GetTempFileNameW(DirectoryOf(target).c_str(), L"mvo", 0, temporary.data()) == 0)
    return WriteResult::Failed(SystemMessage(GetLastError()));

  DWORD error = ERROR_SUCCESS;
  HANDLE file = CreateFileW(temporary.data(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    error = GetLastError();
  } else {
    error = WriteAll(file, bytes);
    if (error == ERROR_SUCCESS && !FlushFileBuffers(file))
      error = GetLastError();
    if (!CloseHandle(file) && error == ERROR_SUCCESS)
      error = GetLastError();
  }
  if (error == ERROR_SUCCESS && MoveFileExW(temporary.data(), target.c_str(),
                                            MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return WriteResult::Written();
  if (error == ERROR_SUCCESS)
    error = GetLastError();
  DeleteFileW(temporary.data());
  return WriteResult::Failed(SystemMessage(error));
}

} // namespace mirvo
