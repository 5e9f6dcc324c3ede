// mirvo.exe started as its own process, its windows found from outside by their titles.

#include "tests/support/TempFiles.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mirvo {
namespace {

using test::TempFolder;

std::wstring Wide(const std::u16string& text) { return {text.begin(), text.end()}; }

struct TopWindow {
  HWND handle;
  std::wstring title;
};

std::vector<TopWindow> WindowsOf(DWORD processId) {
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

// mirvo.exe, found from this test program's folder.
std::wstring ProgramPath() {
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring path = self;
  path = path.substr(0, path.find_last_of(L"\\/") + 1) + MIRVO_PROGRAM;
  for (wchar_t& c : path)
    if (c == L'/')
      c = L'\\';
  return path;
}

class Launched {
public:
  explicit Launched(const std::wstring& arguments)
      : Launched(L"\"" + ProgramPath() + L"\" " + arguments, ProgramPath()) {}

  Launched(std::wstring commandLine, const std::wstring& program) {
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    started = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                             nullptr, &startup, &process) != FALSE;
  }
  ~Launched() {
    if (!started)
      return;
    TerminateProcess(process.hProcess, 0);
    WaitForSingleObject(process.hProcess, 5000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }

  // Waits up to 20 s for a visible window of the process whose title is title.
  bool WaitForWindow(const std::wstring& title) {
    for (int i = 0; i < 200; ++i) {
      for (const TopWindow& window : WindowsOf(process.dwProcessId))
        if (window.title == title)
          return true;
      Sleep(100);
    }
    return false;
  }

  std::vector<std::wstring> Titles() {
    std::vector<std::wstring> titles;
    for (const TopWindow& window : WindowsOf(process.dwProcessId))
      titles.push_back(window.title);
    return titles;
  }

  bool started = false;
  PROCESS_INFORMATION process = {};
};

std::string Narrow(const std::vector<std::wstring>& titles) {
  std::string text;
  for (const std::wstring& title : titles)
    text += "[" + std::string(title.begin(), title.end()) + "] ";
  return text;
}

TEST(Launch, TwoFilesOpenTheWindowTitledWithTheNewFile) {
  TempFolder folder;
  const std::wstring oldPath = Wide(folder.Write("old.txt", "a\nb\n"));
  const std::wstring newPath = Wide(folder.Write("new file.txt", "a\nc\n"));
  Launched mirvo(L"\"" + oldPath + L"\" \"" + newPath + L"\"");
  ASSERT_TRUE(mirvo.started);
  EXPECT_TRUE(mirvo.WaitForWindow(L"Mirvo - " + newPath)) << Narrow(mirvo.Titles());
}

TEST(Launch, MissingOldFileShowsTheErrorBox) {
  TempFolder folder;
  const std::wstring newPath = Wide(folder.Write("new.txt", "a\n"));
  Launched mirvo(L"\"" + Wide(folder.PathOf("missing.txt")) + L"\" \"" + newPath + L"\"");
  ASSERT_TRUE(mirvo.started);
  EXPECT_TRUE(mirvo.WaitForWindow(L"Error")) << Narrow(mirvo.Titles());
}

TEST(Launch, ALibraryPlantedBesideTheProgramIsNotLoaded) {
  // A Downloads folder: mirvo.exe with a RICHED20.DLL of somebody else's next to it.
  TempFolder folder;
  const std::wstring copy = Wide(folder.PathOf("mirvo.exe"));
  ASSERT_TRUE(CopyFileW(ProgramPath().c_str(), copy.c_str(), FALSE));
  folder.Write("RICHED20.DLL", "MZ not a library");
  folder.Write("riched20.dll", "MZ not a library");
  const std::wstring oldPath = Wide(folder.Write("old.txt", "a\n"));
  const std::wstring newPath = Wide(folder.Write("new.txt", "b\n"));

  const std::wstring commandLine = L"\"" + copy + L"\" \"" + oldPath + L"\" \"" + newPath + L"\"";
  Launched mirvo(commandLine, copy);
  ASSERT_TRUE(mirvo.started);
  ASSERT_TRUE(mirvo.WaitForWindow(L"Mirvo - " + newPath)) << Narrow(mirvo.Titles());
  // The result view exists, so the system's library was loaded.
  HWND main = nullptr;
  for (const TopWindow& window : WindowsOf(mirvo.process.dwProcessId))
    if (window.title == L"Mirvo - " + newPath)
      main = window.handle;
  EXPECT_NE(FindWindowExW(main, nullptr, L"RichEdit20W", nullptr), nullptr);
}

TEST(Launch, WithoutFilesTheTitleIsMirvo) {
  Launched mirvo(L"");
  ASSERT_TRUE(mirvo.started);
  EXPECT_TRUE(mirvo.WaitForWindow(L"Mirvo")) << Narrow(mirvo.Titles());
}

} // namespace
} // namespace mirvo
