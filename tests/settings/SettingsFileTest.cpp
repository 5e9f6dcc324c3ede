#include "settings/SettingsFile.h"

#include "settings/ReplaceFileContents.h"
#include "tests/support/TempFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace mirvo {
namespace {

using test::TempFolder;

std::string Contents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::size_t FileCount(const TempFolder& folder) {
  auto entries = std::filesystem::directory_iterator(folder.Folder());
  return static_cast<std::size_t>(std::distance(begin(entries), end(entries)));
}

TEST(SettingsFile, MissingFileKeepsTheValues) {
  TempFolder folder;
  Settings settings;
  settings.fontFace = u"Kept";
  EXPECT_FALSE(ReadSettingsFile(folder.PathOf("mirvoconfig.txt"), settings));
  EXPECT_EQ(settings.fontFace, u"Kept");
  EXPECT_FALSE(ReadSettingsFile(test::ToU16(folder.Folder()), settings)) << "a directory";
  EXPECT_EQ(settings.fontFace, u"Kept");
}

TEST(SettingsFile, WritesAndReadsBack) {
  TempFolder folder;
  Settings written;
  written.fontFace = u"Lucida Console";
  written.fontSize = 14;
  written.addedColor = 0x123456;
  const std::u16string path = folder.PathOf("mirvoconfig.txt");
  ASSERT_TRUE(WriteSettingsFile(path, written));
  EXPECT_EQ(Contents(folder.Folder() / "mirvoconfig.txt"),
            "Lucida Console\r\n14\r\n128 128 128\r\n86 52 18\r\n255 0 0\r\n255 255 255\r\n");
  Settings read;
  ASSERT_TRUE(ReadSettingsFile(path, read));
  EXPECT_EQ(read.fontFace, written.fontFace);
  EXPECT_EQ(read.fontSize, written.fontSize);
  EXPECT_EQ(read.addedColor, written.addedColor);
  EXPECT_EQ(FileCount(folder), 1u) << "no temporary file is left behind";
}

TEST(SettingsFile, ReplacesAnExistingFileWhole) {
  TempFolder folder;
  const std::u16string path =
      folder.Write("mirvoconfig.txt", std::string(5000, 'x') + "\r\n" + std::string(5000, 'y'));
  ASSERT_TRUE(WriteSettingsFile(path, Settings()));
  EXPECT_EQ(Contents(folder.Folder() / "mirvoconfig.txt"),
            "Courier New\r\n11\r\n128 128 128\r\n0 0 255\r\n255 0 0\r\n255 255 255\r\n");
  EXPECT_EQ(FileCount(folder), 1u);
}

TEST(SettingsFile, AFaceItCannotHoldLeavesTheOldFile) {
  TempFolder folder;
  const std::string old = "Old\r\n8\r\n";
  const std::u16string path = folder.Write("mirvoconfig.txt", old);
  Settings settings;
  settings.fontFace = u"Yu Gothic \u6E38";
  EXPECT_FALSE(WriteSettingsFile(path, settings));
  EXPECT_EQ(Contents(folder.Folder() / "mirvoconfig.txt"), old);
  EXPECT_EQ(FileCount(folder), 1u);
}

TEST(ReplaceFileContents, FailsIntoAMissingDirectoryWithoutWriting) {
  TempFolder folder;
  EXPECT_FALSE(ReplaceFileContents(folder.PathOf("missing/mirvoconfig.txt"), "text"));
  EXPECT_EQ(FileCount(folder), 0u);
}

TEST(ReplaceFileContents, FailsOntoADirectoryAndKeepsIt) {
  TempFolder folder;
  std::filesystem::create_directory(folder.Folder() / "mirvoconfig.txt");
  EXPECT_FALSE(ReplaceFileContents(folder.PathOf("mirvoconfig.txt"), "text"));
  EXPECT_TRUE(std::filesystem::is_directory(folder.Folder() / "mirvoconfig.txt"));
  EXPECT_EQ(FileCount(folder), 1u) << "the temporary file is removed";
}

} // namespace
} // namespace mirvo
