// mirvo.exe started as its own process, its windows found from outside by their titles.

#include "tests/support/LaunchedProgram.h"
#include "tests/support/TempFiles.h"
#include "text/TextConversion.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mirvo {
namespace {

using test::LaunchedProgram;
using test::PathFromThisProgram;
using test::TempFolder;

// mirvo.exe, found from this test program's folder.
std::wstring ProgramPath() { return PathFromThisProgram(MIRVO_PROGRAM); }

// Used for failure messages only: titles "A" and "B" become "[A] [B] ". Each wide character is cut
// to one byte, so characters outside ASCII do not survive.
std::string Narrow(const std::vector<std::wstring>& titles) {
  std::string text;
  for (const std::wstring& title : titles)
    text += "[" + std::string(title.begin(), title.end()) + "] ";
  return text;
}

TEST(Launch, TwoFilesOpenTheWindowTitledWithTheNewFile) {
  TempFolder folder;
  const std::wstring oldPath = ToWide(folder.Write("old.txt", "a\nb\n"));
  const std::wstring newPath = ToWide(folder.Write("new file.txt", "a\nc\n"));
  // The quotes keep each path one argument; "new file.txt" has a space that would otherwise split
  // it.
  LaunchedProgram mirvo(ProgramPath(), L"\"" + oldPath + L"\" \"" + newPath + L"\"");
  ASSERT_TRUE(mirvo.started);
  EXPECT_NE(mirvo.WaitForWindow(L"Mirvo - " + newPath), nullptr) << Narrow(mirvo.Titles());
}

TEST(Launch, MissingOldFileShowsTheErrorBox) {
  TempFolder folder;
  const std::wstring newPath = ToWide(folder.Write("new.txt", "a\n"));
  const std::wstring missingPath = ToWide(folder.PathOf("missing.txt"));
  LaunchedProgram mirvo(ProgramPath(), L"\"" + missingPath + L"\" \"" + newPath + L"\"");
  ASSERT_TRUE(mirvo.started);
  // The box is found by its caption, in the separate process, so this covers the real message box.
  EXPECT_NE(mirvo.WaitForWindow(L"Error"), nullptr) << Narrow(mirvo.Titles());
}

TEST(Launch, ALibraryPlantedBesideTheProgramIsNotLoaded) {
  // A Downloads folder: mirvo.exe with a RICHED20.DLL of somebody else's next to it.
  TempFolder folder;
  // The program is copied because Windows by default looks for a library in the program's own
  // folder early on, so the planted files have to sit beside the one that runs.
  const std::wstring copy = ToWide(folder.PathOf("mirvo.exe"));
  ASSERT_TRUE(CopyFileW(ProgramPath().c_str(), copy.c_str(), FALSE));
  // Both spellings are written for file systems that tell case apart, as can happen under Wine;
  // elsewhere they name one file.
  folder.Write("RICHED20.DLL", "MZ not a library");
  folder.Write("riched20.dll", "MZ not a library");
  const std::wstring oldPath = ToWide(folder.Write("old.txt", "a\n"));
  const std::wstring newPath = ToWide(folder.Write("new.txt", "b\n"));

  LaunchedProgram mirvo(copy, L"\"" + oldPath + L"\" \"" + newPath + L"\"");
  ASSERT_TRUE(mirvo.started);
  const HWND main = mirvo.WaitForWindow(L"Mirvo - " + newPath);
  // The test has to stop here without a window: FindWindowExW with a null parent would search the
  // desktop's windows instead.
  ASSERT_NE(main, nullptr) << Narrow(mirvo.Titles());
  // The result view exists, so the system's library was loaded.
  EXPECT_NE(FindWindowExW(main, nullptr, L"RichEdit20W", nullptr), nullptr);
}

TEST(Launch, WithoutFilesTheTitleIsMirvo) {
  // An empty argument string starts the program with no paths, so the title has no file name to
  // add.
  LaunchedProgram mirvo(ProgramPath(), L"");
  ASSERT_TRUE(mirvo.started);
  EXPECT_NE(mirvo.WaitForWindow(L"Mirvo"), nullptr) << Narrow(mirvo.Titles());
}

} // namespace
} // namespace mirvo
