// mirvo.exe started as its own process beside a settings file: the listing takes the file's
// font and colours. The result view is read through its messages, with the buffers those
// need placed in the program's own memory.

#include "tests/support/TempFiles.h"

#include <windows.h>
#include <richedit.h>

#include <gtest/gtest.h>

#include <string>

namespace mirvo {
namespace {

using test::TempFolder;

std::wstring Wide(const std::u16string& text) { return {text.begin(), text.end()}; }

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
  Launched(const std::wstring& program, std::wstring commandLine) {
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    started = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                             nullptr, nullptr, &startup, &process) != FALSE;
  }
  ~Launched() {
    if (!started)
      return;
    if (remote != nullptr)
      VirtualFreeEx(process.hProcess, remote, 0, MEM_RELEASE);
    TerminateProcess(process.hProcess, 0);
    WaitForSingleObject(process.hProcess, 5000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }

  // The process's visible top-level window of that title, waited for up to 20 s.
  HWND WaitForWindow(const std::wstring& title) {
    for (int i = 0; i < 200; ++i) {
      HWND window = FindWindowW(nullptr, title.c_str());
      DWORD owner = 0;
      GetWindowThreadProcessId(window, &owner);
      if (window != nullptr && owner == process.dwProcessId && IsWindowVisible(window))
        return window;
      Sleep(100);
    }
    return nullptr;
  }

  // The format of the character at position, read with EM_GETCHARFORMAT into a buffer in
  // the program's memory (messages above WM_USER pass their pointers unchanged).
  CHARFORMATW FormatAt(HWND view, LONG position) {
    if (remote == nullptr)
      remote = VirtualAllocEx(process.hProcess, nullptr, 4096, MEM_COMMIT, PAGE_READWRITE);
    SendMessageW(view, EM_SETSEL, static_cast<WPARAM>(position), position + 1);
    CHARFORMATW format = {};
    format.cbSize = sizeof format;
    WriteProcessMemory(process.hProcess, remote, &format, sizeof format, nullptr);
    SendMessageW(view, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(remote));
    ReadProcessMemory(process.hProcess, remote, &format, sizeof format, nullptr);
    return format;
  }

  bool started = false;
  PROCESS_INFORMATION process = {};
  void* remote = nullptr;
};

// WM_GETTEXT, which the system carries across processes; GetWindowTextW would give
// another process's control only its creation title.
std::wstring TextOf(HWND window) {
  const auto length = static_cast<std::size_t>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0));
  std::wstring text(length + 1, L'\0');
  text.resize(static_cast<std::size_t>(SendMessageW(window, WM_GETTEXT, text.size(),
                                                    reinterpret_cast<LPARAM>(text.data()))));
  return text;
}

TEST(SettingsLaunch, TheListingUsesTheFontAndColoursOfTheFileBesideTheProgram) {
  TempFolder folder;
  const std::wstring copy = Wide(folder.PathOf("mirvo.exe"));
  ASSERT_TRUE(CopyFileW(ProgramPath().c_str(), copy.c_str(), FALSE));
  folder.Write("mirvoconfig.txt", "Arial\r\n15\r\n1 2 3\r\n0 128 0\r\n128 0 0\r\n10 20 30\r\n");
  const std::wstring oldPath = Wide(folder.Write("old.txt", "same\nold line\n"));
  const std::wstring newPath = Wide(folder.Write("new.txt", "same\nadded here\n"));

  Launched mirvo(copy, L"\"" + copy + L"\" \"" + oldPath + L"\" \"" + newPath + L"\"");
  ASSERT_TRUE(mirvo.started);
  HWND main = mirvo.WaitForWindow(L"Mirvo - " + newPath);
  ASSERT_NE(main, nullptr);
  HWND view = FindWindowExW(main, nullptr, L"RichEdit20W", nullptr);
  ASSERT_NE(view, nullptr);

  // The title is set as the comparison starts; the timing line ends it.
  std::wstring text;
  for (int i = 0; i < 200 && text.find(L" ms)") == std::wstring::npos; ++i) {
    Sleep(100);
    text = TextOf(view);
  }
  const auto same = static_cast<LONG>(text.find(L"same"));
  const auto deleted = static_cast<LONG>(text.find(L"old line"));
  const auto added = static_cast<LONG>(text.find(L"added here"));
  ASSERT_GE(same, 0) << std::string(text.begin(), text.end());
  ASSERT_GE(deleted, 0);
  ASSERT_GE(added, 0);

  const CHARFORMATW unchanged = mirvo.FormatAt(view, same);
  EXPECT_STREQ(unchanged.szFaceName, L"Arial");
  EXPECT_EQ(unchanged.yHeight, 15 * 20);
  EXPECT_EQ(unchanged.crTextColor, 0x030201u);
  const CHARFORMATW deletedFormat = mirvo.FormatAt(view, deleted);
  EXPECT_EQ(deletedFormat.crTextColor, 0x000080u);
  EXPECT_TRUE(deletedFormat.dwEffects & CFE_STRIKEOUT);
  const CHARFORMATW addedFormat = mirvo.FormatAt(view, added);
  EXPECT_EQ(addedFormat.crTextColor, 0x008000u);
  EXPECT_TRUE(addedFormat.dwEffects & CFE_BOLD);
  // EM_SETBKGNDCOLOR answers with the colour it replaces.
  EXPECT_EQ(SendMessageW(view, EM_SETBKGNDCOLOR, 0, 0x1E140A), 0x1E140A);
}

} // namespace
} // namespace mirvo
