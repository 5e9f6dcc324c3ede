#pragma once
// The one top-level window and the application state: the two paths, the font and colours
// of the listing, the result view, the buttons and the Find dialog's record.

#include "app/Window.h"
#include "dialogs/FindDialog.h"
#include "resources/ResourceIds.h"
#include "settings/Settings.h"
#include "view/IFindNextEvent.h"
#include "view/ResultView.h"

#include <windows.h>

#include <string>

namespace mirvo {

class MainWindow : public Window<MainWindow>, public IFindNextEvent {
public:
  static constexpr char typeName[] = "MainWindow";
  static constexpr int menuId = IDR_MAINFRAME;
  static constexpr int smallIconId = IDI_MIRVO;

  // Starts from the default settings, then reads the settings file in directory (the
  // executable's).
  explicit MainWindow(std::wstring directory);
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  // The compare run: sets the title and rewrites the result view with the listing of
  // oldFilePath against newFilePath, followed by the timing line.
  void CompareFiles();

  // Navigation between changes, in the result view.
  void GoToFirstChange() { resultView.GoToFirstChange(); }
  void GoToNextChange() { resultView.GoToNextChange(); }
  void GoToPreviousChange() { resultView.GoToPreviousChange(); }
  void GoToLastChange() { resultView.GoToLastChange(); }

  // Called by the Find dialog; searches the result view.
  void OnFindNext(const std::wstring& searchText, bool matchCase, bool wholeWord,
                  bool searchUp) override;

  // The window side.
  bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  void OnCreate();
  void OnSize(UINT sizeType, int width, int height);
  void OnPaint();
  void CreateResultFont(const std::wstring& faceName, int pointSize);

  // The message loop's idle call: the first comparison of the command line's files, the
  // first time; then the rule that greys commands.
  void OnIdle();

  // Commands and the idle rule.
  void OnCommand(int commandId);
  LRESULT OnResultViewMessage(const NMHDR* notification);
  void UpdateCommandStates();

  // The settings file in the executable's directory: read at construction, written when the
  // Options dialog is confirmed. SaveSettings is false when the file could not be written.
  void LoadSettings();
  bool SaveSettings();

  ResultView& View() { return resultView; }
  const ResultView& View() const { return resultView; }

  // What the dialogs show and change. The main window handle is Window<MainWindow>::hwnd.
  std::wstring oldFilePath;
  std::wstring newFilePath;
  Settings settings; // the listing's font and colours, as the settings file holds them
  FindDialog findDialog;

private:
  // The dialogs and the settings file (app/MainWindowDialogs.cpp).
  void AboutCommand();
  void OpenCommand();
  void FindCommand();
  void FindNextCommand();
  void OptionsCommand();
  // The first comparison of the paths given on the command line.
  void FirstComparison();
  RECT ResultViewArea(int width, int height) const;

  ResultView resultView;
  std::wstring exeDirectory;
  HWND firstButton = nullptr;
  HWND previousButton = nullptr;
  HWND nextButton = nullptr;
  HWND lastButton = nullptr;
  HWND exitButton = nullptr;
  bool menuTracking = false;           // the result view's context menu is open
  bool firstComparisonPending = false; // both paths came from the command line
};

} // namespace mirvo
