#pragma once
// mirvo.exe started by a window benchmark on two files, and the windows of its process: one
// launch for every benchmark that drives the real program from a second process.

#include "resources/ResourceIds.h"

#include <windows.h>

#include <cwchar>
#include <filesystem>
#include <string>

namespace mirvo::bench {

// How long a closed mirvo.exe may take to end before it is ended.
inline constexpr DWORD closeTimeout = 10000; // ms

// The first top-level window of the process whose class is className, a visible one only
// when visibleOnly.
inline HWND FindProcessWindow(DWORD processId, const wchar_t* className, bool visibleOnly) {
  struct Search {
    DWORD processId;
    const wchar_t* className;
    bool visibleOnly;
    HWND found;
  } search = {processId, className, visibleOnly, nullptr};
  EnumWindows(
      [](HWND window, LPARAM parameter) -> BOOL {
        auto* wanted = reinterpret_cast<Search*>(parameter);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        wchar_t name[64] = {};
        if (owner != wanted->processId || (wanted->visibleOnly && !IsWindowVisible(window)) ||
            GetClassNameW(window, name, 64) == 0 || std::wcscmp(name, wanted->className) != 0)
          return TRUE;
        wanted->found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The result view that main shows (a comparison fills a hidden control of the same id
// before it takes the shown one's place); null when none.
inline HWND VisibleResultView(HWND main) {
  for (HWND child = GetWindow(main, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT))
    if (GetDlgCtrlID(child) == IDC_RESULT_VIEW && IsWindowVisible(child))
      return child;
  return nullptr;
}

// The main window class of mirvo.exe.
inline constexpr const wchar_t* mainWindowClass = L"class MainWindow";

// mirvo.exe started on oldPath and newPath. When it goes, the process is asked to close (its
// main window, once found, gets WM_CLOSE) and ended if it has not within closeTimeout, or at
// once when hung.
class MirvoLaunch {
public:
  MirvoLaunch(const std::filesystem::path& program, const std::filesystem::path& oldPath,
              const std::filesystem::path& newPath) {
    auto quoted = [](const std::filesystem::path& path) { return L"\"" + path.wstring() + L"\""; };
    std::wstring commandLine = quoted(program) + L" " + quoted(oldPath) + L" " + quoted(newPath);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    started = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                             nullptr, nullptr, &startup, &process) != 0;
  }
  ~MirvoLaunch() {
    if (!started)
      return;
    if (main != nullptr && !hung)
      PostMessageW(main, WM_CLOSE, 0, 0);
    if (hung || main == nullptr ||
        WaitForSingleObject(process.hProcess, closeTimeout) != WAIT_OBJECT_0) {
      TerminateProcess(process.hProcess, 1);
      WaitForSingleObject(process.hProcess, closeTimeout);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  MirvoLaunch(const MirvoLaunch&) = delete;
  MirvoLaunch& operator=(const MirvoLaunch&) = delete;

  bool Started() const { return started; }
  bool Ended() const { return WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0; }
  DWORD Id() const { return process.dwProcessId; }
  // Looks for the main window until found; the window, or null.
  HWND FindMain() {
    if (main == nullptr)
      main = FindProcessWindow(process.dwProcessId, mainWindowClass, false);
    return main;
  }

  HWND main = nullptr; // the main window, once found
  bool hung = false;   // a step overran: the process is ended, not asked to close

private:
  PROCESS_INFORMATION process = {};
  bool started = false;
};

} // namespace mirvo::bench
