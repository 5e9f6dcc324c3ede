// Saving the settings after Options -> OK, on a real MainWindow: a save that fails says so
// in a box over the main window, with the file's path and the system's reason; the values
// stay in effect and the old file stays as it was. How files without a signature are read is
// saved too, and a change of it compares the files again.

#include "resources/ResourceIds.h"
#include "view/ResultLogFont.h"

#include "tests/app/MainWindowFixture.h"
#include "tests/dialogs/DialogDriver.h"
#include "tests/support/Kinds.h"

#include <fstream>
#include <functional>
#include <iterator>

namespace mirvo {
namespace {

using namespace test;

std::string Contents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return "(no file)";
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The texts of a window's Static children, one after another.
std::wstring StaticTexts(HWND window) {
  std::wstring texts;
  EnumChildWindows(
      window,
      [](HWND child, LPARAM parameter) -> BOOL {
        if (ClassOf(child) == L"Static")
          *reinterpret_cast<std::wstring*>(parameter) += WindowText(child) + L"\n";
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&texts));
  return texts;
}

class SettingsSaveTest : public MainWindowTest {
protected:
  // As Open, with the settings file looked for in directory.
  MainWindow& OpenIn(const std::wstring& directory) {
    window = std::make_unique<MainWindow>(directory);
    window->Create(GetModuleHandleW(nullptr), L"Mirvo");
    DispatchWaitingMessages();
    return *window;
  }

  std::wstring FolderPath() const { return ToWide(ToU16(folder.Folder())) + L"\\"; }

  // Options -> OK with the size changed to 14 points.
  void ConfirmOptionsWithSize14() {
    bool answered = false;
    WhenDialogOpens(window->hwnd, [&](HWND dialog) {
      answered = true;
      SetItemText(dialog, IDC_FONT_SIZE, L"14");
      SendMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    Command(IDM_OPTIONS);
    EXPECT_TRUE(answered) << "the Options dialog opened";
  }
};

TEST_F(SettingsSaveTest, AFailedSaveSaysWhyAndKeepsTheValuesAndTheOldFile) {
  struct Case {
    const char* name;
    // Sets up the folder and gives the directory the window looks for its file in.
    std::function<std::wstring()> directory;
    std::vector<std::wstring> reasons; // the text holds one of these
    std::string oldFile;               // what the settings file holds before and after
  };
  const std::wstring faceOutsideTheFile = L"\u6E38\u30B4\u30B7\u30C3\u30AF";
  // Held open as an editor holds it: others may read and write, not delete or replace.
  HANDLE held = INVALID_HANDLE_VALUE;
  const Case cases[] = {
      {"a missing folder",
       [this] { return FolderPath() + L"missing\\"; },
       {SystemText(ERROR_PATH_NOT_FOUND), SystemText(ERROR_DIRECTORY)},
       "(no file)"},
      {"a folder of the settings file's name",
       [this] {
         std::filesystem::create_directory(folder.Folder() / "mirvoconfig.txt");
         return FolderPath();
       },
       {SystemText(ERROR_ACCESS_DENIED)},
       "(no file)"},
      {"the file held open without delete sharing",
       [this, &held] {
         const std::wstring path = ToWide(folder.Write("mirvoconfig.txt", "Arial\r\n9\r\n"));
         held = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
         EXPECT_NE(held, INVALID_HANDLE_VALUE);
         return FolderPath();
       },
       {SystemText(ERROR_SHARING_VIOLATION), SystemText(ERROR_ACCESS_DENIED)},
       "Arial\r\n9\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::wstring directory = c.directory();
    MainWindow& main = OpenIn(directory);
    messageBoxes.clear();
    ConfirmOptionsWithSize14();
    if (held != INVALID_HANDLE_VALUE) {
      CloseHandle(held);
      held = INVALID_HANDLE_VALUE;
    }

    ASSERT_EQ(messageBoxes.size(), 1u);
    const MessageBoxRequest& box = messageBoxes[0];
    EXPECT_EQ(box.owner, main.hwnd);
    EXPECT_EQ(box.caption, L"Mirvo");
    const UINT icon = box.style & MB_ICONMASK;
    EXPECT_TRUE(icon == MB_ICONWARNING || icon == MB_ICONERROR) << std::hex << box.style;
    EXPECT_NE(box.text.find(L"settings could not be saved"), std::wstring::npos)
        << Narrow(box.text);
    EXPECT_NE(box.text.find(directory + L"mirvoconfig.txt"), std::wstring::npos)
        << Narrow(box.text);
    bool reasonGiven = false;
    for (const std::wstring& reason : c.reasons)
      reasonGiven = reasonGiven || (!reason.empty() && box.text.find(reason) != std::wstring::npos);
    EXPECT_TRUE(reasonGiven) << Narrow(box.text);

    EXPECT_EQ(main.settings.fontSize, 14) << "in effect for this run";
    EXPECT_EQ(main.View().LogFont().lfHeight, ResultLogFont(L"Courier New", 14).lfHeight);
    EXPECT_EQ(Contents(folder.Folder() / "mirvoconfig.txt"), c.oldFile);

    DestroyWindow(main.hwnd);
    window.reset();
    std::filesystem::remove_all(folder.Folder() / "mirvoconfig.txt");
  }
}

TEST_F(SettingsSaveTest, AFaceTheFileCannotHoldIsNamedInTheBox) {
  const std::string old = "Arial\r\n9\r\n";
  folder.Write("mirvoconfig.txt", old);
  MainWindow& main = OpenIn(FolderPath());
  const std::wstring face = L"\u6E38\u30B4\u30B7\u30C3\u30AF";
  WhenDialogOpens(main.hwnd, [&](HWND dialog) {
    SetItemText(dialog, IDC_FONT_FACE, face);
    SendMessageW(dialog, WM_COMMAND, IDOK, 0);
  });
  Command(IDM_OPTIONS);
  ASSERT_EQ(messageBoxes.size(), 1u);
  EXPECT_EQ(messageBoxes[0].owner, main.hwnd);
  EXPECT_NE(messageBoxes[0].text.find(face), std::wstring::npos) << Narrow(messageBoxes[0].text);
  EXPECT_NE(messageBoxes[0].text.find(FolderPath() + L"mirvoconfig.txt"), std::wstring::npos);
  EXPECT_EQ(ToWide(main.settings.fontFace), face);
  EXPECT_EQ(Contents(folder.Folder() / "mirvoconfig.txt"), old);
}

TEST_F(SettingsSaveTest, ASaveThatSucceedsShowsNothing) {
  MainWindow& main = OpenIn(FolderPath());
  ConfirmOptionsWithSize14();
  EXPECT_TRUE(messageBoxes.empty()) << Narrow(messageBoxes.empty() ? L"" : messageBoxes[0].text);
  EXPECT_EQ(main.settings.fontSize, 14);
  EXPECT_EQ(Contents(folder.Folder() / "mirvoconfig.txt"),
            "Courier New\r\n14\r\n128 128 128\r\n0 0 255\r\n255 0 0\r\n255 255 255\r\n");
}

TEST_F(SettingsSaveTest, TheEncodingChosenInOptionsComparesAgainIsSavedAndReadBack) {
  // "café" in one byte per character and in UTF-8: the same text only when the first file,
  // which is not valid UTF-8, is read one byte per character and the second as UTF-8.
  const std::u16string oldPath = folder.Write("old.txt", "caf\xE9\n");
  const std::u16string newPath = folder.Write("new.txt", "caf\xC3\xA9\n");
  const std::filesystem::path file = folder.Folder() / "mirvoconfig.txt";
  const std::string sixLines =
      "Courier New\r\n11\r\n128 128 128\r\n0 0 255\r\n255 0 0\r\n255 255 255\r\n";
  // Options -> the list's item, then OK or Cancel; gives the item the list showed on opening.
  auto choose = [&](int item, int button) {
    int shown = -2;
    WhenDialogOpens(window->hwnd, [&](HWND dialog) {
      HWND list = GetDlgItem(dialog, IDC_TEXT_ENCODING);
      shown = static_cast<int>(SendMessageW(list, CB_GETCURSEL, 0, 0));
      SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
      SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_TEXT_ENCODING, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(list));
      SendDlgItemMessageW(dialog, button, BM_CLICK, 0, 0);
    });
    Command(IDM_OPTIONS);
    return shown;
  };

  MainWindow& first = Open(oldPath, newPath);
  EXPECT_EQ(first.settings.encoding, TextEncoding::Latin1);
  EXPECT_EQ(first.View().lineKinds, Kinds({2, 1})) << "\"caf\\xE9\" against \"caf\\xC3\\xA9\"";
  EXPECT_EQ(choose(2, IDOK), 0) << "the list opens on one byte per character";
  EXPECT_EQ(first.settings.encoding, TextEncoding::Auto);
  EXPECT_EQ(first.View().lineKinds, Kinds({0})) << "compared again";
  ASSERT_EQ(messageBoxes.size(), 1u);
  EXPECT_NE(messageBoxes[0].text.find(L"encoding"), std::wstring::npos)
      << Narrow(messageBoxes[0].text);
  EXPECT_EQ(Contents(file), sixLines + "auto\r\n");

  // A new window reads the seventh line, compares with it, and the list shows it.
  DestroyWindow(first.hwnd);
  window.reset();
  messageBoxes.clear();
  MainWindow& second = Open(oldPath, newPath);
  EXPECT_EQ(second.settings.encoding, TextEncoding::Auto);
  EXPECT_EQ(second.View().lineKinds, Kinds({0}));

  // Cancel keeps the encoding, the listing and the file.
  EXPECT_EQ(choose(0, IDCANCEL), 2);
  EXPECT_EQ(second.settings.encoding, TextEncoding::Auto);
  EXPECT_EQ(second.View().lineKinds, Kinds({0}));
  EXPECT_EQ(Contents(file), sixLines + "auto\r\n");

  // UTF-8 keeps the byte E9, which is not valid UTF-8, as a character of its own.
  EXPECT_EQ(choose(1, IDOK), 2);
  EXPECT_EQ(second.settings.encoding, TextEncoding::Utf8);
  EXPECT_EQ(second.View().lineKinds, Kinds({2, 1}));
  EXPECT_EQ(Contents(file), sixLines + "utf-8\r\n");

  // Back to the default: the file is the six lines again.
  EXPECT_EQ(choose(0, IDOK), 1);
  EXPECT_EQ(second.settings.encoding, TextEncoding::Latin1);
  EXPECT_EQ(second.View().lineKinds, Kinds({2, 1}));
  EXPECT_EQ(Contents(file), sixLines);
}

TEST_F(SettingsSaveTest, TheRealBoxIsModalOverTheMainWindow) {
  MainWindow& main = OpenIn(FolderPath() + L"missing\\");
  // The system's own box this time, answered from inside its modal loop.
  SetMessageBoxHandler({});
  bool shown = false;
  WhenDialogOpens(main.hwnd, [&](HWND box) {
    shown = true;
    EXPECT_EQ(WindowText(box), L"Mirvo");
    EXPECT_FALSE(IsWindowEnabled(main.hwnd)) << "the main window waits for the box";
    const std::wstring text = StaticTexts(box);
    EXPECT_NE(text.find(L"settings could not be saved"), std::wstring::npos) << Narrow(text);
    EXPECT_NE(text.find(FolderPath() + L"missing\\mirvoconfig.txt"), std::wstring::npos)
        << Narrow(text);
    SendMessageW(box, WM_COMMAND, IDOK, 0);
  });
  EXPECT_FALSE(main.SaveSettings());
  EXPECT_TRUE(shown);
  EXPECT_TRUE(IsWindowEnabled(main.hwnd));
}

} // namespace
} // namespace mirvo
