// The boundary of every window and dialog procedure: an exception from a handler is shown in
// the "Error" box and the window goes on; at WM_NCDESTROY the object lets go of its window.

#include "app/Window.h"
#include "dialogs/DialogProcedure.h"
#include "resources/ResourceIds.h"
#include "view/MessageBoxes.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace mirvo {
namespace {

// Sends messages to real windows whose handlers throw and checks what the procedures around them
// do with the exception. The fixture puts a recording message box handler in place, so a failure
// becomes an entry in boxes and no box waits for a click. ThrowingWindow and ThrowingHandlers
// supply the failing handlers, one for a window and one for a dialog. The two failure tests then
// send a message that is answered with 7, which proves the object is still attached, before they
// destroy the window.
constexpr UINT throwStandard = WM_APP;
constexpr UINT throwOther = WM_APP + 1;
constexpr UINT answer = WM_APP + 2;

class ThrowingWindow : public Window<ThrowingWindow> {
public:
  static constexpr char typeName[] = "ThrowingWindow";
  static constexpr int menuId = 0; // none
  static constexpr int smallIconId = IDI_MIRVO;

  bool HandleMessage(UINT message, WPARAM, LPARAM, LRESULT& result) {
    if (message == throwStandard)
      throw std::runtime_error("handler failed");
    // An int is not a std::exception and carries no text, so the box has to show a fixed sentence
    // for it.
    if (message == throwOther)
      throw 42;
    if (message == answer) {
      result = 7;
      return true;
    }
    return false;
  }
};

struct ThrowingDialog {
  HWND owner = nullptr;
  HWND hwnd = nullptr;
};

struct ThrowingHandlers {
  using Record = ThrowingDialog;
  static void Initialize(Record&) {}
  static void OnCommand(Record&, int, int) { throw std::runtime_error("command failed"); }
  static INT_PTR OnMessage(Record& record, UINT message, WPARAM, LPARAM) {
    if (message != answer)
      return FALSE;
    // A dialog procedure returns whether it handled the message; the value SendMessageW gives
    // back, here 7, has to be stored in DWLP_MSGRESULT before TRUE is returned.
    SetWindowLongPtrW(record.hwnd, DWLP_MSGRESULT, 7);
    return TRUE;
  }
};

class ProcedureBoundaryTest : public ::testing::Test {
protected:
  ProcedureBoundaryTest() {
    // The lambda holds this, so the destructor must put the previous handler back before the
    // fixture is gone.
    previous = SetMessageBoxHandler([this](const MessageBoxRequest& request) {
      boxes.push_back(request);
      return IDOK;
    });
  }
  ~ProcedureBoundaryTest() override { SetMessageBoxHandler(previous); }

  std::vector<MessageBoxRequest> boxes;
  MessageBoxHandler previous;
};

TEST_F(ProcedureBoundaryTest, WindowShowsTheFailureAndGoesOn) {
  ThrowingWindow window;
  ASSERT_NE(window.Create(GetModuleHandleW(nullptr), L"Throwing"), nullptr);
  const HWND handle = window.hwnd;

  EXPECT_EQ(SendMessageW(handle, throwStandard, 0, 0), 0);
  EXPECT_EQ(SendMessageW(handle, throwOther, 0, 0), 0);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, L"handler failed");
  EXPECT_EQ(boxes[0].caption, L"Error");
  EXPECT_EQ(boxes[0].owner, handle);
  EXPECT_EQ(boxes[0].style, static_cast<UINT>(MB_OK | MB_ICONWARNING));
  EXPECT_EQ(boxes[1].text, L"An unexpected failure occurred.");

  // Still the same object behind the same window.
  EXPECT_EQ(SendMessageW(handle, answer, 0, 0), 7);
  // DestroyWindow sends WM_NCDESTROY before it returns, so hwnd can be checked at once.
  EXPECT_TRUE(DestroyWindow(handle));
  EXPECT_EQ(window.hwnd, nullptr);
}

TEST_F(ProcedureBoundaryTest, AnObjectGoneBeforeItsWindowTakesTheWindowWithIt) {
  // Declared outside the block so that it can still be tested after window is destroyed.
  HWND handle = nullptr;
  {
    ThrowingWindow window;
    handle = window.Create(GetModuleHandleW(nullptr), L"Throwing");
    ASSERT_NE(handle, nullptr);
  }
  EXPECT_FALSE(IsWindow(handle));
}

TEST_F(ProcedureBoundaryTest, DialogShowsTheFailureAndGoesOn) {
  ThrowingDialog record;
  const HWND dialog = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_ABOUT),
                                         nullptr, &DialogProcedure<ThrowingHandlers>,
                                         reinterpret_cast<LPARAM>(&record));
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(record.hwnd, dialog);

  SendMessageW(dialog, WM_COMMAND, IDOK, 0);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, L"command failed");
  EXPECT_EQ(boxes[0].caption, L"Error");
  EXPECT_EQ(boxes[0].owner, dialog);

  EXPECT_TRUE(IsWindow(dialog));
  EXPECT_EQ(SendMessageW(dialog, answer, 0, 0), 7);
  EXPECT_TRUE(DestroyWindow(dialog));
  EXPECT_EQ(record.hwnd, nullptr);
}

} // namespace
} // namespace mirvo
