#pragma once
// The one top-level window and the application state: the two paths, the font and colours
// of the listing, the result view, the buttons and the Find dialog's record; files dropped
// on the window, and the compared files' state on disk, checked when the program is
// activated again.

#include "app/StatusLine.h"
#include "app/Window.h"
#include "dialogs/FindDialog.h"
#include "resources/ResourceIds.h"
#include "settings/FileSystem.h"
#include "settings/Settings.h"
#include "settings/SettingsFile.h"
#include "view/IFindNextEvent.h"
#include "view/ResultView.h"

#include <windows.h>

#include <shellapi.h>

#include <string>
#include <vector>

namespace mirvo {

class MainWindow : public Window<MainWindow>, public IFindNextEvent {
public:
  static constexpr char typeName[] = "MainWindow";
  static constexpr int menuId = IDR_MAINFRAME;
  static constexpr int smallIconId = IDI_MIRVO;

  // Starts from the default settings, then reads the settings file in directory (the
  // executable's) through files, which it also saves it through.
  explicit MainWindow(std::wstring directory, FileSystem& files = SystemFileSystem());
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  // The compare run: sets the title and starts rewriting the result view with the listing
  // of oldFilePath against newFilePath, followed by the timing line; the window goes on
  // answering while it runs, and a run before is stopped. Records both files' last write
  // time and size first, for CheckFilesOnDisk.
  void CompareFiles();
  // CompareFiles, and the selection to the first change once the listing is there: what
  // Refresh, Open, Options, a drop and a file changed on disk do.
  void CompareAndGoToFirstChange();
  // A compare run is going on, or its listing is not placed yet.
  bool Comparing() const { return resultView.ComparisonRunning() || listingPlacementPending; }
  // Stops the compare run (Escape): the listing before stays, and the title says so.
  void CancelComparison();

  // Files dropped on the window (WM_DROPFILES), the first named by the drop as the old
  // file: two are compared; one becomes the new file and is compared with the old file
  // (with no old file, the earlier new file, when there is one, becomes the old file).
  // More than two, or a folder among them, are refused in a message box and nothing
  // changes. The drop's memory is released in every case (DragFinish).
  void OnDropFiles(HDROP drop);

  // Once each time the program is activated (WM_ACTIVATEAPP): when either compared file's
  // last write time or size differs from its comparison's, both are compared again. A file
  // that is gone keeps the listing and is named in a message box once, until it changes
  // again.
  void CheckFilesOnDisk();

  // Navigation between changes, in the result view.
  void GoToFirstChange();
  void GoToNextChange();
  void GoToPreviousChange();
  void GoToLastChange();
  // "Other End of the Move": from the line of the selection's start, or from line (the one the
  // context menu was opened on); a beep where the line did not move.
  void GoToOtherEnd(std::optional<std::size_t> line = std::nullopt);

  // The status line says where the selection's start is in the listing shown: which change
  // (ChangeStatusText), which old and new line (LineStatusText), and the paths of the two
  // files compared ("Old: " and "New: " before them). Empty while no listing of compared
  // files is shown: before the first comparison and after one that failed. Brought up to
  // date after each comparison, move between changes and Find, and by a message posted at
  // a move of the selection (PostStatusLineUpdate), which many moves in a row post once.
  void UpdateStatusLine();
  void PostStatusLineUpdate();
  const StatusLine& Status() const { return statusLine; }

  // Called by the Find dialog; searches the result view.
  void OnFindNext(const std::wstring& searchText, bool matchCase, bool wholeWord,
                  bool searchUp) override;
  // The focus back to the result view.
  void OnFindHidden() override;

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
  // Options dialog is confirmed. A file there that could not be read whole or not understood
  // is named with the reason in a box once the window is created (ShowSettingsNotice), and
  // is not replaced unless the user says so when saving. SaveSettings is false when the file
  // was not written (not replaced, or the write failed, which a box says).
  void LoadSettings();
  bool SaveSettings();
  void ShowSettingsNotice();
  std::u16string SettingsPath() const;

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
  // WM_CLOSE, the Exit menu item and the Exit button: the window is minimised and the
  // message loop ends; the entry then destroys the window with its object.
  void Exit();
  // The paths of a drop, in the drop's order.
  void CompareDroppedFiles(const std::vector<std::wstring>& paths);
  RECT ResultViewArea(int width, int height) const;
  // The end of a compare run, and its progress in the title.
  void OnComparisonEnd(ResultView::ComparisonEnd end);
  // The title, the caret and the view once a run has ended (its listing in, or not).
  void PlaceListing();
  void OnComparisonProgress(WPARAM wParam, LPARAM lParam);
  std::wstring FilesTitle() const;

  ResultView resultView;
  StatusLine statusLine;
  std::wstring exeDirectory;
  FileSystem& files;
  // How the settings file was read; once it is saved, what it holds came from the values.
  SettingsFileRead settingsRead;
  HWND firstButton = nullptr;
  HWND previousButton = nullptr;
  HWND nextButton = nullptr;
  HWND lastButton = nullptr;
  HWND exitButton = nullptr;
  bool menuTracking = false; // the result view's context menu is open
  // The listing line the context menu was opened on, while it is open.
  std::optional<std::size_t> contextMenuLine;
  bool firstComparisonPending = false; // both paths came from the command line
  // What follows the compare run going on, once its listing is there.
  enum class AfterComparison { Stay, FirstChange, FirstComparison };
  AfterComparison afterComparison = AfterComparison::Stay;
  bool listingPlacementPending = false; // a listing went in; its placement is posted

  // A file on disk as it was at a comparison: its last write time and size, or that it was
  // not there, or that it could not be told (the standard input, a failure other than a
  // missing file or folder).
  struct FileStamp {
    enum class State { Unknown, Present, Missing };
    State state = State::Unknown;
    ULONGLONG lastWrite = 0; // FILETIME, 100 ns units
    ULONGLONG size = 0;
    bool operator==(const FileStamp&) const = default;
  };
  static FileStamp ReadFileStamp(const std::wstring& path);
  FileStamp oldFileStamp;
  FileStamp newFileStamp;
  bool filesCompared = false;    // the stamps belong to a comparison
  bool fileCheckPending = false; // the check after an activation is posted, not yet run
  bool checkingFiles = false;    // a check is running (its message box is open)
  bool statusLinePosted = false; // the status line's update is posted, not yet run
};

} // namespace mirvo
