#include "settings/FileSystem.h"

#include <windows.h>

#include <algorithm>
#include <vector>

namespace mirvo {
namespace {

static_assert(sizeof(wchar_t) == sizeof(char16_t));

std::wstring Wide(const std::u16string& path) { return std::wstring(path.begin(), path.end()); }
std::u16string FromWide(const std::wstring& path) {
  return std::u16string(path.begin(), path.end());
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

FileError ErrorOf(DWORD error) {
  FileError failure;
  failure.kind = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND
                     ? FileError::Kind::NotFound
                     : FileError::Kind::Other;
  failure.reason = SystemMessage(error);
  return failure;
}

// A handle closed with the object.
class Handle {
public:
  explicit Handle(HANDLE opened) : handle(opened) {}
  ~Handle() {
    if (handle != INVALID_HANDLE_VALUE)
      CloseHandle(handle);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE Get() const { return handle; }
  // Closes it; the error of CloseHandle, or ERROR_SUCCESS.
  DWORD Release() {
    const HANDLE closing = handle;
    handle = INVALID_HANDLE_VALUE;
    return CloseHandle(closing) ? ERROR_SUCCESS : GetLastError();
  }

private:
  HANDLE handle;
};

class WindowsInputFile final : public InputFile {
public:
  explicit WindowsInputFile(HANDLE opened) : file(opened) {}
  Piece Read(char* buffer, std::size_t size) override {
    DWORD got = 0;
    const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    if (!ReadFile(file.Get(), buffer, wanted, &got, nullptr))
      return {0, ErrorOf(GetLastError())};
    return {got, std::nullopt};
  }

private:
  Handle file;
};

class WindowsOutputFile final : public OutputFile {
public:
  explicit WindowsOutputFile(HANDLE opened) : file(opened) {}
  std::optional<FileError> Write(std::string_view bytes) override {
    while (!bytes.empty()) {
      const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
      DWORD written = 0;
      if (!WriteFile(file.Get(), bytes.data(), chunk, &written, nullptr))
        return ErrorOf(GetLastError());
      if (written == 0)
        return ErrorOf(ERROR_WRITE_FAULT);
      bytes.remove_prefix(written);
    }
    return std::nullopt;
  }
  std::optional<FileError> Close() override {
    const DWORD flushed = FlushFileBuffers(file.Get()) ? ERROR_SUCCESS : GetLastError();
    const DWORD closed = file.Release();
    if (flushed != ERROR_SUCCESS || closed != ERROR_SUCCESS)
      return ErrorOf(flushed != ERROR_SUCCESS ? flushed : closed);
    return std::nullopt;
  }

private:
  Handle file;
};

// The folder part of path with its trailing separator; "." for a bare file name.
std::wstring FolderOf(const std::wstring& path) {
  const std::size_t separator = path.find_last_of(L"\\/:");
  if (separator == std::wstring::npos)
    return L".";
  return path.substr(0, separator + 1);
}

// A path of GetFinalPathNameByHandleW in the form paths are given in: "\\?\C:\..." as
// "C:\...", "\\?\UNC\server\..." as "\\server\...".
std::wstring WithoutLongPathPrefix(std::wstring path) {
  if (path.rfind(L"\\\\?\\UNC\\", 0) == 0)
    return L"\\" + path.substr(7);
  if (path.rfind(L"\\\\?\\", 0) == 0 && path.size() >= 6 && path[5] == L':')
    return path.substr(4);
  return path;
}

constexpr DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

class WindowsFileSystem final : public FileSystem {
public:
  Opened OpenForReading(const std::u16string& path) override {
    const std::wstring name = Wide(path);
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
      return {nullptr, FileError{FileError::Kind::Folder, SystemMessage(ERROR_ACCESS_DENIED)}};
    const HANDLE file = CreateFileW(name.c_str(), GENERIC_READ, ShareAll, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
      return {nullptr, ErrorOf(GetLastError())};
    return {std::make_unique<WindowsInputFile>(file), std::nullopt};
  }

  // The file's own name, as the system gives it for a handle opened through the links:
  // opened without access rights, which no other program's sharing refuses. A name that
  // opens nothing is a file still to be made, unless it is itself a link (to nothing).
  Resolved FollowLinks(const std::u16string& path) override {
    const std::wstring name = Wide(path);
    Handle file(CreateFileW(name.c_str(), 0, ShareAll, nullptr, OPEN_EXISTING,
                            FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (file.Get() == INVALID_HANDLE_VALUE) {
      const DWORD error = GetLastError();
      const DWORD attributes = GetFileAttributesW(name.c_str());
      if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return {path, ErrorOf(error)};
      return {path, std::nullopt};
    }
    std::vector<wchar_t> finalName(MAX_PATH);
    for (int attempt = 0; attempt < 2; ++attempt) {
      const DWORD length = GetFinalPathNameByHandleW(file.Get(), finalName.data(),
                                                     static_cast<DWORD>(finalName.size()),
                                                     FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
      if (length == 0)
        return {path, std::nullopt}; // no name to give: the path as it is
      if (length < finalName.size())
        return {FromWide(WithoutLongPathPrefix(std::wstring(finalName.data(), length))),
                std::nullopt};
      finalName.resize(length + 1);
    }
    return {path, std::nullopt};
  }

  bool IsReadOnlyFile(const std::u16string& path) override {
    const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
           (attributes & FILE_ATTRIBUTE_READONLY) != 0;
  }

  // GetTempFileNameW creates the file under a name no other writer uses, in the target's
  // own folder, so that the final move is a rename on one volume.
  Created CreateTemporaryBeside(const std::u16string& target) override {
    std::vector<wchar_t> temporary(MAX_PATH, L'\0');
    if (GetTempFileNameW(FolderOf(Wide(target)).c_str(), L"mvo", 0, temporary.data()) == 0)
      return {nullptr, {}, ErrorOf(GetLastError())};
    const HANDLE file = CreateFileW(temporary.data(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
      const DWORD error = GetLastError();
      DeleteFileW(temporary.data());
      return {nullptr, {}, ErrorOf(error)};
    }
    return {std::make_unique<WindowsOutputFile>(file), FromWide(temporary.data()), std::nullopt};
  }

  std::optional<FileError> Replace(const std::u16string& from,
                                   const std::u16string& target) override {
    if (!MoveFileExW(Wide(from).c_str(), Wide(target).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      return ErrorOf(GetLastError());
    return std::nullopt;
  }

  void Remove(const std::u16string& path) override { DeleteFileW(Wide(path).c_str()); }
};

} // namespace

FileSystem& SystemFileSystem() {
  static WindowsFileSystem system;
  return system;
}

} // namespace mirvo
