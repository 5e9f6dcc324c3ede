#pragma once
// The one top-level window and the application state: the two paths, the result font and
// the colours, the line kinds of the current listing, the child windows and the Find
// dialog's record.

#include "app/Window.h"
#include "compare/ChangeKind.h"
#include "dialogs/FindDialog.h"
#include "resources/ResourceIds.h"
#include "view/IFindNextEvent.h"

#include <windows.h>

#include <string>

namespace mirvo {

class MainWindow : public Window<MainWindow>, public IFindNextEvent {
public:
  static constexpr char typeName[] = "MainWindow";
  static constexpr int menuId = IDR_MAINFRAME;
  static constexpr int smallIconId = IDI_MIRVO;

  // Sets the defaults, then reads the settings file in directory (the executable's).
  explicit MainWindow(std::wstring directory);
  ~MainWindow();
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  // The compare run: rewrites the result view with the listing of oldFilePath against
  // newFilePath, followed by the timing line.
  void CompareFiles();

  // Navigation between changes: selects the first character of the target line.
  void GoToFirstChange();
  void GoToNextChange();
  void GoToPreviousChange();
  void GoToLastChange();

  // Find in the result view, with the series state in searchStart and searchActive.
  void OnFindNext(const std::wstring& searchText, bool matchCase, bool wholeWord,
                  bool searchUp) override;
  void FindNextCommand();
  void CopyCommand();

  // The window side.
  bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  void OnCreate();
  void OnSize(UINT sizeType, int width, int height);
  void OnPaint();
  void CreateResultFont(const std::wstring& faceName, int pointSize);

  // Commands and the idle rule.
  void OnCommand(int commandId);
  LRESULT OnResultViewMessage(const NMHDR* notification);
  void UpdateCommandStates();

  // The dialogs and the settings file (app/MainWindowDialogs.cpp).
  void AboutCommand();
  void OpenCommand();
  void FindCommand();
  void OptionsCommand();
  void LoadSettings();
  bool SaveSettings();

  // The main window handle is Window<MainWindow>::hwnd.
  ChangeKindList lineKinds;
  HWND resultView = nullptr;
  HWND exitButton = nullptr;
  std::wstring exeDirectory;
  int fontSize = 11;
  std::wstring fontFace = L"Courier New";
  HFONT resultFont = nullptr;
  LOGFONTW resultLogFont = {};
  HWND firstButton = nullptr;
  HWND previousButton = nullptr;
  HWND nextButton = nullptr;
  HWND lastButton = nullptr;
  COLORREF addedColor = 0x00FF0000;     // blue
  COLORREF deletedColor = 0x000000FF;   // red
  COLORREF unchangedColor = 0x00808080; // grey
  COLORREF backgroundColor = 0x00FFFFFF;
  int searchStart = -1; // first match of the current search series; -1 when none
  int searchActive = 0; // 1 while a search series has recorded its first match
  bool menuTracking = false; // the result view's context menu is open
  FindDialog findDialog;
  std::wstring oldFilePath;
  std::wstring newFilePath;
};

} // namespace mirvo
