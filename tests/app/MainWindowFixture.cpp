/*
 * Runs a real main window on the test's own thread and gives tests ways to drive it and read it
 * back. Message boxes go to a handler that records them and answers OK, so none stops a test. A
 * comparison ends through a message to this thread, so Open and Command dispatch messages until it
 * is over, and a test can read the listing as soon as they return.
 */
#include "tests/app/MainWindowFixture.h"

#include "app/RunApplication.h"
#include "tests/view/RichEditFixture.h"

#include <richedit.h>

namespace mirvo::test {

MainWindowTest::MainWindowTest() {
  static const HMODULE richEdit = LoadRichEditLibrary();
  EXPECT_NE(richEdit, nullptr);
  previousHandler = SetMessageBoxHandler([this](const MessageBoxRequest& request) {
    messageBoxes.push_back(request);
    return IDOK;
  });
}

// The native window goes before the object its user data points to. The handler is put back last,
// as it holds this fixture's address and must not outlive it.
MainWindowTest::~MainWindowTest() {
  if (window && window->hwnd != nullptr)
    DestroyWindow(window->hwnd);
  window.reset();
  SetMessageBoxHandler(previousHandler);
}

MainWindow& MainWindowTest::Open(const std::u16string& oldPath, const std::u16string& newPath) {
  // The settings file would be looked for in this empty folder.
  window = std::make_unique<MainWindow>(ToWide(ToU16(folder.Folder())) + L"\\");
  window->oldFilePath = ToWide(oldPath);
  window->newFilePath = ToWide(newPath);
  window->Create(GetModuleHandleW(nullptr), L"Mirvo");
  // As the message loop does: the first comparison waits for the first idle moment.
  DispatchWaitingMessages();
  // Dispatching only empties the queue and has no idle step, so OnIdle is called by hand.
  if (!oldPath.empty() && !newPath.empty())
    window->OnIdle();
  WaitForComparison();
  return *window;
}

void WaitForComparison(const MainWindow& window) {
  // Only Comparing() ends the loop; a time-out just leads to another check.
  while (window.Comparing()) {
    // Wakes at the run's message; the time-out only bounds a wait for one that never comes.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 1000, QS_ALLINPUT);
    DispatchWaitingMessages();
  }
}

void MainWindowTest::WaitForComparison() {
  if (window)
    test::WaitForComparison(*window);
}

void DispatchWaitingMessages() {
  MSG message = {};
  // This takes WM_QUIT out of the queue too, so a test that looks for it must do so before
  // dispatching.
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

void MainWindowTest::Command(int id) {
  SendMessageW(window->hwnd, WM_COMMAND, MAKEWPARAM(id, 0), 0);
  WaitForComparison();
}

std::wstring MainWindowTest::Title() const {
  wchar_t title[1024] = {};
  GetWindowTextW(window->hwnd, title, 1024);
  return title;
}

std::wstring MainWindowTest::ViewText() const { return TextOf(window->View().Handle()); }

long MainWindowTest::SelectedLine() const {
  const CHARRANGE selection = SelectionOf(window->View().Handle());
  return static_cast<long>(SendMessageW(window->View().Handle(), EM_LINEFROMCHAR,
                                        static_cast<WPARAM>(selection.cpMin), 0));
}

long MainWindowTest::SelectionLength() const {
  const CHARRANGE selection = SelectionOf(window->View().Handle());
  return selection.cpMax - selection.cpMin;
}

bool MainWindowTest::MenuItemGrayed(int id) const {
  const UINT state = GetMenuState(GetMenu(window->hwnd), static_cast<UINT>(id), MF_BYCOMMAND);
  return (state & MF_GRAYED) != 0;
}

std::wstring SystemText(DWORD error) {
  wchar_t* buffer = nullptr;
  // The system allocates the buffer and stores its address through the cast pointer, hence
  // LocalFree. Inserts such as %1 stay as text, since no arguments are passed.
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::wstring text(buffer, length);
  LocalFree(buffer);
  while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' '))
    text.pop_back();
  return text;
}

std::string Narrow(const std::wstring& text) {
  std::string out;
  // Works by UTF-16 unit, so a character outside the basic plane gives two question marks.
  for (wchar_t c : text)
    out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

} // namespace mirvo::test
