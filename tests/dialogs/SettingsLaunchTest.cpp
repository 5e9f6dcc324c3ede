// mirvo.exe started as its own process beside a settings file: the listing takes the file's
// font and colours. The result view is read through its messages, with the buffers those
// need placed in the program's own memory.

#include "tests/support/LaunchedProgram.h"
#include "tests/support/TempFiles.h"
#include "text/TextConversion.h"

#include <windows.h>
#include <richedit.h>

#include <gtest/gtest.h>

#include <string>

namespace mirvo {
namespace {

using test::LaunchedProgram;
using test::PathFromThisProgram;
using test::TempFolder;

std::wstring ProgramPath() { return PathFromThisProgram(MIRVO_PROGRAM); }

// The format of the character at position, read with EM_GETCHARFORMAT into a buffer in the
// program's memory.
CHARFORMATW FormatAt(LaunchedProgram& program, HWND view, LONG position) {
  void* const remote = program.Memory();
  SendMessageW(view, EM_SETSEL, static_cast<WPARAM>(position), position + 1);
  CHARFORMATW format = {};
  format.cbSize = sizeof format;
  WriteProcessMemory(program.process.hProcess, remote, &format, sizeof format, nullptr);
  SendMessageW(view, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(remote));
  ReadProcessMemory(program.process.hProcess, remote, &format, sizeof format, nullptr);
  return format;
}

// WM_GETTEXT, which the system carries across processes; GetWindowTextW would give
// another process's control only its creation title.
std::wstring TextOf(HWND window) {
  const auto length = static_cast<std::size_t>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0));
  std::wstring text(length + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
  return text;
}

TEST(SettingsLaunch, TheListingUsesTheFontAndColoursOfTheFileBesideTheProgram) {
  TempFolder folder;
  const std::wstring copy = ToWide(folder.PathOf("mirvo.exe"));
  ASSERT_TRUE(CopyFileW(ProgramPath().c_str(), copy.c_str(), FALSE));
  folder.Write("mirvoconfig.txt", "Arial\r\n15\r\n1 2 3\r\n0 128 0\r\n128 0 0\r\n10 20 30\r\n");
  const std::wstring oldPath = ToWide(folder.Write("old.txt", "same\nold line\n"));
  const std::wstring newPath = ToWide(folder.Write("new.txt", "same\nadded here\n"));

  LaunchedProgram mirvo(copy, L"\"" + oldPath + L"\" \"" + newPath + L"\"");
  ASSERT_TRUE(mirvo.started);
  HWND main = mirvo.WaitForWindow(L"Mirvo - " + newPath);
  ASSERT_NE(main, nullptr);
  // The title is set as the comparison starts; the timing line ends it. The comparison
  // writes into a new control, which then replaces the one shown before.
  HWND view = nullptr;
  std::wstring text;
  for (int i = 0; i < 200 && text.find(L" ms)") == std::wstring::npos; ++i) {
    Sleep(100);
    view = FindWindowExW(main, nullptr, L"RichEdit20W", nullptr);
    text = view != nullptr ? TextOf(view) : std::wstring();
  }
  ASSERT_NE(view, nullptr);
  const auto same = static_cast<LONG>(text.find(L"same"));
  const auto deleted = static_cast<LONG>(text.find(L"old line"));
  const auto added = static_cast<LONG>(text.find(L"added here"));
  ASSERT_GE(same, 0) << std::string(text.begin(), text.end());
  ASSERT_GE(deleted, 0);
  ASSERT_GE(added, 0);

  const CHARFORMATW unchanged = FormatAt(mirvo, view, same);
  EXPECT_STREQ(unchanged.szFaceName, L"Arial");
  EXPECT_EQ(unchanged.yHeight, 15 * 20);
  EXPECT_EQ(unchanged.crTextColor, 0x030201u);
  const CHARFORMATW deletedFormat = FormatAt(mirvo, view, deleted);
  EXPECT_EQ(deletedFormat.crTextColor, 0x000080u);
  EXPECT_TRUE(deletedFormat.dwEffects & CFE_STRIKEOUT);
  const CHARFORMATW addedFormat = FormatAt(mirvo, view, added);
  EXPECT_EQ(addedFormat.crTextColor, 0x008000u);
  EXPECT_TRUE(addedFormat.dwEffects & CFE_BOLD);
  // EM_SETBKGNDCOLOR answers with the colour it replaces.
  EXPECT_EQ(SendMessageW(view, EM_SETBKGNDCOLOR, 0, 0x1E140A), 0x1E140A);
}

} // namespace
} // namespace mirvo
