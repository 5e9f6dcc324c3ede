// A settings file the window could not take at start, on a real MainWindow: a file held
// open by another without sharing, one it does not understand, one whose reading fails part
// way. The window says so once it is there, with the path and the reason, and Options -> OK
// asks before it saves over the file; the file stays as it was unless the answer is Yes. A
// read-only file is not replaced, and a save whose write or rename fails leaves the file
// whole, each with its reason.

#include "resources/ResourceIds.h"
#include "settings/SettingsFormat.h"

#include "tests/app/MainWindowFixture.h"
#include "tests/dialogs/DialogDriver.h"
#include "tests/settings/FaultyFileSystem.h"

#include <fstream>
#include <iterator>

namespace mirvo {
namespace {

using namespace test;

bool Holds(const std::wstring& text, const std::wstring& part) {
  return !part.empty() && text.find(part) != std::wstring::npos;
}

const std::string UsersFile = "Lucida Console\r\n16\r\n1 2 3\r\n4 5 6\r\n7 8 9\r\n10 11 12\r\n";

class SettingsKeptTest : public MainWindowTest {
protected:
  SettingsKeptTest() {
    fixtureHandler = SetMessageBoxHandler([this](const MessageBoxRequest& request) {
      messageBoxes.push_back(request);
      return (request.style & MB_TYPEMASK) == MB_YESNO ? answer : IDOK;
    });
  }
  ~SettingsKeptTest() override { SetMessageBoxHandler(fixtureHandler); }

  MainWindow& OpenIn(FileSystem& files = SystemFileSystem()) {
    window = std::make_unique<MainWindow>(FolderPath(), files);
    window->Create(GetModuleHandleW(nullptr), L"Mirvo");
    DispatchWaitingMessages();
    return *window;
  }

  std::wstring FolderPath() const { return ToWide(ToU16(folder.Folder())) + L"\\"; }
  std::wstring SettingsPath() const { return FolderPath() + L"mirvoconfig.txt"; }

  std::string Contents() const {
    std::ifstream in(folder.Folder() / "mirvoconfig.txt", std::ios::binary);
    if (!in)
      return "(no file)";
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  std::size_t FileCount() const {
    auto entries = std::filesystem::directory_iterator(folder.Folder());
    return static_cast<std::size_t>(std::distance(begin(entries), end(entries)));
  }

  // Options -> OK with the size changed; the question about the file, if one comes, is
  // answered with answerGiven. Gives the boxes that opened.
  std::vector<MessageBoxRequest> ConfirmOptionsWithSize(int size, int answerGiven) {
    messageBoxes.clear();
    answer = answerGiven;
    bool opened = false;
    WhenDialogOpens(window->hwnd, [&](HWND dialog) {
      opened = true;
      SetItemText(dialog, IDC_FONT_SIZE, std::to_wstring(size));
      SendMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    Command(IDM_OPTIONS);
    EXPECT_TRUE(opened) << "the Options dialog opened";
    EXPECT_EQ(window->settings.fontSize, size) << "in effect whatever the file's fate";
    return messageBoxes;
  }

  void ExpectQuestion(const MessageBoxRequest& box, const std::wstring& reason) {
    EXPECT_EQ(box.owner, window->hwnd);
    EXPECT_EQ(box.caption, L"Mirvo");
    EXPECT_EQ(box.style & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));
    EXPECT_EQ(box.style & MB_DEFMASK, static_cast<UINT>(MB_DEFBUTTON2)) << "No is the default";
    EXPECT_TRUE(Holds(box.text, SettingsPath())) << Narrow(box.text);
    EXPECT_TRUE(Holds(box.text, L"Save the settings in effect now over it?")) << Narrow(box.text);
    EXPECT_TRUE(Holds(box.text, reason)) << Narrow(box.text);
  }

  void ExpectSaveFailure(const MessageBoxRequest& box, const std::wstring& reason) {
    EXPECT_EQ(box.owner, window->hwnd);
    EXPECT_EQ(box.style & MB_TYPEMASK, static_cast<UINT>(MB_OK));
    EXPECT_TRUE(Holds(box.text, L"The settings could not be saved to\n" + SettingsPath()))
        << Narrow(box.text);
    EXPECT_TRUE(Holds(box.text, reason)) << Narrow(box.text);
  }

  int answer = IDNO;

private:
  MessageBoxHandler fixtureHandler;
};

TEST_F(SettingsKeptTest, AFileHeldWithoutSharingIsNamedAtStartAndKeptUntilTheUserSaysSo) {
  const std::wstring path = ToWide(folder.Write("mirvoconfig.txt", UsersFile));
  // As a program that has it open with no sharing at all.
  HANDLE held = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const std::wstring locked = SystemText(ERROR_SHARING_VIOLATION);

  MainWindow& main = OpenIn();
  ASSERT_EQ(messageBoxes.size(), 1u) << "said at start";
  const MessageBoxRequest& notice = messageBoxes[0];
  EXPECT_EQ(notice.owner, main.hwnd);
  EXPECT_EQ(notice.caption, L"Mirvo");
  EXPECT_EQ(notice.style & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING));
  EXPECT_TRUE(
      Holds(notice.text, L"Mirvo could not read its settings file\n" + path + L"\n\n" + locked))
      << Narrow(notice.text);
  EXPECT_TRUE(Holds(notice.text, L"Mirvo asks before it saves the settings over it."))
      << Narrow(notice.text);
  EXPECT_EQ(main.settings.fontFace, u"Courier New") << "the built-in settings";
  EXPECT_EQ(main.settings.fontSize, 11);

  // No: nothing is written, nothing more is said.
  std::vector<MessageBoxRequest> boxes = ConfirmOptionsWithSize(14, IDNO);
  ASSERT_EQ(boxes.size(), 1u);
  ExpectQuestion(boxes[0], locked);

  // Yes while the file is still held: the save fails, and says why (Wine refuses the rename
  // with ERROR_ACCESS_DENIED).
  boxes = ConfirmOptionsWithSize(15, IDYES);
  ASSERT_EQ(boxes.size(), 2u);
  ExpectQuestion(boxes[0], locked);
  const std::wstring refused = Holds(boxes[1].text, locked) ? locked
                                                            : SystemText(ERROR_ACCESS_DENIED);
  ExpectSaveFailure(boxes[1], refused);
  EXPECT_EQ(FileCount(), 1u) << "no temporary file";

  // The other program lets go: what it held is as it was.
  CloseHandle(held);
  EXPECT_EQ(Contents(), UsersFile);

  // Still asked, since the values in effect did not come from the file.
  boxes = ConfirmOptionsWithSize(16, IDNO);
  ASSERT_EQ(boxes.size(), 1u);
  ExpectQuestion(boxes[0], locked);
  EXPECT_EQ(Contents(), UsersFile);

  boxes = ConfirmOptionsWithSize(17, IDYES);
  ASSERT_EQ(boxes.size(), 1u);
  ExpectQuestion(boxes[0], locked);
  EXPECT_EQ(Contents(),
            "Courier New\r\n17\r\n128 128 128\r\n0 0 255\r\n255 0 0\r\n255 255 255\r\n");

  // Once saved, the file holds what is in effect: no more questions.
  boxes = ConfirmOptionsWithSize(18, IDNO);
  EXPECT_TRUE(boxes.empty()) << Narrow(boxes.empty() ? L"" : boxes[0].text);
  EXPECT_EQ(Contents(),
            "Courier New\r\n18\r\n128 128 128\r\n0 0 255\r\n255 0 0\r\n255 255 255\r\n");
}

TEST_F(SettingsKeptTest, AFileItDoesNotUnderstandIsNamedAtStartAndKept) {
  struct Case {
    const char* name;
    std::string file;
    std::u16string problem; // as the box gives it
    std::u16string face;    // in effect after the start
    std::wstring consequence;
  };
  const Case cases[] = {
      {"a megabyte first line", std::string(1 << 20, 'x') + "\r\n16\r\n",
       DescribeSettingsProblem({SettingsProblem::Kind::LongLine, 1}), u"Courier New",
       L"Mirvo starts with its built-in font and colours."},
      {"a colour with commas", "Lucida Console\r\n16\r\n1 2 3\r\n0,0,255\r\n",
       DescribeSettingsProblem({SettingsProblem::Kind::NotAColour, 4}), u"Lucida Console",
       L"That setting has its built-in value; the others come from the file."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    folder.Write("mirvoconfig.txt", c.file);
    messageBoxes.clear();
    MainWindow& main = OpenIn();
    ASSERT_EQ(messageBoxes.size(), 1u);
    const std::wstring& text = messageBoxes[0].text;
    EXPECT_TRUE(Holds(text, L"Mirvo did not understand its settings file\n" + SettingsPath() +
                                L"\n\n" + ToWide(c.problem) + L"\n\n" + c.consequence))
        << Narrow(text);
    EXPECT_EQ(main.settings.fontFace, c.face);

    std::vector<MessageBoxRequest> boxes = ConfirmOptionsWithSize(14, IDNO);
    ASSERT_EQ(boxes.size(), 1u);
    ExpectQuestion(boxes[0], ToWide(c.problem));
    EXPECT_EQ(Contents(), c.file);

    DestroyWindow(main.hwnd);
    window.reset();
  }
}

TEST_F(SettingsKeptTest, AReadOnlyFileIsNotReplaced) {
  const std::wstring path = ToWide(folder.Write("mirvoconfig.txt", UsersFile));
  ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY));
  MainWindow& main = OpenIn();
  EXPECT_TRUE(messageBoxes.empty()) << "read as ever";
  EXPECT_EQ(main.settings.fontFace, u"Lucida Console");
  const std::vector<MessageBoxRequest> boxes = ConfirmOptionsWithSize(14, IDYES);
  SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  ASSERT_EQ(boxes.size(), 1u) << "no question: the file was taken";
  ExpectSaveFailure(boxes[0], L"The file is read-only");
  EXPECT_EQ(Contents(), UsersFile);
  EXPECT_EQ(FileCount(), 1u);
}

TEST_F(SettingsKeptTest, AFailedStepOfTheFileOperationsGivesItsReason) {
  struct Case {
    const char* name;
    Faults faults;
    std::wstring atStart; // the reason said at start; empty when the file is taken
    std::wstring saving;  // the reason the save fails with; empty when it is not tried
  };
  const Case cases[] = {
      {"a read that fails in the middle", ReadFailsAfter(20),
       L"Read error: " + ToWide(InjectedReadReason), L""},
      {"a write that fails after 20 bytes", WriteFailsAfter(20), L"", ToWide(InjectedWriteReason)},
      {"a rename that fails", ReplaceFails(), L"", ToWide(InjectedReplaceReason)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    folder.Write("mirvoconfig.txt", UsersFile);
    FaultyFileSystem files(c.faults);
    messageBoxes.clear();
    MainWindow& main = OpenIn(files);
    if (c.atStart.empty()) {
      EXPECT_TRUE(messageBoxes.empty());
      EXPECT_EQ(main.settings.fontFace, u"Lucida Console");
    } else {
      ASSERT_EQ(messageBoxes.size(), 1u);
      EXPECT_TRUE(Holds(messageBoxes[0].text, SettingsPath() + L"\n\n" + c.atStart))
          << Narrow(messageBoxes[0].text);
      EXPECT_EQ(main.settings.fontFace, u"Courier New") << "nothing taken from a part";
    }

    const std::vector<MessageBoxRequest> boxes = ConfirmOptionsWithSize(14, IDNO);
    if (c.saving.empty()) {
      ASSERT_EQ(boxes.size(), 1u);
      ExpectQuestion(boxes[0], c.atStart);
    } else {
      ASSERT_EQ(boxes.size(), 1u);
      ExpectSaveFailure(boxes[0], c.saving);
    }
    EXPECT_EQ(Contents(), UsersFile);
    EXPECT_EQ(FileCount(), 1u) << "no temporary file";

    DestroyWindow(main.hwnd);
    window.reset();
  }
}

} // namespace
} // namespace mirvo
