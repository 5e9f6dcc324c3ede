// The commands that open a dialog, and the settings file.

#include "app/MainWindow.h"

#include "dialogs/AboutDialog.h"
#include "dialogs/OpenFilesDialog.h"
#include "dialogs/OptionsDialog.h"
#include "dialogs/RunDialog.h"
#include "settings/SettingsFile.h"
#include "text/TextConversion.h"
#include "view/MessageBoxes.h"

namespace mirvo {
namespace {

std::wstring SaveFailureText(const std::u16string& path, const std::u16string& reason) {
  return L"The settings could not be saved to\n" + ToWide(path) + L"\n\n" + ToWide(reason) +
         L"\n\nThey stay in effect until Mirvo is closed.";
}

} // namespace

void MainWindow::AboutCommand() {
  AboutDialog about;
  about.owner = hwnd;
  RunModal(IDD_ABOUT, &AboutDialogProcedure, hwnd, &about);
}

void MainWindow::OpenCommand() {
  OpenFilesDialog open;
  open.owner = hwnd;
  open.oldPath = oldFilePath;
  open.newPath = newFilePath;
  if (RunModal(IDD_OPEN_FILES, &OpenFilesDialogProcedure, hwnd, &open) != IDOK)
    return;
  oldFilePath = open.oldPath;
  newFilePath = open.newPath;
  CompareAndGoToFirstChange();
}

void MainWindow::FindCommand() {
  if (findDialog.hwnd == nullptr) {
    // Unowned: it neither hides nor moves with the main window, and it is centred in the
    // work area of its monitor.
    findDialog.hwnd = CreateModeless(IDD_FIND, &FindDialogProcedure, findDialog.owner, &findDialog);
  }
  ShowWindow(findDialog.hwnd, SW_SHOW);
  resultView.StartSearchSeries();
  PresetFindText(resultView.SelectedText(), findDialog);
}

void MainWindow::FindNextCommand() {
  OnFindNext(findDialog.findText, findDialog.matchCase, findDialog.wholeWord, findDialog.searchUp);
}

void MainWindow::OptionsCommand() {
  OptionsDialog options;
  options.owner = hwnd;
  options.settings = settings;
  if (RunModal(IDD_OPTIONS, &OptionsDialogProcedure, hwnd, &options) != IDOK)
    return;

  settings = options.settings;
  CreateResultFont(ToWide(settings.fontFace), settings.fontSize);
  resultView.SetBackgroundColor(settings.backgroundColor);
  if (!oldFilePath.empty() && !newFilePath.empty()) {
    CompareAndGoToFirstChange();
  }
  // When the file cannot be written the user is told why; the values stay in effect for
  // this run and the old file stays as it was.
  SaveSettings();
}

void MainWindow::LoadSettings() {
  // The colours in effect stay for any colour line the file lacks; every value stays when
  // there is no file to read.
  ReadSettingsFile(ToU16(exeDirectory) + SettingsFileName, settings);
}

bool MainWindow::SaveSettings() {
  const std::u16string path = ToU16(exeDirectory) + SettingsFileName;
  const WriteResult result = WriteSettingsFile(path, settings);
  if (!result)
    ShowMessageBox(hwnd, SaveFailureText(path, result.reason), L"Mirvo", MB_OK | MB_ICONWARNING);
  return result.written;
}

} // namespace mirvo
