// The settings file read and saved through file operations that fail where the test says
// (FaultyFileSystem): whatever step fails, the old file stays whole, no temporary file is
// left, the values in effect stay, and the reason given is the failed step's.

#include "settings/SettingsFile.h"
#include "settings/SettingsFormat.h"

#include "tests/settings/FaultyFileSystem.h"
#include "tests/support/TempFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

namespace mirvo {
namespace {

using test::Faults;
using test::FaultyFileSystem;
using test::TempFolder;

// Binary mode keeps "\r\n" as it is on disk, so that contents compare byte for byte. A file that
// cannot be opened gives an empty string.
std::string Contents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The folder's entries with their contents.
std::vector<std::pair<std::string, std::string>> Tree(const TempFolder& folder) {
  std::vector<std::pair<std::string, std::string>> tree;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Folder()))
    tree.emplace_back(entry.path().filename().string(), Contents(entry.path()));
  // The directory iterator promises no order, so the entries are sorted to let two snapshots be
  // compared with ==. A temporary file left behind shows up as an extra entry.
  std::sort(tree.begin(), tree.end());
  return tree;
}

// For failure messages only: a code unit outside ASCII becomes a question mark.
std::string Narrow(const std::u16string& text) {
  std::string out;
  for (char16_t c : text)
    out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

const std::string OldFile = "Lucida Console\r\n16\r\n1 2 3\r\n4 5 6\r\n7 8 9\r\n10 11 12\r\n";

// Face and size differ from those in OldFile, so a test can tell whether a value came from the
// file or stayed as it was.
Settings Changed() {
  Settings settings;
  settings.fontFace = u"Consolas";
  settings.fontSize = 14;
  return settings;
}

TEST(SettingsFileFaults, AFailedStepOfTheSaveLeavesTheOldFileWhole) {
  // The length of the text to be saved, so that one case can fail with just the last byte missing.
  const std::size_t size = FormatSettings(Changed())->size();
  struct Case {
    const char* name;
    Faults faults;
    const char16_t* reason;
  };
  const Case cases[] = {
      {"no temporary file", test::CreateFails(), test::InjectedCreateReason},
      {"a write that fails at once", test::WriteFailsAfter(0), test::InjectedWriteReason},
      {"a write that fails after one byte", test::WriteFailsAfter(1), test::InjectedWriteReason},
      {"a write that fails after 20 bytes", test::WriteFailsAfter(20), test::InjectedWriteReason},
      {"a write that fails before the last byte", test::WriteFailsAfter(size - 1),
       test::InjectedWriteReason},
      {"a close that fails", test::CloseFails(), test::InjectedCloseReason},
      {"a rename that fails", test::ReplaceFails(), test::InjectedReplaceReason},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    const std::u16string path = folder.Write("mirvoconfig.txt", OldFile);
    // Taken before the save, so the comparison afterwards covers both the old file's bytes and the
    // names in the folder.
    const auto before = Tree(folder);
    FaultyFileSystem files(c.faults);
    const WriteResult result = WriteSettingsFile(path, Changed(), files);
    EXPECT_FALSE(result.written) << c.name;
    EXPECT_EQ(result.reason, c.reason) << c.name << ": " << Narrow(result.reason);
    EXPECT_EQ(Tree(folder), before) << c.name << ": the old file whole, no temporary file";
    if (c.faults.writeFailsAfter) {
      // The count must equal the limit, which shows that the save really got as far as the chosen
      // byte, and did not stop earlier for another reason.
      EXPECT_EQ(files.bytesWritten, *c.faults.writeFailsAfter) << c.name << ": bytes went out";
    }
  }
}

// The counterpart to the failing cases: with the same path, old file and settings but no faults
// the save succeeds, so the failures above come from the injected faults. A single entry left in
// the folder means the temporary file took the old one's place.
TEST(SettingsFileFaults, TheSameSaveWithoutFaultsReplacesTheFile) {
  TempFolder folder;
  const std::u16string path = folder.Write("mirvoconfig.txt", OldFile);
  FaultyFileSystem files;
  ASSERT_TRUE(WriteSettingsFile(path, Changed(), files));
  EXPECT_EQ(Contents(folder.Folder() / "mirvoconfig.txt"), *FormatSettings(Changed()));
  EXPECT_EQ(Tree(folder).size(), 1u);
}

TEST(SettingsFileFaults, AReadThatFailsTakesNothing) {
  struct Case {
    const char* name;
    Faults faults;
    std::u16string reason;
  };
  // A failed open gives its reason as it is, while a failed read has "Read error: " put before it.
  // The limit of 20 falls right after the second line: "Lucida Console" and its line end take 16
  // bytes, "16" and its line end 4. In the last case every byte arrives and only the read that
  // would find the end fails; that must still count as unreadable, not as a complete file.
  const Case cases[] = {
      {"the open", test::OpenFails(), test::InjectedOpenReason},
      {"the first read", test::ReadFailsAfter(0),
       u"Read error: " + std::u16string(test::InjectedReadReason)},
      {"inside the face", test::ReadFailsAfter(5),
       u"Read error: " + std::u16string(test::InjectedReadReason)},
      {"after two lines", test::ReadFailsAfter(20),
       u"Read error: " + std::u16string(test::InjectedReadReason)},
      {"before the last byte", test::ReadFailsAfter(OldFile.size() - 1),
       u"Read error: " + std::u16string(test::InjectedReadReason)},
      {"at the end, where the file has no more bytes", test::ReadFailsAfter(OldFile.size()),
       u"Read error: " + std::u16string(test::InjectedReadReason)},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    const std::u16string path = folder.Write("mirvoconfig.txt", OldFile);
    FaultyFileSystem files(c.faults);
    // Starts from values the file does not hold, so a face or size taken before the read failed
    // would be noticed below.
    Settings settings = Changed();
    const SettingsFileRead read = ReadSettingsFile(path, settings, files);
    EXPECT_EQ(read.outcome, SettingsFileRead::Outcome::Unreadable) << c.name;
    EXPECT_EQ(read.reason, c.reason) << c.name << ": " << Narrow(read.reason);
    EXPECT_TRUE(read.KeepsFile()) << c.name;
    EXPECT_EQ(settings.fontFace, u"Consolas") << c.name << ": the values in effect stay";
    EXPECT_EQ(settings.fontSize, 14) << c.name;
    EXPECT_EQ(Contents(folder.Folder() / "mirvoconfig.txt"), OldFile) << c.name;
  }
}

TEST(SettingsFileFaults, AFileIsReadNoFurtherThanItsSettingsNeed) {
  // Far longer than any line the settings allow, so a reader that looked for the line's end would
  // exceed the byte bound checked below.
  const std::string long100k(100'000, 'x');
  struct Case {
    const char* name;
    std::string bytes;
    SettingsFileRead::Outcome outcome;
    std::size_t longLine;
  };
  using Outcome = SettingsFileRead::Outcome;
  // The last column is the line number, counted from 1, that the problem must name, or 0 where
  // none is expected. OldFile has six lines and "utf-8" is the seventh, so the long text after it
  // is an eighth line that must not matter. Without line ends the whole file is one long first
  // line.
  const Case cases[] = {
      {"a long first line", long100k + "\r\n9\r\n", Outcome::NotUnderstood, 1},
      {"a long colour line", "F\r\n9\r\n1 2 3\r\n" + long100k, Outcome::NotUnderstood, 4},
      {"a long eighth line", OldFile + "utf-8\r\n" + long100k, Outcome::Read, 0},
      {"a file without line ends", long100k + long100k, Outcome::NotUnderstood, 1},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    const std::u16string path = folder.Write("mirvoconfig.txt", c.bytes);
    // No faults are set; the file system is here for its count of the bytes read, which the last
    // check holds to 7 * 33 + 256 = 487.
    FaultyFileSystem files;
    Settings settings = Changed();
    const SettingsFileRead read = ReadSettingsFile(path, settings, files);
    EXPECT_EQ(read.outcome, c.outcome) << c.name;
    if (c.longLine != 0) {
      ASSERT_TRUE(read.problem) << c.name;
      EXPECT_EQ(*read.problem, (SettingsProblem{SettingsProblem::Kind::LongLine, c.longLine}))
          << c.name;
      EXPECT_EQ(settings.fontFace, u"Consolas") << c.name << ": nothing taken";
      EXPECT_TRUE(read.KeepsFile()) << c.name;
    }
    // Seven lines of at most 31 characters and their line ends, and the rest of the piece
    // that held the last of them.
    EXPECT_LE(files.bytesRead, 7u * 33u + 256u) << c.name;
  }
}

} // namespace
} // namespace mirvo
