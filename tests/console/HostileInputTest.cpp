// Inputs a careless or a hostile user gives mirvo-diff: files that differ only in what was
// not a character, control sequences meant for the terminal, names the system refuses for
// reasons of their own, lines too long to compare that need no comparing, and the standard
// input under other names. Each is seen as different, written safely, named with its reason.

#include "console/MirvoDiffCommand.h"

#include "tests/console/RunProgram.h"
#include "tests/support/TempFiles.h"
#include "text/FileBytes.h"
#include "text/TextConversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/wait.h>
#endif

namespace mirvo {
namespace {

constexpr ConsoleOutput Terminal{true, false};
constexpr ConsoleOutput Pipe{false, false};

using Arguments = std::vector<std::u16string>;

// Every line of a text listing is shown added, deleted or changed: none is unchanged.
bool NoLineUnchanged(const std::string& listing) {
  for (std::size_t start = 0; start < listing.size();) {
    if (listing.compare(start, 2, "  ") == 0)
      return false;
    const std::size_t end = listing.find('\n', start);
    start = end == std::string::npos ? listing.size() : end + 1;
  }
  return !listing.empty();
}

TEST(HostileInput, WhatWasNoCharacterNeverEqualsAnotherOrACharacter) {
  const std::string utf8 = "\xEF\xBB\xBF";
  const auto bytes = [](const char* text, std::size_t size) { return std::string(text, size); };
  struct Case {
    const char* name;
    std::string oldBytes, newBytes;
    const char* encoding; // --encoding=, or nullptr
  };
  const Case cases[] = {
      {"a UTF-16 lone low surrogate U+DC85 and a stray byte 0x85 of UTF-8",
       bytes("\xFF\xFE\x85\xDC\n\0", 6), utf8 + "\x85\n", nullptr},
      {"the same without the signature, read as UTF-8", bytes("\xFF\xFE\x85\xDC\n\0", 6), "\x85\n",
       "utf-8"},
      {"big-endian U+DCFF and a stray 0xFF", bytes("\xFE\xFF\xDC\xFF", 4), utf8 + "\xFF", nullptr},
      {"a UTF-16 odd last byte 0x85 and a stray byte 0x85", bytes("\xFF\xFEz\0\x85", 5),
       utf8 + "z\x85", nullptr},
      {"a UTF-16 odd last byte 0x41 and a lone surrogate U+DC41", bytes("\xFF\xFEz\0A", 5),
       bytes("\xFF\xFEz\0A\xDC", 6), nullptr},
      {"a lone high surrogate before an odd last byte 0x00 and U+10000",
       bytes("\xFF\xFE\x00\xD8\x00", 5), utf8 + "\xF0\x90\x80\x80", nullptr},
      {"a lone high surrogate and a lone low one", bytes("\xFF\xFE\x00\xD8", 4),
       bytes("\xFF\xFE\x00\xDC", 4), nullptr},
  };
  test::TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Arguments arguments;
    if (c.encoding)
      arguments.push_back(u"--encoding=" + test::ToU16(c.encoding));
    arguments.push_back(folder.Write("old.txt", c.oldBytes));
    arguments.push_back(folder.Write("new.txt", c.newBytes));
    const MirvoDiffResult result = RunMirvoDiff(arguments, Pipe);
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(NoLineUnchanged(result.output)) << result.output;
    EXPECT_EQ(result.error, "");
  }
  // The same characters from other bytes are the same text still.
  const MirvoDiffResult same = RunMirvoDiff({folder.Write("old.txt", bytes("\xFF\xFE\xE9\0", 4)),
                                             folder.Write("new.txt", utf8 + "\xC3\xA9")},
                                            Pipe);
  EXPECT_EQ(same.status, 0);
  EXPECT_EQ(same.error, "mirvo-diff: the files differ only in the signature\n");
}

// What a terminal acts on rather than shows: C0 controls but the tab and the line feed, DEL,
// and the C1 controls in UTF-8 (C2 80 to C2 9F). Null when there is none, else the first.
const char* FirstTerminalControl(const std::string& output) {
  for (std::size_t i = 0; i < output.size(); ++i) {
    const auto byte = static_cast<unsigned char>(output[i]);
    if ((byte < 0x20 && byte != '\t' && byte != '\n') || byte == 0x7F)
      return &output[i];
    if (byte == 0xC2 && i + 1 < output.size() &&
        static_cast<unsigned char>(output[i + 1]) >= 0x80 &&
        static_cast<unsigned char>(output[i + 1]) < 0xA0)
      return &output[i];
  }
  return nullptr;
}

TEST(HostileInput, NoFormatSendsTheFilesControlsToATerminal) {
  // A title change (ESC ] 0; ... BEL), CSI as one C1 character (read as UTF-8 and as
  // Latin-1), and DEL.
  test::TempFolder folder;
  const std::u16string oldPath = folder.Write("old.txt", "same\n");
  const std::u16string newPath = folder.Write("new.txt", "same\n\x1b]0;owned\x07 \xC2\x9B"
                                                         "2J \x9B"
                                                         "31m \x7F\n");
  struct Case {
    const char* format;
    const char* encoding;
    const char* shows; // what the listing holds for the controls
  };
  const Case cases[] = {
      {"json", "utf-8", "\\u001b]0;owned\\u0007 \\u009b2J \\udc9b31m \\u007f"},
      {"json", "latin1", "\\u001b]0;owned\\u0007 \xC3\x82\\u009b2J \\u009b31m \\u007f"},
      {"html", "utf-8",
       "&#27;]0;owned&#7; &#155;2J \xEF\xBF\xBD"
       "31m &#127;"},
      {"html", "latin1", "&#27;]0;owned&#7; \xC3\x82&#155;2J &#155;31m &#127;"},
      {"text", "utf-8",
       "^[]0;owned^G M-^[2J \xEF\xBF\xBD"
       "31m ^?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.format) + " " + c.encoding);
    const MirvoDiffResult result =
        RunMirvoDiff({u"--format=" + test::ToU16(c.format),
                      u"--encoding=" + test::ToU16(c.encoding), oldPath, newPath},
                     Terminal);
    EXPECT_EQ(result.status, 1);
    const char* control = FirstTerminalControl(result.output);
    EXPECT_EQ(control, nullptr) << (control ? control : "");
    EXPECT_NE(result.output.find(c.shows), std::string::npos) << result.output;
  }
  // To a file or a pipe JSON is the same; HTML keeps a C1 control itself, which a browser
  // shows as that character, and writes the other controls as references all the same.
  const std::string json =
      RunMirvoDiff({u"--format=json", u"--encoding=utf-8", oldPath, newPath}, Pipe).output;
  EXPECT_EQ(FirstTerminalControl(json), nullptr) << json;
  const std::string page =
      RunMirvoDiff({u"--format=html", u"--encoding=utf-8", oldPath, newPath}, Pipe).output;
  EXPECT_NE(page.find("&#27;]0;owned&#7; \xC2\x9B"
                      "2J \xEF\xBF\xBD"
                      "31m &#127;"),
            std::string::npos)
      << page;
}

#ifndef _WIN32
TEST(HostileInput, AFileNameIsEscapedForEveryFormat) {
  test::TempFolder folder;
  const std::u16string oldPath = folder.Write("a\x1b]0;owned\x07.txt", "one\n");
  const std::u16string newPath = folder.Write("b\xC2\x9B"
                                              "2J.txt",
                                              "two\n");
  for (const char* format : {"html", "json", "text"}) {
    for (const ConsoleOutput output : {Terminal, Pipe}) {
      SCOPED_TRACE(std::string(format) + (output.isTerminal ? " to a terminal" : " to a pipe"));
      const MirvoDiffResult result =
          RunMirvoDiff({u"--format=" + test::ToU16(format), oldPath, newPath}, output);
      EXPECT_EQ(result.status, 1);
      const bool page = std::string(format) == "html";
      if (output.isTerminal || !page) {
        const char* control = FirstTerminalControl(result.output);
        EXPECT_EQ(control, nullptr) << (control ? control : "");
      }
      if (page) {
        EXPECT_NE(result.output.find("<title>Mirvo - " + Utf16ToUtf8(folder.PathOf("a")) +
                                     "&#27;]0;owned&#7;.txt against "),
                  std::string::npos)
            << result.output;
      }
    }
  }
  // As git's external diff the names are in the header line.
  const std::u16string hex = u"0123456789abcdef0123456789abcdef01234567";
  const MirvoDiffResult git = RunMirvoDiff(
      {u"x\x1b]0;owned\x07.c", oldPath, hex, u"100644", newPath, hex, u"100644"}, Pipe);
  EXPECT_TRUE(
      git.output.starts_with("mirvo-diff a/x\\x1B]0;owned\\x07.c b/x\\x1B]0;owned\\x07.c\n"))
      << git.output;
}
#endif

// The reason mirvo-diff gives for the file failing that it cannot read, of the two given.
std::string ReasonFor(const std::u16string& oldPath, const std::u16string& newPath,
                      const std::u16string& failing) {
  const MirvoDiffResult result = RunMirvoDiff({oldPath, newPath}, Pipe);
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.output, "");
  const std::string prefix = "mirvo-diff: " + ShownPath(failing) + ": ";
  EXPECT_TRUE(result.error.starts_with(prefix)) << result.error;
  return result.error.substr(std::min(prefix.size(), result.error.size()));
}

TEST(HostileInput, AFileThatCannotBeOpenedIsNamedWithItsOwnReason) {
  test::TempFolder folder;
  const std::u16string other = folder.Write("other.txt", "x\n");
  struct Case {
    std::u16string path;
    std::string reason;
  };
  std::vector<Case> cases = {
      {folder.PathOf(std::string(300, 'n')), "File name too long\n"},
      {folder.PathOf("missing.txt"), "File not found\n"},
  };
#ifndef _WIN32
  std::filesystem::create_symlink("loop-b", folder.Folder() / "loop-a");
  std::filesystem::create_symlink("loop-a", folder.Folder() / "loop-b");
  cases.push_back({folder.PathOf("loop-a"), "Symbolic links in a loop, or too many in a row\n"});
  cases.push_back({other + u"/inside", "File not found: a part of the path is a file\n"});
#endif
#ifdef _WIN32
  // Held open by another program that shares it with none; a name Windows refuses.
  const std::u16string held = folder.Write("held.txt", "x\n");
  const HANDLE holder = CreateFileW(std::wstring(held.begin(), held.end()).c_str(), GENERIC_READ, 0,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  cases.push_back({held, "File in use: another program holds it open and shares it with none\n"});
  cases.push_back({folder.PathOf("a?b.txt"), "Invalid file name\n"});
#endif
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.path));
    EXPECT_EQ(ReasonFor(c.path, other, c.path), c.reason);
    EXPECT_EQ(ReasonFor(other, c.path, c.path), c.reason);
  }
#ifdef _WIN32
  CloseHandle(holder);
#endif
}

TEST(HostileInput, ALineThatWasNotComparedGetsNoNote) {
  // One line of 200 000 tokens, past the limit of an exact comparison of two lines.
  std::string line;
  for (int i = 0; i < 100000; ++i)
    line += "a ";
  struct Case {
    const char* name;
    std::string oldBytes, newBytes;
    int status;
  };
  const Case cases[] = {
      {"identical one-line files", line + "\n", line + "\n", 0},
      {"the long line differs only in spacing", line + "\n", " " + line + " \n", 0},
      {"the long line unchanged between changes", "old\n" + line + "\nend\n",
       "new\n" + line + "\nlast\n", 1},
  };
  test::TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MirvoDiffResult result = RunMirvoDiff(
        {folder.Write("old.txt", c.oldBytes), folder.Write("new.txt", c.newBytes)}, Pipe);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.error.find("approximately"), std::string::npos) << result.error;
  }
}

// A read that fails after the first few bytes, as a disk that fails mid-file does.
BytesRead FailAfterFourBytes(std::FILE* file, char* buffer, std::size_t size) {
  static thread_local std::size_t given = 0;
  if (std::ftell(file) == 0)
    given = 0;
  const std::size_t allowed = given < 4 ? 4 - given : 0;
  BytesRead read;
  read.count = std::fread(buffer, 1, std::min(size, allowed), file);
  given += read.count;
  if (read.count < size)
    read.error = EIO;
  return read;
}

TEST(HostileInput, AReadThatFailsMidFileComparesNothing) {
  test::TempFolder folder;
  const std::u16string oldPath = folder.Write("old.txt", "first line\nsecond\n");
  const std::u16string newPath = folder.Write("new.txt", "first line\nthird\n");
  for (const char* format : {"text", "json", "html"}) {
    SCOPED_TRACE(format);
    const FileReader before = SetFileReader(FailAfterFourBytes);
    const MirvoDiffResult result =
        RunMirvoDiff({u"--format=" + test::ToU16(format), oldPath, newPath}, Pipe);
    SetFileReader(before);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.output, "");
    // The new file is read first.
    EXPECT_EQ(result.error, "mirvo-diff: " + ShownPath(newPath) +
                                ": Read error: " + std::generic_category().message(EIO) + "\n");
  }
  EXPECT_EQ(RunMirvoDiff({oldPath, newPath}, Pipe).status, 1); // reading is itself again
}

#ifndef _WIN32
std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(HostileInput, TheStandardInputUnderAnyNameIsReadOnce) {
  test::TempFolder folder;
  const std::string program = (test::ExecutableFolder() / MIRVO_DIFF_PROGRAM).string();
  const std::string file = Utf16ToUtf8(folder.Write("a.txt", "a\n"));
  const std::string output = (folder.Folder() / "output").string();
  const std::string error = (folder.Folder() / "error").string();
  struct Case {
    std::string command; // after the program's name, the standard input a pipe
    int status;
  };
  const Case cases[] = {
      {"/dev/stdin -", 2},
      {"- /dev/fd/0", 2},
      {"/proc/self/fd/0 -", 2},
      {"/dev/stdin /dev/stdin", 2},
      {"- -", 2},
      // One name of the standard input beside another file is read as ever.
      {"/dev/stdin '" + file + "'", 0},
      {"'" + file + "' /dev/fd/0", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    const std::string command =
        "printf 'a\\n' | '" + program + "' " + c.command + " >'" + output + "' 2>'" + error + "'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), c.status);
    if (c.status == 2) {
      EXPECT_EQ(ReadBytes(output), "");
      EXPECT_TRUE(ReadBytes(error).starts_with(
          "mirvo-diff: the standard input (-) can be only one of the files\n"))
          << ReadBytes(error);
    } else {
      EXPECT_EQ(ReadBytes(output), "  a\n");
    }
  }
  // A regular file as the standard input is read from its start under a name of its own:
  // both names read the same bytes.
  const std::string command = "'" + program + "' /dev/stdin - <'" + file + "' >'" + output + "'";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(ReadBytes(output), "  a\n");
}
#endif

} // namespace
} // namespace mirvo
