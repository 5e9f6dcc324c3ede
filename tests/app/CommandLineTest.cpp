#include "app/CommandLine.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace mirvo
