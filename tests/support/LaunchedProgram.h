#pragma once
// A program of this build started as its own process and watched from outside: its visible
// top-level windows found by their titles, and a buffer in its memory for messages that pass
// pointers.

#include <windows.h>

#include <string>
#include <vector>

namespace mirvo::test {

// The file at relativePath from this test program's folder, with the backslashes
// CreateProcessW wants.
std::wstring PathFromThisProgram(const std::wstring& relativePath);

struct TopWindow {
  HWND handle;
  std::wstring title;
};

// The process's visible top-level windows.
std::vector<TopWindow> WindowsOf(DWORD processId);

// Ends the process when it goes.
class LaunchedProgram {
public:
  // Starts program with the command line "program" arguments.
  LaunchedProgram(const std::wstring& program, const std::wstring& arguments);
  ~LaunchedProgram();
  LaunchedProgram(const LaunchedProgram&) = delete;
  LaunchedProgram& operator=(const LaunchedProgram&) = delete;

  // The process's visible top-level window of that title, waited for up to 20 s; null if
  // none came.
  HWND WaitForWindow(const std::wstring& title) const;
  // The titles of the process's visible top-level windows, for messages.
  std::vector<std::wstring> Titles() const;
  // 4096 bytes in the process's own memory, kept until the process ends (messages above
  // WM_USER pass their pointers unchanged, so their buffers must live there).
  void* Memory();

  bool started = false;
  PROCESS_INFORMATION process = {};

private:
  void* memory = nullptr;
};

} // namespace mirvo::test
