/*
 * Runs the modal file-selection dialog with scripts that act on its controls while it is open,
 * then checks the returned button and the two paths left in the OpenFilesDialog record. Further
 * tests call ChooseFile directly and answer the system's file dialog, or check FolderOf against a
 * table. The answer to a nested dialog is registered with WhenDialogOpens before the click or call
 * that opens it, because that call returns after the nested dialog has closed. Each script
 * finishes with the command or click that ends its dialog.
 */
#include "dialogs/OpenFilesDialog.h"

#include "dialogs/RunDialog.h"
#include "resources/ResourceIds.h"

#include "tests/dialogs/DialogDriver.h"
#include "tests/support/TempFiles.h"
#include "text/TextConversion.h"

#include <commdlg.h>

#include <gtest/gtest.h>

namespace mirvo {
namespace {

using namespace test;

bool CompareEnabled(HWND dialog) { return IsWindowEnabled(GetDlgItem(dialog, IDOK)); }

TEST(OpenFilesDialog, HoldsItsControlsInTabOrder) {
  OpenFilesDialog open;
  RunModalScripted(IDD_OPEN_FILES, &OpenFilesDialogProcedure, nullptr, &open, [](HWND dialog) {
    EXPECT_EQ(WindowText(dialog), L"Select files to compare");
    struct Control {
      int id;
      const wchar_t* className;
      const wchar_t* text;
    };
    // The template's order, which Tab follows. The group box comes last and has the class Button,
    // as group boxes do; the edits are empty because the record is new.
    const Control controls[] = {
        {IDOK, L"Button", L"Compare"},
        {IDCANCEL, L"Button", L"Cancel"},
        {-1, L"Static", L"Old File:"},
        {IDC_OLD_FILE, L"Edit", L""},
        {IDC_OLD_FILE_BROWSE, L"Button", L"..."},
        {-1, L"Static", L"New File:"},
        {IDC_NEW_FILE, L"Edit", L""},
        {IDC_NEW_FILE_BROWSE, L"Button", L"..."},
        {-1, L"Button", L"Files"},
    };
    HWND child = GetWindow(dialog, GW_CHILD);
    for (const Control& control : controls) {
      ASSERT_NE(child, nullptr);
      EXPECT_EQ(static_cast<int>(static_cast<short>(GetDlgCtrlID(child))), control.id);
      // Window class names are not case-sensitive, so the reported spelling does not matter.
      EXPECT_EQ(_wcsicmp(ClassOf(child).c_str(), control.className), 0) << control.id;
      EXPECT_EQ(WindowText(child), control.text);
      child = GetWindow(child, GW_HWNDNEXT);
    }
    // Without this style an edit stops taking typed characters at its right edge, which would cut
    // long paths.
    EXPECT_TRUE(GetWindowLongPtrW(GetDlgItem(dialog, IDC_OLD_FILE), GWL_STYLE) & ES_AUTOHSCROLL);
    SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
  });
}

TEST(OpenFilesDialog, CompareIsEnabledOnlyWhileBothPathsAreSet) {
  OpenFilesDialog open;
  INT_PTR result =
      RunModalScripted(IDD_OPEN_FILES, &OpenFilesDialogProcedure, nullptr, &open, [](HWND dialog) {
        EXPECT_EQ(ItemText(dialog, IDC_OLD_FILE), L"");
        EXPECT_EQ(ItemText(dialog, IDC_NEW_FILE), L"");
        EXPECT_FALSE(CompareEnabled(dialog)) << "both empty";
        SetItemText(dialog, IDC_OLD_FILE, L"a.txt");
        EXPECT_FALSE(CompareEnabled(dialog)) << "only the old path";
        SetItemText(dialog, IDC_NEW_FILE, L"b.txt");
        EXPECT_TRUE(CompareEnabled(dialog)) << "both paths";
        SetItemText(dialog, IDC_OLD_FILE, L"");
        EXPECT_FALSE(CompareEnabled(dialog)) << "old path emptied";
        // Typing must update the button just as setting the text does; the unshifted key gives a
        // lower-case "x".
        PostKey(GetDlgItem(dialog, IDC_OLD_FILE), 'X', true);
        EXPECT_EQ(ItemText(dialog, IDC_OLD_FILE), L"x");
        EXPECT_TRUE(CompareEnabled(dialog)) << "one character typed";
        SendDlgItemMessageW(dialog, IDOK, BM_CLICK, 0, 0);
      });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(open.oldPath, L"x");
  EXPECT_EQ(open.newPath, L"b.txt");
}

// Cancel stores the edited paths too, so a caller has to look at the result before it uses them.
TEST(OpenFilesDialog, StartsWithTheOldPathSelectedAndReadsBothOnEitherButton) {
  for (int button : {IDOK, IDCANCEL}) {
    // A new record for each button, so the paths edited in the first round do not reach the
    // second.
    OpenFilesDialog open;
    open.oldPath = L"C:\\old file.c";
    open.newPath = L"C:\\new file.c";
    INT_PTR result = RunModalScripted(
        IDD_OPEN_FILES, &OpenFilesDialogProcedure, nullptr, &open, [&](HWND dialog) {
          HWND oldFile = GetDlgItem(dialog, IDC_OLD_FILE);
          Activate(dialog);
          EXPECT_EQ(GetFocus(), oldFile);
          DWORD start = 0, end = 0;
          SendMessageW(oldFile, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                       reinterpret_cast<LPARAM>(&end));
          EXPECT_EQ(start, 0u);
          // The record still holds the starting path here, 13 characters, so the whole text is
          // selected.
          EXPECT_EQ(end, open.oldPath.size());
          EXPECT_EQ(ItemText(dialog, IDC_NEW_FILE), L"C:\\new file.c");
          EXPECT_TRUE(CompareEnabled(dialog));
          // Taken verbatim: spaces and quotes stay.
          SetItemText(dialog, IDC_OLD_FILE, L" \"x.c\" ");
          SetItemText(dialog, IDC_NEW_FILE, L"y.c");
          SendMessageW(dialog, WM_COMMAND, button, 0);
        });
    EXPECT_EQ(result, button);
    EXPECT_EQ(open.oldPath, L" \"x.c\" ");
    EXPECT_EQ(open.newPath, L"y.c");
  }
}

// The file-name field of the Explorer-style open dialog: a combo box (cmb13) or an edit
// (edt1), depending on the system's version.
HWND FileNameField(HWND fileDialog) {
  // The combo box is tried first. GetDlgItem gives null for an ID the dialog lacks, and the caller
  // asserts that one of the two was found.
  for (int id : {0x47C, 0x480}) {
    if (HWND field = GetDlgItem(fileDialog, id))
      return field;
  }
  return nullptr;
}

TEST(OpenFilesDialog, PickingAFileReplacesOnlyThatPath) {
  TempFolder folder;
  // The folder exists but the file is not created. TempFolder is declared first and lives until
  // the test ends, so the path's folder is there while the dialog checks it.
  const std::wstring picked = ToWide(folder.PathOf("not yet there.txt"));
  OpenFilesDialog open;
  open.oldPath = L"old.c";
  open.newPath = L"new.c";
  RunModalScripted(IDD_OPEN_FILES, &OpenFilesDialogProcedure, nullptr, &open, [&](HWND dialog) {
    // The upper "...": a typed name of a file that does not exist, in an existing folder.
    bool shown = false;
    // The callback runs inside the click below, so the locals it captures by reference are still
    // alive.
    WhenDialogOpens(dialog, [&](HWND fileDialog) {
      shown = true;
      HWND field = FileNameField(fileDialog);
      ASSERT_NE(field, nullptr);
      EXPECT_EQ(WindowText(field), L"") << "starts with an empty file name";
      SetWindowTextW(field, picked.c_str());
      SendMessageW(fileDialog, WM_COMMAND, IDOK, 0);
    });
    SendDlgItemMessageW(dialog, IDC_OLD_FILE_BROWSE, BM_CLICK, 0, 0);
    // Without this flag the checks inside the callback would be skipped unnoticed if no file
    // dialog opened.
    EXPECT_TRUE(shown);
    EXPECT_EQ(ItemText(dialog, IDC_OLD_FILE), picked);
    EXPECT_EQ(ItemText(dialog, IDC_NEW_FILE), L"new.c");

    // The lower "...", cancelled: nothing changes.
    WhenDialogOpens(dialog,
                    [](HWND fileDialog) { SendMessageW(fileDialog, WM_COMMAND, IDCANCEL, 0); });
    SendDlgItemMessageW(dialog, IDC_NEW_FILE_BROWSE, BM_CLICK, 0, 0);
    EXPECT_EQ(ItemText(dialog, IDC_NEW_FILE), L"new.c");
    SendMessageW(dialog, WM_COMMAND, IDOK, 0);
  });
  EXPECT_EQ(open.oldPath, picked);
  EXPECT_EQ(open.newPath, L"new.c");
}

TEST(ChooseFile, CancelLeavesTheTargetAlone) {
  std::wstring target = L"unchanged";
  WhenDialogOpens(nullptr, [](HWND fileDialog) {
    EXPECT_EQ(WindowText(fileDialog).empty(), false) << "the system's own title";
    SendMessageW(fileDialog, WM_COMMAND, IDCANCEL, 0);
  });
  EXPECT_EQ(ChooseFile(nullptr, target), IDCANCEL);
  EXPECT_EQ(target, L"unchanged");
}

TEST(ChooseFile, OpensInTheFolderOfThePathInItsBox) {
  // The system folder is one that exists on any Windows machine.
  wchar_t system[MAX_PATH] = {};
  GetSystemDirectoryW(system, MAX_PATH);
  std::wstring target = std::wstring(system) + L"\\not-there.txt";
  std::wstring shown;
  WhenDialogOpens(nullptr, [&shown](HWND fileDialog) {
    wchar_t folder[MAX_PATH] = {};
    // Asked before the cancel, while the dialog still exists; the buffer size is in characters.
    SendMessageW(fileDialog, CDM_GETFOLDERPATH, MAX_PATH, reinterpret_cast<LPARAM>(folder));
    shown = folder;
    SendMessageW(fileDialog, WM_COMMAND, IDCANCEL, 0);
  });
  EXPECT_EQ(ChooseFile(nullptr, target), IDCANCEL);
  // The folder may come back in another letter case, which names the same folder.
  EXPECT_EQ(_wcsicmp(shown.c_str(), system), 0) << std::string(shown.begin(), shown.end());
}

TEST(FolderOf, IsThePathUpToItsLastSeparator) {
  // A drive's root keeps its separator, since "C:" alone means the current folder of that drive.
  // Both kinds of slash count, and a bare file name or an empty path gives an empty folder.
  const std::pair<std::wstring, std::wstring> cases[] = {
      {L"C:\\work\\a.txt", L"C:\\work"},
      {L"C:\\a.txt", L"C:\\"},
      {L"Z:/tmp/b.c", L"Z:/tmp"},
      {L"\\\\server\\share\\c.h", L"\\\\server\\share"},
      {L"a.txt", L""},
      {L"", L""},
  };
  for (const auto& [path, folder] : cases)
    EXPECT_EQ(FolderOf(path), folder) << std::string(path.begin(), path.end());
}

} // namespace
} // namespace mirvo
