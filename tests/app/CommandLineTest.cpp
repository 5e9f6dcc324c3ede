#include <windows.h>

#include "app/CommandLine.h"

#include <gtest/gtest.h>
#include <shellapi.h>

#include <string>
#include <vector>

namespace mirvo {
namespace {

TEST(ExecutableDirectory, KeepsDriveAndDirectoryWithTheTrailingSeparator) {
  struct Case {
    const wchar_t* path;
    const wchar_t* directory;
  };
  const Case cases[] = {
      {L"C:\\tools\\mirvo.exe", L"C:\\tools\\"},
      {L"C:\\mirvo.exe", L"C:\\"},
      {L"C:mirvo.exe", L"C:"},
      {L"\\\\server\\share\\bin\\mirvo.exe", L"\\\\server\\share\\bin\\"},
      {L"bin/mirvo.exe", L"bin/"},
      {L"mirvo.exe", L""},
      {L"", L""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ExecutableDirectory(c.path), c.directory) << c.path;
  // No fixed component sizes: a directory longer than 256 characters stays whole.
  const std::wstring deep = L"C:\\" + std::wstring(300, L'd') + L"\\";
  EXPECT_EQ(ExecutableDirectory(deep + L"mirvo.exe"), deep);
}

TEST(ReplaceAll, RemovesEveryQuote) {
  struct Case {
    const wchar_t* target;
    const wchar_t* pattern;
    const wchar_t* replacement;
    const wchar_t* result;
  };
  const Case cases[] = {
      {L"\"C:\\a b\\file.txt\"", L"\"", L"", L"C:\\a b\\file.txt"},
      {L"a\"\"b\"", L"\"", L"", L"ab"},
      {L"no quotes", L"\"", L"", L"no quotes"},
      {L"aaa", L"a", L"aa", L"aaaaaa"}, // a replacement is not searched again
      {L"abc", L"", L"x", L"abc"},
  };
  for (const Case& c : cases) {
    std::wstring target = c.target;
    ReplaceAll(target, c.pattern, c.replacement);
    EXPECT_EQ(target, c.result) << c.target;
  }
}

// One argument as Git for Windows' shell writes it into the command line of a Windows program
// it starts (the MSYS2 run-time): as it is when it holds no space, tab, line break or quote
// and is not empty; otherwise in quotes, a quote as \", and the backslashes before a quote or
// the closing quote doubled.
std::wstring QuotedAsGitsShellDoes(const std::wstring& argument) {
  if (!argument.empty() && argument.find_first_of(L" \t\n\r\"") == std::wstring::npos)
    return argument;
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      quoted += c;
      continue;
    }
    if (c == L'"')
      quoted.append(backslashes + 1, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(backslashes, L'\\');
  return quoted + L"\"";
}

// The two paths mirvo.exe's entry takes from its command line: split as wWinMain splits it
// (CommandLineToArgvW), arguments 1 and 2 with their quotes removed (RunApplication).
std::vector<std::wstring> PathsOf(const std::wstring& commandLine) {
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(commandLine.c_str(), &count);
  std::vector<std::wstring> paths;
  for (int i = 1; arguments != nullptr && i < count; ++i) {
    std::wstring path = arguments[i];
    ReplaceAll(path, L"\"", L"");
    paths.push_back(path);
  }
  LocalFree(arguments);
  return paths;
}

// A Windows git with difftool.mirvo.cmd = mirvo.exe "$LOCAL" "$REMOTE": its shell starts
// mirvo.exe with LOCAL, the old version in a temporary file (a Windows path with forward
// slashes), and REMOTE, the working file (relative), or two temporary files.
TEST(CommandLine, GitDifftoolsCommandLineGivesOldAndNew) {
  struct Case {
    const wchar_t* program;
    const wchar_t* local;
    const wchar_t* remote;
  };
  const Case cases[] = {
      {L"C:\\Mirvo\\mirvo.exe", L"C:/Users/jane/AppData/Local/Temp/git-blob-a01234/hello.c",
       L"hello.c"},
      {L"C:\\Program Files\\Mirvo\\mirvo.exe",
       L"C:/Users/Jane Doe/AppData/Local/Temp/git-blob-b56789/two words.c", L"src/two words.c"},
      {L"C:\\Program Files\\Mirvo\\mirvo.exe",
       L"C:/Users/Zo\u00EB/AppData/Local/Temp/git-blob-c0ffee/na\u00EFve \u20AC.c",
       L"src/na\u00EFve \u20AC.c"},
      // git difftool --dir-diff: two folders, each ending in a separator.
      {L"D:\\mirvo.exe", L"C:/Users/Jane Doe/AppData/Local/Temp/git-difftool.Xy12/left/",
       L"C:\\Users\\Jane Doe\\AppData\\Local\\Temp\\git-difftool.Xy12\\right\\"},
      {L"C:\\Mirvo\\mirvo.exe", L"C:\\Temp\\old.c", L"\\\\server\\share\\new file.c"},
  };
  for (const Case& c : cases) {
    const std::wstring commandLine = QuotedAsGitsShellDoes(c.program) + L" " +
                                     QuotedAsGitsShellDoes(c.local) + L" " +
                                     QuotedAsGitsShellDoes(c.remote);
    const std::vector<std::wstring> paths = PathsOf(commandLine);
    ASSERT_EQ(paths.size(), 2u) << commandLine;
    EXPECT_EQ(paths[0], c.local) << commandLine;
    EXPECT_EQ(paths[1], c.remote) << commandLine;
  }
  // The line itself, as the shell writes it for paths with spaces.
  EXPECT_EQ(PathsOf(L"\"C:\\Program Files\\Mirvo\\mirvo.exe\" "
                    L"\"C:/Users/Jane Doe/AppData/Local/Temp/git-blob-b56789/two words.c\" "
                    L"\"src/two words.c\""),
            (std::vector<std::wstring>{
                L"C:/Users/Jane Doe/AppData/Local/Temp/git-blob-b56789/two words.c",
                L"src/two words.c"}));
}

} // namespace
} // namespace mirvo
