/*
 * Runs a program as a separate process, finds its visible top-level windows by going through all
 * of them and keeping those of its process id, and ends it in the destructor. Each window search
 * enumerates afresh, so a result is only a snapshot. The searches and Memory rely on the process
 * information that the constructor fills in.
 */
#include "tests/support/LaunchedProgram.h"

namespace mirvo::test {

std::wstring PathFromThisProgram(const std::wstring& relativePath) {
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring path = self;
  // Without a separator find_last_of gives npos, and npos + 1 wraps to 0, leaving the folder part
  // empty.
  path = path.substr(0, path.find_last_of(L"\\/") + 1) + relativePath;
  for (wchar_t& c : path)
    if (c == L'/')
      c = L'\\';
  return path;
}

std::vector<TopWindow> WindowsOf(DWORD processId) {
  // The callback gets a single LPARAM, so the id sought and the windows found travel together.
  struct Search {
    DWORD processId;
    std::vector<TopWindow> found;
  } search = {processId, {}};
  EnumWindows(
      [](HWND window, LPARAM parameter) -> BOOL {
        auto* s = reinterpret_cast<Search*>(parameter);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == s->processId && IsWindowVisible(window)) {
          wchar_t title[1024] = {};
          GetWindowTextW(window, title, 1024);
          s->found.push_back({window, title});
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

LaunchedProgram::LaunchedProgram(const std::wstring& program, const std::wstring& arguments) {
  // CreateProcessW may write into its command line, so it gets a modifiable string.
  std::wstring commandLine = L"\"" + program + L"\" " + arguments;
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  started = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                           nullptr, &startup, &process) != FALSE;
}

LaunchedProgram::~LaunchedProgram() {
  if (!started)
    return;
  if (memory != nullptr)
    VirtualFreeEx(process.hProcess, memory, 0, MEM_RELEASE);
  // TerminateProcess returns before the process is gone, hence the wait; both need the handle, so
  // it is closed last.
  TerminateProcess(process.hProcess, 0);
  WaitForSingleObject(process.hProcess, 5000);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
}

HWND LaunchedProgram::WaitForWindow(const std::wstring& title) const {
  for (int i = 0; i < 200; ++i) {
    for (const TopWindow& window : WindowsOf(process.dwProcessId))
      if (window.title == title)
        return window.handle;
    Sleep(100);
  }
  return nullptr;
}

std::vector<std::wstring> LaunchedProgram::Titles() const {
  std::vector<std::wstring> titles;
  for (const TopWindow& window : WindowsOf(process.dwProcessId))
    titles.push_back(window.title);
  return titles;
}

void* LaunchedProgram::Memory() {
  // Later calls return the same buffer; after a failed allocation the next call tries again.
  if (memory == nullptr)
    memory = VirtualAllocEx(process.hProcess, nullptr, 4096, MEM_COMMIT, PAGE_READWRITE);
  return memory;
}

} // namespace mirvo::test
