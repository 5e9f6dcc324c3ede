// The main window's dialog commands and its settings file, on a real MainWindow.

#include "app/RunApplication.h"
#include "dialogs/ActiveDialog.h"
#include "resources/ResourceIds.h"

#include "tests/app/MainWindowFixture.h"
#include "tests/dialogs/DialogDriver.h"
#include "tests/view/RichEditFixture.h"

#include <richedit.h>

#include <fstream>
#include <iterator>

namespace mirvo {
namespace {

using namespace test;

// The exact bytes a save produces from the default settings: face, size, then four colours as
// decimal red, green and blue, the second being the added colour and the last the background.
// Lines end in CR LF.
constexpr char DefaultFile[] =
    "Courier New\r\n11\r\n128 128 128\r\n0 0 255\r\n255 0 0\r\n255 255 255\r\n";

class DialogCommandsTest : public MainWindowTest {
protected:
  // Reads in binary mode so that line endings are compared as they are on disk. A missing file
  // gives a text that no settings file would hold, which keeps it distinct from an empty one.
  std::string SettingsBytes() const {
    std::ifstream in(folder.Folder() / "mirvoconfig.txt", std::ios::binary);
    if (!in)
      return "(no file)";
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  // Runs a command that opens a modal dialog over the main window, answering it with script.
  void CommandAnswered(int command, DialogScript script) {
    // Expectations inside a script that never runs would pass unnoticed, so the flag proves that
    // the dialog really opened.
    bool answered = false;
    // The script has to be waiting before the command is given, because a modal dialog holds up
    // Command until it is closed.
    WhenDialogOpens(window->hwnd, [&](HWND dialog) {
      answered = true;
      script(dialog);
    });
    Command(command);
    EXPECT_TRUE(answered) << "command " << command;
  }

  // Selects by character position in the listing; equal start and end leave just a caret, which
  // Find treats as no selection.
  void PlaceSelection(LONG start, LONG end) {
    CHARRANGE range = {start, end};
    SendMessageW(window->View().Handle(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
  }

  // Runs the program's own message loop over what is queued.
  void RunQueuedMessages() {
    // The program's own accelerator table is what turns a posted F3 into the Find Next command.
    HACCEL accelerators =
        LoadAcceleratorsW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAINFRAME));
    // The quit message is delivered only once no posted messages are left, so the loop handles the
    // queued keys first and then returns instead of waiting for more.
    PostQuitMessage(0);
    RunMessageLoop(window->hwnd, accelerators, [this] { window->UpdateCommandStates(); });
  }
};

TEST_F(DialogCommandsTest, AboutOpensOverTheMainWindow) {
  Open();
  CommandAnswered(IDM_ABOUT, [](HWND dialog) {
    EXPECT_EQ(WindowText(dialog), L"About Mirvo");
    // The key is still in the queue when the script returns; the modal loop then takes it and
    // turns Return into the default button's click.
    PostKey(dialog, VK_RETURN, false);
  });
}

// No settings file is written beforehand, so the saved bytes can come only from the defaults
// passing through the dialog unchanged.
TEST_F(DialogCommandsTest, OptionsOkWithNothingChangedWritesTheDefaultFile) {
  MainWindow& main = Open();
  CommandAnswered(IDM_OPTIONS, [](HWND dialog) {
    EXPECT_EQ(WindowText(dialog), L"Options");
    SendDlgItemMessageW(dialog, IDOK, BM_CLICK, 0, 0);
  });
  EXPECT_EQ(SettingsBytes(), DefaultFile);
  EXPECT_STREQ(main.View().LogFont().lfFaceName, L"Courier New");
  EXPECT_TRUE(main.View().lineKinds.empty()) << "no paths: no comparison";
}

TEST_F(DialogCommandsTest, OptionsCancelChangesNothingAndWritesNothing) {
  // Bare LF endings make even a save of the same values visible, since the program writes CR LF.
  const std::string existing = "Arial\n9\n1 2 3\n4 5 6\n7 8 9\n10 11 12\n";
  folder.Write("mirvoconfig.txt", existing);
  MainWindow& main = Open();
  ASSERT_EQ(main.settings.fontFace, u"Arial");
  CommandAnswered(IDM_OPTIONS, [](HWND dialog) {
    EXPECT_EQ(ItemText(dialog, IDC_FONT_FACE), L"Arial");
    EXPECT_EQ(ItemText(dialog, IDC_FONT_SIZE), L"9");
    SetItemText(dialog, IDC_FONT_SIZE, L"14");
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_FONT_SIZE, CBN_EDITCHANGE), 0);
    // If Cancel let this through, the added colour would become 0x008000 in place of the file's 4
    // 5 6.
    SendDlgItemMessageW(dialog, IDC_ADDED_COLOR, CB_SETCURSEL, 13, 0);
    // CB_SETCURSEL does not notify the parent, so the notification a user's choice would cause is
    // sent by hand.
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_ADDED_COLOR, CBN_SELCHANGE), 0);
    PostKey(dialog, VK_ESCAPE, false);
  });
  EXPECT_EQ(SettingsBytes(), existing);
  EXPECT_EQ(main.settings.fontSize, 9);
  // The file's "4 5 6" is red, green, blue, and red goes in the lowest byte: 0x060504.
  EXPECT_EQ(main.settings.addedColor, 0x060504u);
}

TEST_F(DialogCommandsTest, SettingsFileGivesTheListingItsFontAndColours) {
  folder.Write("mirvoconfig.txt", "Arial\r\n15\r\n1 2 3\r\n0 128 0\r\n128 0 0\r\n10 20 30\r\n");
  const std::u16string oldPath = folder.Write("old.txt", "same\nold line\n");
  const std::u16string newPath = folder.Write("new.txt", "same\nold line\nadded here\n");
  MainWindow& main = Open(oldPath, newPath);
  // 10, 20 and 30 are 0x0A, 0x14 and 0x1E, stored with blue highest.
  EXPECT_EQ(main.settings.backgroundColor, 0x1E140Au);
  const std::wstring text = ViewText();
  // Offsets in the text serve directly as character positions in the control. A text that is not
  // found becomes -1 in the cast, which the assertions below catch.
  const auto same = static_cast<LONG>(text.find(L"same"));
  const auto added = static_cast<LONG>(text.find(L"added here"));
  ASSERT_GE(same, 0);
  ASSERT_GE(added, 0);
  const CHARFORMATW unchanged = FormatAt(main.View().Handle(), same);
  EXPECT_EQ(unchanged.crTextColor, 0x030201u);
  EXPECT_STREQ(unchanged.szFaceName, L"Arial");
  // RichEdit measures yHeight in twips, 20 to the point, so 15 points are 300.
  EXPECT_EQ(unchanged.yHeight, 15 * 20);
  const CHARFORMATW addedFormat = FormatAt(main.View().Handle(), added);
  EXPECT_EQ(addedFormat.crTextColor, 0x008000u);
  EXPECT_TRUE(addedFormat.dwEffects & CFE_BOLD);
}

// OK has three effects that are checked apart: the settings in memory, the listing already on
// screen, and the file.
TEST_F(DialogCommandsTest, OptionsOkAppliesRerunsAndSaves) {
  const std::u16string oldPath = folder.Write("old.txt", "same\n");
  const std::u16string newPath = folder.Write("new.txt", "same\nadded here\n");
  MainWindow& main = Open(oldPath, newPath);
  CommandAnswered(IDM_OPTIONS, [](HWND dialog) {
    SendDlgItemMessageW(dialog, IDC_ADDED_COLOR, CB_SETCURSEL, 13, 0); // Green
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_ADDED_COLOR, CBN_SELCHANGE), 0);
    SetItemText(dialog, IDC_FONT_SIZE, L"9");
    SendMessageW(dialog, WM_COMMAND, IDOK, 0);
  });
  EXPECT_EQ(main.settings.addedColor, 0x008000u);
  EXPECT_EQ(main.settings.fontSize, 9);
  // The text is read after the dialog has closed, so the position belongs to the rewritten
  // listing.
  const auto added = static_cast<LONG>(ViewText().find(L"added here"));
  ASSERT_GE(added, 0);
  EXPECT_EQ(FormatAt(main.View().Handle(), added).crTextColor, 0x008000u) << "listing rewritten";
  // Only the size and the second colour differ from DefaultFile; the untouched settings must come
  // through the save as they were.
  EXPECT_EQ(SettingsBytes(),
            "Courier New\r\n9\r\n128 128 128\r\n0 128 0\r\n255 0 0\r\n255 255 255\r\n");
}

// The settings in memory and the file part ways here: the listing can use the face, while the save
// must give up without touching the old file.
TEST_F(DialogCommandsTest, AFaceTheFileCannotHoldIsUsedButNotSaved) {
  folder.Write("mirvoconfig.txt", DefaultFile);
  MainWindow& main = Open();
  CommandAnswered(IDM_OPTIONS, [](HWND dialog) {
    SetItemText(dialog, IDC_FONT_FACE, L"\u6E38\u30B4\u30B7\u30C3\u30AF");
    SendMessageW(dialog, WM_COMMAND, IDOK, 0);
  });
  EXPECT_EQ(main.settings.fontFace, u"\u6E38\u30B4\u30B7\u30C3\u30AF");
  // The file held these bytes before the dialog opened, so a save that truncated it before failing
  // would show here.
  EXPECT_EQ(SettingsBytes(), DefaultFile);
  EXPECT_FALSE(main.SaveSettings());
}

TEST_F(DialogCommandsTest, OpenComparesTheConfirmedPathsOnly) {
  const std::u16string oldPath = folder.Write("old.txt", "a\n");
  const std::u16string newPath = folder.Write("new.txt", "a\nb\n");
  MainWindow& main = Open();
  CommandAnswered(IDM_OPEN, [&](HWND dialog) {
    // The window was opened without paths, so there is nothing to confirm until both names are
    // set.
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
    SetItemText(dialog, IDC_OLD_FILE, ToWide(oldPath));
    SetItemText(dialog, IDC_NEW_FILE, ToWide(newPath));
    SendDlgItemMessageW(dialog, IDOK, BM_CLICK, 0, 0);
  });
  EXPECT_EQ(main.oldFilePath, ToWide(oldPath));
  EXPECT_EQ(Title(), L"Mirvo - " + ToWide(newPath));
  // One kind is kept for each line of the listing: "a", which is in both files, and the added "b".
  EXPECT_EQ(main.View().lineKinds.size(), 2u);

  // The second round starts from the confirmed paths and leaves by Cancel. The names typed here
  // must reach neither the stored paths nor a comparison.
  CommandAnswered(IDM_OPEN, [&](HWND dialog) {
    EXPECT_EQ(ItemText(dialog, IDC_NEW_FILE), ToWide(newPath));
    SetItemText(dialog, IDC_OLD_FILE, L"elsewhere.txt");
    SetItemText(dialog, IDC_NEW_FILE, L"other.txt");
    SendDlgItemMessageW(dialog, IDCANCEL, BM_CLICK, 0, 0);
  });
  EXPECT_EQ(main.oldFilePath, ToWide(oldPath)) << "Cancel keeps the paths";
  EXPECT_EQ(main.newFilePath, ToWide(newPath));
  EXPECT_TRUE(messageBoxes.empty());
}

TEST_F(DialogCommandsTest, FindSeriesThroughTheDialogAndF3) {
  const std::u16string oldPath = folder.Write("old.txt", "abc one\nsame\n");
  const std::u16string newPath = folder.Write("new.txt", "abc one\nsame\nabc two\n");
  MainWindow& main = Open(oldPath, newPath);
  const std::wstring text = ViewText();
  const auto first = static_cast<LONG>(text.find(L"abc"));
  // Starting one past the first match keeps the search from finding it again.
  const auto second = static_cast<LONG>(text.find(L"abc", static_cast<std::size_t>(first) + 1));
  ASSERT_GE(first, 0);
  ASSERT_GT(second, first);

  // The selection has to be in place before the command, which copies it into the dialog's text.
  PlaceSelection(first, first + 3);
  Command(IDM_FIND);
  HWND find = main.findDialog.hwnd;
  ASSERT_NE(find, nullptr);
  EXPECT_TRUE(IsWindowVisible(find));
  EXPECT_EQ(ItemText(find, IDC_FIND_TEXT), L"abc") << "preset with the selection";
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(find, IDOK)));

  // The command is sent, not posted, so the search is over and the selection moved when the call
  // returns.
  auto findNext = [&] { SendMessageW(find, WM_COMMAND, IDOK, 0); };
  findNext();
  EXPECT_EQ(SelectionOf(main.View().Handle()).cpMin, first) << "the preset selection itself";
  findNext();
  EXPECT_EQ(SelectionOf(main.View().Handle()).cpMin, second);
  EXPECT_TRUE(messageBoxes.empty());
  // Both matches have been visited, so this search wraps to the one the series began with. The
  // message comes exactly then, and its owner is the dialog, not the main window.
  findNext();
  EXPECT_EQ(SelectionOf(main.View().Handle()).cpMin, first);
  ASSERT_EQ(messageBoxes.size(), 1u);
  EXPECT_EQ(messageBoxes[0].text, L"Find reached the starting point of the search.");
  EXPECT_EQ(messageBoxes[0].owner, find);

  // F3 while the dialog is active goes to the main window's accelerators first. (The idle
  // call that follows the typing in the dialog has enabled Find Next.)
  main.UpdateCommandStates();
  SetActiveWindow(find);
  SetFocus(GetDlgItem(find, IDC_FIND_TEXT));
  // The key is left in the queue because PumpMessages knows no accelerators; RunQueuedMessages
  // passes it through the program's own loop.
  PostKey(GetDlgItem(find, IDC_FIND_TEXT), VK_F3, false);
  RunQueuedMessages();
  EXPECT_EQ(SelectionOf(main.View().Handle()).cpMin, first) << "a new series: its first match";
  PostKey(GetDlgItem(find, IDC_FIND_TEXT), VK_F3, false);
  RunQueuedMessages();
  EXPECT_EQ(SelectionOf(main.View().Handle()).cpMin, second);

  // Hidden by Escape, shown again by the next Find: the same window, the text kept.
  PostKey(GetDlgItem(find, IDC_FIND_TEXT), VK_ESCAPE, false);
  RunQueuedMessages();
  EXPECT_FALSE(IsWindowVisible(find));
  PlaceSelection(0, 0);
  Command(IDM_FIND);
  EXPECT_EQ(main.findDialog.hwnd, find);
  EXPECT_TRUE(IsWindowVisible(find));
  EXPECT_EQ(ItemText(find, IDC_FIND_TEXT), L"abc") << "an empty selection keeps the text";
  // Escape only hides this modeless dialog, so the test has to destroy the window itself.
  DestroyWindow(find);
}

} // namespace
} // namespace mirvo
