/*
 * Runs the reading, saving and replacing of the settings file against a real file system, mostly
 * in a temporary folder made for the test. A test puts files, folders or links in place, calls
 * ReadSettingsFile, WriteSettingsFile or ReplaceFileContents, and then looks at the disk itself as
 * well as at the returned result. A failed write has to give the system's reason or one of its
 * own, and leave the old contents with no temporary file beside them. The later tests are split by
 * platform: file sharing on Windows, and permission bits, links and size limits elsewhere. Some of
 * these change state of the whole process, such as the umask, and have to put it back.
 */
#include "settings/SettingsFile.h"

#include "settings/ReplaceFileContents.h"
#include "settings/SettingsFormat.h"
#include "tests/support/TempFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <system_error>
#endif

namespace mirvo {
namespace {

using test::TempFolder;

#ifdef _WIN32
using ErrorCode = DWORD;

// What the system says for a GetLastError code, as a failed write should report it.
std::u16string SystemText(DWORD error) {
  // Stays null when FormatMessageW fails; the length is then 0, so the text comes out empty, and
  // LocalFree accepts a null pointer.
  wchar_t* buffer = nullptr;
  // With FORMAT_MESSAGE_ALLOCATE_BUFFER the function allocates the text itself and stores its
  // address through the buffer argument, hence the cast of a pointer to a pointer and the
  // LocalFree below.
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::u16string text(buffer, buffer + length);
  LocalFree(buffer);
  // System messages end in a line break, so "Access is denied.\r\n" becomes "Access is denied."
  // before it is compared with a reason.
  while (!text.empty() && (text.back() == u'\n' || text.back() == u'\r' || text.back() == u' '))
    text.pop_back();
  return text;
}
#else
using ErrorCode = int;

// Widens the message byte by byte, which is exact for ASCII text.
std::u16string SystemText(int error) {
  const std::string text = std::generic_category().message(error);
  return std::u16string(text.begin(), text.end());
}
#endif

// True when reason is what the system says for one of errors.
bool IsReasonOneOf(const std::u16string& reason, const std::vector<ErrorCode>& errors) {
  // Computes the expected text at run time instead of spelling it out, so the comparison holds
  // whatever language the system's messages are in.
  for (ErrorCode error : errors) {
    // A code without a system text is skipped. Otherwise an empty reason would equal that empty
    // text, and a write that explains nothing would pass.
    if (!SystemText(error).empty() && reason == SystemText(error))
      return true;
  }
  return false;
}

// Makes text printable in a failure message. A unit from 0x80 up becomes '?', so a character
// stored as a surrogate pair shows as two of them.
std::string Narrow(const std::u16string& text) {
  std::string out;
  for (char16_t c : text)
    out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

// Opens in binary mode so that CR LF reaches the comparison unchanged on Windows too. A file that
// cannot be opened gives an empty string, not an error.
std::string Contents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Counts the direct entries of the folder, subfolders and links included. With one settings file
// in place, a temporary file left next to it would make the count 2.
std::size_t FileCount(const TempFolder& folder) {
  auto entries = std::filesystem::directory_iterator(folder.Folder());
  return static_cast<std::size_t>(std::distance(begin(entries), end(entries)));
}

// Reading reports failure through the result's conversion to bool and must leave the caller's
// values alone, both for an absent file and for a path that names a folder.
TEST(SettingsFile, MissingFileKeepsTheValues) {
  TempFolder folder;
  Settings settings;
  settings.fontFace = u"Kept";
  EXPECT_FALSE(ReadSettingsFile(folder.PathOf("mirvoconfig.txt"), settings));
  EXPECT_EQ(settings.fontFace, u"Kept");
  EXPECT_FALSE(ReadSettingsFile(test::ToU16(folder.Folder()), settings)) << "a directory";
  EXPECT_EQ(settings.fontFace, u"Kept");
}

TEST(SettingsFile, SaysHowTheReadWent) {
  using Outcome = SettingsFileRead::Outcome;
  struct Case {
    const char* name;
    std::function<std::u16string(const TempFolder&)> path; // sets the folder up
    Outcome outcome;
    // What KeepsFile() should answer: true in the two cases where a file is there but its text is
    // not understood, false in the others.
    bool keepsFile;
    std::u16string face; // afterwards; "Kept" when nothing was taken
  };
  const Case cases[] = {
      {"no file", [](const TempFolder& f) { return f.PathOf("mirvoconfig.txt"); }, Outcome::Missing,
       false, u"Kept"},
      {"no folder", [](const TempFolder& f) { return f.PathOf("missing/mirvoconfig.txt"); },
       Outcome::Missing, false, u"Kept"},
      {"a folder of its name",
       [](const TempFolder& f) {
         std::filesystem::create_directory(f.Folder() / "mirvoconfig.txt");
         return f.PathOf("mirvoconfig.txt");
       },
       Outcome::Folder, false, u"Kept"},
      {"a file read whole",
       [](const TempFolder& f) { return f.Write("mirvoconfig.txt", "Arial\r\n9\r\n"); },
       Outcome::Read, false, u"Arial"},
      {"a colour it does not understand",
       [](const TempFolder& f) {
         return f.Write("mirvoconfig.txt", "Arial\r\n9\r\n1 2 3\r\n0,0,255\r\n");
       },
       Outcome::NotUnderstood, true, u"Arial"},
      {"a line longer than any setting",
       [](const TempFolder& f) {
         return f.Write("mirvoconfig.txt", "Arial\r\n9\r\n" + std::string(40, '1') + "\r\n");
       },
       Outcome::NotUnderstood, true, u"Kept"},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    Settings settings;
    settings.fontFace = u"Kept";
    // The call to c.path creates the case's files and returns the path to read, so it has to run
    // in the same folder that the checks use.
    const SettingsFileRead read = ReadSettingsFile(c.path(folder), settings);
    EXPECT_EQ(read.outcome, c.outcome) << c.name;
    EXPECT_EQ(read.KeepsFile(), c.keepsFile) << c.name;
    // The conversion to bool is stricter than "something was read": it is false for NotUnderstood
    // even when some values were taken from the file.
    EXPECT_EQ(static_cast<bool>(read), c.outcome == Outcome::Read) << c.name;
    EXPECT_EQ(settings.fontFace, c.face) << c.name;
  }
}

// The refusal belongs to WriteSettingsFile. Outside Windows, ReplaceFileContents does replace a
// file of mode 0444, as TheFileKeepsItsPermissionBits shows, because a rename needs write
// permission on the folder and not on the file.
TEST(SettingsFile, AReadOnlyFileIsNotReplaced) {
  TempFolder folder;
  const std::string old = "Arial\r\n9\r\n";
  const std::u16string path = folder.Write("mirvoconfig.txt", old);
#ifdef _WIN32
  // On Windows wchar_t and char16_t are both 16 bits wide, so copying unit by unit keeps the path
  // intact.
  const std::wstring wide(path.begin(), path.end());
  ASSERT_TRUE(SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_READONLY));
#else
  std::filesystem::permissions(folder.Folder() / "mirvoconfig.txt",
                               std::filesystem::perms::owner_read |
                                   std::filesystem::perms::group_read |
                                   std::filesystem::perms::others_read);
#endif
  const WriteResult result = WriteSettingsFile(path, Settings());
#ifdef _WIN32
  SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_NORMAL); // so that the folder can go
#endif
  EXPECT_FALSE(result.written);
  EXPECT_NE(result.reason.find(u"read-only"), std::u16string::npos) << Narrow(result.reason);
  EXPECT_EQ(Contents(folder.Folder() / "mirvoconfig.txt"), old);
  // The file itself is the one entry; a second would be a temporary file left by the refused save.
  EXPECT_EQ(FileCount(folder), 1u);
}

// One character over the limit, 32 against 31, is enough for a refusal, and the reason names the
// limit. The check on the contents shows that the face is not cut short and saved.
TEST(SettingsFile, ALongerFaceThanAnyFontHasIsNotSaved) {
  TempFolder folder;
  const std::string old = "Old\r\n8\r\n";
  const std::u16string path = folder.Write("mirvoconfig.txt", old);
  Settings settings;
  settings.fontFace = std::u16string(MaximumFaceNameLength + 1, u'F');
  const WriteResult result = WriteSettingsFile(path, settings);
  EXPECT_FALSE(result.written);
  EXPECT_NE(result.reason.find(u"longer than the 31 characters"), std::u16string::npos)
      << Narrow(result.reason);
  EXPECT_EQ(Contents(folder.Folder() / "mirvoconfig.txt"), old);
}

TEST(SettingsFile, WritesAndReadsBack) {
  TempFolder folder;
  Settings written;
  written.fontFace = u"Lucida Console";
  written.fontSize = 14;
  // Red is the low byte of a colour: 0x56, 0x34 and 0x12 are 86, 52 and 18, which is how the
  // fourth line of the file lists them below.
  written.addedColor = 0x123456;
  const std::u16string path = folder.PathOf("mirvoconfig.txt");
  // Stops the test here on failure, since the checks that follow would read a file that is not
  // there.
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

// The old file is over 10,000 bytes and the new one far shorter. Writing over the start without
// cutting off the rest would leave a tail of 'y', which the exact comparison would show. Old
// contents that make no sense as settings do not stop a save.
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
  // U+6E38 lies above U+00FF, and the file stores one ISO 8859-1 byte per character, so this face
  // has no form in the file. The save must fail instead of writing a substitute.
  settings.fontFace = u"Yu Gothic \u6E38";
  const WriteResult result = WriteSettingsFile(path, settings);
  EXPECT_FALSE(result.written);
  EXPECT_NE(result.reason.find(settings.fontFace), std::u16string::npos) << "names the face";
  EXPECT_EQ(Contents(folder.Folder() / "mirvoconfig.txt"), old);
  EXPECT_EQ(FileCount(folder), 1u);
}

// Every entry under the folder with the contents of the files, for comparing what a failed
// write left there.
std::vector<std::pair<std::filesystem::path, std::string>> Tree(const TempFolder& folder) {
  // Pairs the path relative to the folder with the contents, so that two snapshots compare with a
  // plain ==.
  std::vector<std::pair<std::filesystem::path, std::string>> tree;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Folder()))
    tree.emplace_back(entry.path().lexically_relative(folder.Folder()),
                      entry.is_regular_file() ? Contents(entry.path()) : "(folder)");
  // A directory iterator promises no order, so without sorting two snapshots of the same folder
  // could differ.
  std::sort(tree.begin(), tree.end());
  return tree;
}

// Each case makes the target impossible to write in a different way. The snapshot covers the whole
// tree, so a temporary file left at any depth would show up as well.
TEST(ReplaceFileContents, AFailedWriteSaysWhyAndLeavesTheFolderAsItWas) {
  struct Case {
    const char* name;
    std::function<std::u16string(const TempFolder&)> target; // sets the folder up
    std::vector<ErrorCode> reasons;                          // any of these
  };
#ifdef _WIN32
  // A name in a folder that is not there: GetTempFileNameW finds no folder to create in.
  const std::vector<ErrorCode> noFolder = {ERROR_PATH_NOT_FOUND, ERROR_DIRECTORY};
  // MoveFileExW does not put a file in a directory's place.
  const std::vector<ErrorCode> isFolder = {ERROR_ACCESS_DENIED};
  // Here a component in the middle of the path is a file and not a folder. The same two codes are
  // accepted as for a folder that is missing.
  const std::vector<ErrorCode> throughFile = {ERROR_PATH_NOT_FOUND, ERROR_DIRECTORY};
#else
  // ENOENT is for a missing folder, EISDIR for renaming a file onto a folder, and ENOTDIR for a
  // path that passes through a plain file.
  const std::vector<ErrorCode> noFolder = {ENOENT};
  const std::vector<ErrorCode> isFolder = {EISDIR};
  const std::vector<ErrorCode> throughFile = {ENOTDIR};
#endif
  const Case cases[] = {
      {"a missing folder",
       [](const TempFolder& folder) { return folder.PathOf("missing/mirvoconfig.txt"); }, noFolder},
      {"a folder of the file's name",
       [](const TempFolder& folder) {
         std::filesystem::create_directory(folder.Folder() / "mirvoconfig.txt");
         // The file inside makes the folder worth checking: if the write emptied or removed the
         // folder, the comparison of the trees would fail. The folder has to be created first, on
         // the line above.
         folder.Write("mirvoconfig.txt/inside.txt", "kept");
         return folder.PathOf("mirvoconfig.txt");
       },
       isFolder},
      {"a file where the folder should be",
       [](const TempFolder& folder) {
         folder.Write("settings", "kept");
         return folder.PathOf("settings/mirvoconfig.txt");
       },
       throughFile},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    const std::u16string target = c.target(folder);
    // Taken after the case has set the folder up, so the set-up itself does not count as a change.
    const auto before = Tree(folder);
    const WriteResult result = ReplaceFileContents(target, "new text");
    EXPECT_FALSE(result.written) << c.name;
    EXPECT_TRUE(IsReasonOneOf(result.reason, c.reasons)) << c.name << ": " << Narrow(result.reason);
    EXPECT_EQ(Tree(folder), before) << c.name << ": everything as it was, no temporary file";
  }
}

#ifdef _WIN32
TEST(ReplaceFileContents, AFileHeldOpenWithoutDeleteSharingKeepsItsContents) {
  TempFolder folder;
  const std::u16string path = folder.Write("mirvoconfig.txt", "old text");
  const std::wstring wide(path.begin(), path.end());
  // As an editor that has the file open: others may read and write it, not replace it.
  HANDLE held = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const WriteResult result = ReplaceFileContents(path, std::string(10000, 'n'));
  // Closed before the checks, so the handle no longer blocks the removal of the file with its
  // folder, whatever the checks find.
  CloseHandle(held);
  EXPECT_FALSE(result.written);
  EXPECT_TRUE(IsReasonOneOf(result.reason, {ERROR_ACCESS_DENIED, ERROR_SHARING_VIOLATION}))
      << Narrow(result.reason);
  EXPECT_EQ(Contents(folder.Folder() / "mirvoconfig.txt"), "old text");
  EXPECT_EQ(FileCount(folder), 1u) << "the temporary file is removed";
}

#ifdef MIRVO_LINK_FOLDER
// The host made MIRVO_LINK_FOLDER\mirvoconfig.txt a symbolic link to store\settings.txt,
// which Wine shows as a plain file; the host checks afterwards that it is still a link.
TEST(SettingsFile, ASaveThroughAHostLinkWritesTheFileItLeadsTo) {
  const std::wstring folder = MIRVO_LINK_FOLDER;
  const std::u16string link = test::ToU16(std::filesystem::path(folder + L"\\mirvoconfig.txt"));
  const std::u16string real = test::ToU16(std::filesystem::path(folder + L"\\store\\settings.txt"));
  // Must hold before the save. Without a link, the save would write a plain file and the test
  // would say nothing about links.
  ASSERT_EQ(SystemFileSystem().FollowLinks(link).path, real);
  Settings settings;
  settings.fontFace = u"Linked Face";
  ASSERT_TRUE(WriteSettingsFile(link, settings));
  EXPECT_EQ(SystemFileSystem().FollowLinks(link).path, real) << "still the link";
  EXPECT_EQ(Contents(std::filesystem::path(real)), *FormatSettings(settings));
}
#endif
#else
// Sets the process's umask for the life of the object.
class UmaskScope {
public:
  // umask() sets the new mask and returns the old one in the same call, so the initializer does
  // both. The mask belongs to the whole process, so files created by other threads are affected as
  // well.
  explicit UmaskScope(mode_t mask) : previous(umask(mask)) {}
  ~UmaskScope() { umask(previous); }
  // A copy would restore the mask a second time, possibly over one that another scope has set
  // since.
  UmaskScope(const UmaskScope&) = delete;
  UmaskScope& operator=(const UmaskScope&) = delete;

private:
  mode_t previous;
};

// Follows links, so for a link this gives the mode of the file it leads to. The mask 07777 drops
// the file type: 0100640 becomes 0640. If stat fails, the failure is recorded and the zeroed
// structure gives 0.
mode_t ModeOf(const std::filesystem::path& path) {
  struct stat status = {};
  EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
  return status.st_mode & 07777;
}

TEST(ReplaceFileContents, AFailedWriteKeepsTheOldContents) {
  TempFolder folder;
  const std::u16string path = folder.Write("mirvoconfig.txt", "old text");
  // Files may grow to 100 bytes only: the write of the temporary file fails part way, with
  // EFBIG once SIGXFSZ no longer ends the process.
  rlimit previousLimit = {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previousLimit), 0);
  void (*previousHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
  // Lowers the soft limit and keeps the hard one, because a process without privileges could not
  // raise the hard limit again afterwards.
  rlimit limit = previousLimit;
  limit.rlim_cur = 100;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  const WriteResult result = ReplaceFileContents(path, std::string(5000, 'n'));
  // Restored before any check runs, since the limit holds for every file the process writes,
  // including a log that the test output may go to.
  setrlimit(RLIMIT_FSIZE, &previousLimit);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_FALSE(result.written);
  // The reason has to be the error of the write itself, not one from removing the temporary file
  // afterwards.
  EXPECT_EQ(result.reason, SystemText(EFBIG));
  EXPECT_EQ(Contents(folder.Folder() / "mirvoconfig.txt"), "old text");
  EXPECT_EQ(FileCount(folder), 1u) << "the temporary file is removed";
}

TEST(ReplaceFileContents, TheFileKeepsItsPermissionBits) {
  // A umask that takes bits from every one of them, so that no mode comes out right by it.
  const UmaskScope mask(0077);
  // Under the umask 0077 a new file asked for with 0644 comes out as 0600, so the old file's bits
  // have to be set explicitly on the new one. Mode 0444 shows that replacing needs no write
  // permission on the old file.
  for (mode_t mode : {0600, 0640, 0644, 0444, 0755, 0604, 0666}) {
    TempFolder folder;
    const std::u16string path = folder.Write("mirvoconfig.txt", "old");
    // chmod is not subject to the umask, so the old file really gets the mode under test.
    ASSERT_EQ(chmod((folder.Folder() / "mirvoconfig.txt").c_str(), mode), 0);
    ASSERT_TRUE(ReplaceFileContents(path, "new")) << std::oct << mode;
    EXPECT_EQ(Contents(folder.Folder() / "mirvoconfig.txt"), "new");
    EXPECT_EQ(ModeOf(folder.Folder() / "mirvoconfig.txt"), mode) << std::oct << mode;
  }
}

// Looks at the entry itself and does not follow it, so it also answers true for a link that leads
// nowhere or in a circle.
bool IsLink(const std::filesystem::path& path) { return std::filesystem::is_symlink(path); }

// Saving must write to the end of the chain of links. Renaming a temporary file onto the link's
// own path would replace the link with a plain file and leave the real file out of date.
TEST(SettingsFile, ASaveThroughALinkWritesTheFileItLeadsTo) {
  namespace fs = std::filesystem;
  struct Case {
    const char* name;
    // Makes the links in the folder; gives the settings file's place and the file it leads to.
    std::function<std::pair<fs::path, fs::path>(const fs::path&)> setUp;
  };
  const Case cases[] = {
      {"a link in the same folder",
       [](const fs::path& f) {
         // A relative target counts from the folder that holds the link, not from the working
         // directory of the process.
         fs::create_symlink("real.txt", f / "mirvoconfig.txt");
         return std::pair(f / "mirvoconfig.txt", f / "real.txt");
       }},
      {"a link into another folder, relative",
       [](const fs::path& f) {
         fs::create_directory(f / "dotfiles");
         fs::create_directory(f / "bin");
         // Resolved from bin, this leads to dotfiles/mirvo.txt; resolved from the top folder, it
         // would point outside the test's folder.
         fs::create_symlink("../dotfiles/mirvo.txt", f / "bin" / "mirvoconfig.txt");
         return std::pair(f / "bin" / "mirvoconfig.txt", f / "dotfiles" / "mirvo.txt");
       }},
      {"a link to a link, absolute",
       [](const fs::path& f) {
         fs::create_directory(f / "store");
         // Two steps are needed here: mirvoconfig.txt leads to middle.txt, which leads to
         // store/settings.txt. Stopping after the first would replace middle.txt.
         fs::create_symlink(f / "store" / "settings.txt", f / "middle.txt");
         fs::create_symlink(f / "middle.txt", f / "mirvoconfig.txt");
         return std::pair(f / "mirvoconfig.txt", f / "store" / "settings.txt");
       }},
  };
  // In the second round nothing exists at the end of the links, so the save has to create the file
  // there and not at the link.
  for (const bool targetExists : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (targetExists ? "" : ", to no file yet"));
      TempFolder folder;
      const auto [place, real] = c.setUp(folder.Folder());
      if (targetExists) {
        // The stream is a temporary object, so the file is flushed and closed at the end of this
        // statement, before its mode is set and the save begins.
        std::ofstream(real, std::ios::binary) << "Old\r\n8\r\n";
        fs::permissions(real, fs::perms(0640));
      }
      // Asks the entry itself and not its target, so links to a file that does not exist yet are
      // found too.
      const auto links = [&] {
        std::vector<fs::path> found;
        for (const auto& entry : fs::recursive_directory_iterator(folder.Folder())) {
          if (entry.is_symlink())
            found.push_back(entry.path());
        }
        return found;
      };
      const std::vector<fs::path> linksBefore = links();
      ASSERT_TRUE(WriteSettingsFile(test::ToU16(place), Settings()));
      EXPECT_TRUE(IsLink(place)) << "the link stays";
      EXPECT_EQ(links(), linksBefore);
      EXPECT_EQ(Contents(real), *FormatSettings(Settings()));
      if (targetExists) {
        EXPECT_EQ(ModeOf(real), 0640u) << "the file keeps its permission bits";
      }
      // Counts real files alone. is_regular_file follows links and would count a link to a file as
      // a second one, hence the extra test for links.
      std::size_t files = 0;
      for (const auto& entry : fs::recursive_directory_iterator(folder.Folder()))
        files += entry.is_regular_file() && !entry.is_symlink() ? 1 : 0;
      EXPECT_EQ(files, 1u) << "no temporary file, no second copy";
      Settings read;
      // Differs from the default face, so "Courier New" below must have come from the file.
      read.fontFace = u"Before";
      EXPECT_TRUE(ReadSettingsFile(test::ToU16(place), read)) << "read back through the link";
      EXPECT_EQ(read.fontFace, u"Courier New");
    }
  }
}

TEST(SettingsFile, ALinkLoopIsNotReplaced) {
  TempFolder folder;
  const std::filesystem::path a = folder.Folder() / "mirvoconfig.txt";
  const std::filesystem::path b = folder.Folder() / "other.txt";
  // The first argument is what the link holds and the second where it is made, so each of the two
  // names leads to the other and following them never reaches a file.
  std::filesystem::create_symlink(b, a);
  std::filesystem::create_symlink(a, b);
  const WriteResult result = WriteSettingsFile(test::ToU16(a), Settings());
  EXPECT_FALSE(result.written);
  EXPECT_EQ(result.reason, SystemText(ELOOP));
  EXPECT_TRUE(IsLink(a));
  EXPECT_TRUE(IsLink(b));
  // The two links are the two entries; a third would be a temporary file.
  EXPECT_EQ(FileCount(folder), 2u);
}

// A new file has no old mode to keep, so its mode is 0666 less the bits of the mask: 0022 gives
// 0644. The mask 0277 gives 0400, a file its owner may not open for writing, and the write must
// still succeed.
TEST(ReplaceFileContents, ANewFileGetsTheModeOfTheUmask) {
  struct Case {
    mode_t mask;
    mode_t expected;
  };
  for (const Case& c :
       {Case{0022, 0644}, Case{0077, 0600}, Case{0002, 0664}, Case{0, 0666}, Case{0277, 0400}}) {
    const UmaskScope mask(c.mask);
    TempFolder folder;
    ASSERT_TRUE(ReplaceFileContents(folder.PathOf("mirvoconfig.txt"), "new")) << std::oct << c.mask;
    EXPECT_EQ(ModeOf(folder.Folder() / "mirvoconfig.txt"), c.expected) << std::oct << c.mask;
  }
}
#endif

} // namespace
} // namespace mirvo
