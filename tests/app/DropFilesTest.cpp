// Files dropped on a real MainWindow: a drop built as the shell builds it (a DROPFILES
// header and a double-null-terminated list of wide names in global memory) sent as
// WM_DROPFILES; the paths, the title, the listing, the refusals and the drop's release.

#include "tests/app/MainWindowFixture.h"
#include "tests/support/Kinds.h"

#include <shlobj.h>

#include <cstring>
#include <string>
#include <vector>

namespace mirvo {
namespace {

using test::Kinds;

// The names in the order a drop lists them: DragQueryFileW's index 0 first.
HGLOBAL MakeDrop(const std::vector<std::wstring>& paths) {
  // The names "a" and "b" become a, NUL, b, NUL, NUL: five wide characters, ten bytes. The extra
  // NUL marks the end of the list.
  std::wstring list;
  for (const std::wstring& path : paths) {
    list += path;
    list += L'\0';
  }
  list += L'\0';
  const std::size_t bytes = list.size() * sizeof(wchar_t);
  // GHND gives movable, zeroed memory, so the block has to be locked for a pointer and its handle
  // can be checked after it is freed.
  HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + bytes);
  if (memory == nullptr)
    return nullptr;
  auto* header = static_cast<DROPFILES*>(GlobalLock(memory));
  // This is the offset of the names in bytes from the start of the header, not a pointer.
  header->pFiles = sizeof(DROPFILES);
  header->pt = {200, 200};
  // The drop point is in client coordinates when fNC is false; fWide says that the names are
  // UTF-16.
  header->fNC = FALSE;
  header->fWide = TRUE;
  // The header pointer is cast to bytes first, since adding to a DROPFILES pointer would advance
  // by whole headers.
  std::memcpy(reinterpret_cast<unsigned char*>(header) + sizeof(DROPFILES), list.data(), bytes);
  GlobalUnlock(memory);
  // The block is returned unlocked, and whoever receives the drop has to free it.
  return memory;
}

// Drops go straight to the window procedure with SendMessageW, so no mouse or shell is involved.
// Results are read from the window's paths, title and view, and from the fixture's list of message
// boxes.
class DropFilesTest : public test::MainWindowTest {
protected:
  // Sends the drop to the window as the system delivers it, and checks that the window
  // answered 0 and released the drop's memory (DragFinish frees it).
  void Drop(const std::vector<std::wstring>& paths) {
    HGLOBAL drop = MakeDrop(paths);
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(SendMessageW(window->hwnd, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0), 0);
    // GlobalFlags returns GMEM_INVALID_HANDLE for a handle that has been freed. Refused drops pass
    // through here too, so they must release their memory as well.
    EXPECT_EQ(GlobalFlags(drop), GMEM_INVALID_HANDLE) << "the drop was not released";
    // The comparison runs on its own thread; without the wait a test would read the listing from
    // before the drop.
    WaitForComparison();
  }

  std::wstring Path(const char* name, const char* bytes) {
    return ToWide(folder.Write(name, bytes));
  }

  // The listing without its closing timing line.
  std::wstring Listing() const {
    std::wstring text = ViewText();
    // The last parenthesis is sought because the timing line closes the text, so one inside a
    // file's own lines does not cut the listing short. A text without any is returned whole.
    const std::size_t timing = text.rfind(L'(');
    return timing == std::wstring::npos ? text : text.substr(0, timing);
  }
};

TEST_F(DropFilesTest, WindowAcceptsDroppedFiles) {
  MainWindow& main = Open();
  // The system sends WM_DROPFILES only to windows with this style. The other tests send the
  // message themselves and would pass without it.
  EXPECT_NE(GetWindowLongPtrW(main.hwnd, GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0);
}

TEST_F(DropFilesTest, TwoFilesAreComparedTheFirstAsTheOldFile) {
  MainWindow& main = Open();
  // The names hold characters outside ASCII, written as UTF-8 bytes, so a path that loses them on
  // its way through the drop fails the comparisons below.
  const std::wstring oldPath = Path("old caf\xC3\xA9.txt", "same\nold only\nlast\n");
  const std::wstring newPath = Path("new \xE2\x82\xAC.txt", "same\nlast\nnew only\n");
  Drop({oldPath, newPath});

  EXPECT_EQ(main.oldFilePath, oldPath);
  EXPECT_EQ(main.newFilePath, newPath);
  EXPECT_EQ(Title(), L"Mirvo - " + newPath);
  EXPECT_EQ(Listing(), L"same\rold only\rlast\rnew only\r");
  EXPECT_EQ(main.View().lineKinds, Kinds({0, 2, 0, 1})); // the old file's line struck out
  EXPECT_TRUE(messageBoxes.empty());
  // As after Open: the caret on the first change.
  EXPECT_EQ(SelectedLine(), 1);
  EXPECT_EQ(GetFocus(), main.View().Handle());
}

TEST_F(DropFilesTest, ADropWhileAModalBoxIsOpenIsRefused) {
  const std::wstring oldPath = Path("old.txt", "one\ntwo\n");
  const std::wstring newPath = Path("new.txt", "one\nthree\n");
  MainWindow& main = Open(ToU16(oldPath), ToU16(newPath));
  // A finished comparison puts its listing into a new control, so an unchanged handle later proves
  // that none took place.
  const HWND view = main.View().Handle();
  // A modal dialog or message box disables its owner while it is open.
  EnableWindow(main.hwnd, FALSE);
  // Disabling a window blocks its mouse and keyboard input but not sent messages, so the drop
  // still arrives and the window itself has to refuse it.
  Drop({Path("other old.txt", "x\n"), Path("other new.txt", "y\n")});
  EnableWindow(main.hwnd, TRUE);
  EXPECT_EQ(main.oldFilePath, oldPath);
  EXPECT_EQ(main.newFilePath, newPath);
  EXPECT_EQ(main.View().Handle(), view) << "no comparison";
  // This refusal is silent, unlike those for folders or too many files.
  EXPECT_TRUE(messageBoxes.empty());

  // Once the box is closed a drop is compared again.
  Drop({Path("other new.txt", "y\n")});
  EXPECT_NE(main.View().Handle(), view);
}

TEST_F(DropFilesTest, OneFileReplacesTheNewFileAndIsCompared) {
  const std::wstring oldPath = Path("old.txt", "one\ntwo\n");
  const std::wstring newPath = Path("new.txt", "one\nthree\n");
  MainWindow& main = Open(ToU16(oldPath), ToU16(newPath));
  // Against the old file only "added" is new. Had the old file been replaced instead, "three"
  // would appear in the listing.
  const std::wstring otherPath = Path("other.txt", "one\ntwo\nadded\n");
  Drop({otherPath});

  EXPECT_EQ(main.oldFilePath, oldPath);
  EXPECT_EQ(main.newFilePath, otherPath);
  EXPECT_EQ(Title(), L"Mirvo - " + otherPath);
  EXPECT_EQ(Listing(), L"one\rtwo\radded\r");
  EXPECT_EQ(main.View().lineKinds, Kinds({0, 0, 1}));
  EXPECT_TRUE(messageBoxes.empty());
}

TEST_F(DropFilesTest, FilesDroppedOneAtATimeOnAnEmptyWindowAreComparedInThatOrder) {
  MainWindow& main = Open();
  const HWND emptyView = main.View().Handle();
  const std::wstring firstPath = Path("first.txt", "kept\ngone\n");
  const std::wstring secondPath = Path("second.txt", "kept\ncome\n");

  Drop({firstPath});
  // A single file goes into the new file's place even when both are empty, and the title stays
  // bare until there is a pair.
  EXPECT_TRUE(main.oldFilePath.empty());
  EXPECT_EQ(main.newFilePath, firstPath);
  EXPECT_EQ(Title(), L"Mirvo") << "nothing to compare with yet";
  EXPECT_EQ(main.View().Handle(), emptyView) << "no comparison";

  Drop({secondPath});
  // With no old file set, the earlier new file moves into its place. Once both are set, a single
  // drop leaves the old file alone, as the test before shows.
  EXPECT_EQ(main.oldFilePath, firstPath);
  EXPECT_EQ(main.newFilePath, secondPath);
  EXPECT_EQ(Title(), L"Mirvo - " + secondPath);
  EXPECT_EQ(Listing(), L"kept\rgone\rcome\r");
  EXPECT_EQ(main.View().lineKinds, Kinds({0, 2, 1}));
  EXPECT_TRUE(messageBoxes.empty());
}

TEST_F(DropFilesTest, MoreThanTwoFilesAreRefusedAndNothingChanges) {
  const std::wstring oldPath = Path("old.txt", "a\n");
  const std::wstring newPath = Path("new.txt", "b\n");
  MainWindow& main = Open(ToU16(oldPath), ToU16(newPath));
  const HWND view = main.View().Handle();
  const std::wstring listing = ViewText();

  Drop({Path("1.txt", "1\n"), Path("2.txt", "2\n"), Path("3.txt", "3\n")});
  // The size is asserted, not just expected, because the next lines index the first box.
  ASSERT_EQ(messageBoxes.size(), 1u);
  EXPECT_EQ(messageBoxes[0].caption, L"Mirvo");
  EXPECT_EQ(messageBoxes[0].text, L"Mirvo compares two files at a time. Drop two files to "
                                  L"compare them, or one file to compare the old file with it.");
  EXPECT_EQ(messageBoxes[0].owner, main.hwnd);
  EXPECT_EQ(main.oldFilePath, oldPath);
  EXPECT_EQ(main.newFilePath, newPath);
  EXPECT_EQ(Title(), L"Mirvo - " + newPath);
  // Both paths, the title and the control are checked, as a drop taken in part could change one
  // and leave the others.
  EXPECT_EQ(main.View().Handle(), view) << "no comparison";
  EXPECT_EQ(ViewText(), listing);
}

TEST_F(DropFilesTest, AFolderAmongTheDroppedIsRefusedAndNothingChanges) {
  const std::wstring oldPath = Path("old.txt", "a\n");
  const std::wstring newPath = Path("new.txt", "b\n");
  MainWindow& main = Open(ToU16(oldPath), ToU16(newPath));
  const HWND view = main.View().Handle();
  // PathOf only names the place; the directory is created on the next line.
  const std::wstring folderPath = ToWide(folder.PathOf("a folder"));
  ASSERT_TRUE(CreateDirectoryW(folderPath.c_str(), nullptr));
  const std::wstring filePath = Path("file.txt", "c\n");

  // The folder comes second, first and alone, so a check of just the first name, or of pairs only,
  // would fail one of the drops.
  const std::vector<std::vector<std::wstring>> drops = {{filePath, folderPath},
                                                        {folderPath, filePath},
                                                        {folderPath}};
  for (const auto& drop : drops) {
    // The boxes are cleared for each drop, so the count of one below belongs to that drop alone.
    messageBoxes.clear();
    Drop(drop);
    ASSERT_EQ(messageBoxes.size(), 1u);
    EXPECT_EQ(messageBoxes[0].caption, L"Mirvo");
    EXPECT_EQ(messageBoxes[0].text, L"Folders cannot be compared, only files:\n" + folderPath);
    EXPECT_EQ(main.oldFilePath, oldPath);
    EXPECT_EQ(main.newFilePath, newPath);
    EXPECT_EQ(Title(), L"Mirvo - " + newPath);
    EXPECT_EQ(main.View().Handle(), view) << "no comparison";
  }
}

TEST_F(DropFilesTest, ADroppedFileThatCannotBeReadShowsTheErrorAndKeepsTheListing) {
  const std::wstring oldPath = Path("old.txt", "a\n");
  const std::wstring newPath = Path("new.txt", "b\n");
  MainWindow& main = Open(ToU16(oldPath), ToU16(newPath));
  const std::wstring listing = ViewText();
  const std::wstring missingPath = ToWide(folder.PathOf("missing.txt"));

  Drop({missingPath});
  // Unlike a refused drop, this one is accepted: the new path stays set although reading it fails,
  // and only the listing is kept.
  EXPECT_EQ(main.newFilePath, missingPath);
  ASSERT_EQ(messageBoxes.size(), 1u);
  EXPECT_EQ(messageBoxes[0].caption, L"Error");
  EXPECT_EQ(messageBoxes[0].text,
            L"The new file could not be read:\n" + missingPath + L"\n\nFile not found");
  EXPECT_EQ(ViewText(), listing);
}

} // namespace
} // namespace mirvo
