#pragma once
// A real MainWindow on fixture files, created in-process, with its message boxes answered
// and recorded instead of shown.

#include "app/MainWindow.h"
#include "text/TextConversion.h"
#include "view/MessageBoxes.h"

#include "tests/support/TempFiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace mirvo::test {

// Dispatches the messages waiting in this thread's queue.
void DispatchWaitingMessages();
// Dispatches this thread's messages as they come until the window's comparison has ended.
void WaitForComparison(const MainWindow& window);

class MainWindowTest : public ::testing::Test {
protected:
  MainWindowTest();
  ~MainWindowTest() override;

  // Builds and creates the window; with both paths set it runs the first comparison and
  // waits for its listing.
  MainWindow& Open(const std::u16string& oldPath = {}, const std::u16string& newPath = {});
  // Sends the command and waits for the comparison it may have started.
  void Command(int id);
  // Dispatches messages until no comparison runs and none is waiting in the queue.
  void WaitForComparison();

  std::wstring Title() const;
  std::wstring ViewText() const;
  // The line of the selection's start and the selection's length.
  long SelectedLine() const;
  long SelectionLength() const;
  bool MenuItemGrayed(int id) const;

  TempFolder folder;
  std::unique_ptr<MainWindow> window;
  std::vector<MessageBoxRequest> messageBoxes;

private:
  MessageBoxHandler previousHandler;
};

// What the system says for a GetLastError code, as a box gives it: without the line break
// and spaces it ends with.
std::wstring SystemText(DWORD error);
// Text for a test's message: ASCII as it is, any other character as '?'.
std::string Narrow(const std::wstring& text);

} // namespace mirvo::test
