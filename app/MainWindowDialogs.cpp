// The commands that open a dialog, and the settings file.

#include "app/MainWindow.h"

#include "dialogs/AboutDialog.h"
#include "dialogs/OpenFilesDialog.h"
#include "dialogs/OptionsDialog.h"
#include "dialogs/RunDialog.h"
#include "settings/SettingsFile.h"


namespace mirvo {
namespace {

static_assert(sizeof(wchar_t) == sizeof(char16_t));

std::u16string ToU16(const std::wstring& text) { return {text.begin(), text.end()}; }
std::wstring ToWide(const std::u16string& text) { return {text.begin(), text.end()}; }

// The font and colours in effect, as the settings file holds them.
Settings SettingsOf(const MainWindow& window) {
  Settings settings;
  settings.fontFace = ToU16(window.fontFace);
  settings.fontSize = window.fontSize;
  settings.unchangedColor = window.unchangedColor;
  settings.addedColor = window.addedColor;
  settings.deletedColor = window.deletedColor;
  settings.backgroundColor = window.backgroundColor;
  return settings;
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
  CompareFiles();
  GoToFirstChange();
}

void MainWindow::FindCommand() {
  if (findDialog.hwnd == nullptr) {
    // Unowned: it neither hides nor moves with the main window, and it is centred in the
    // work area of its monitor.
    findDialog.hwnd = CreateModeless(IDD_FIND, &FindDialogProcedure, findDialog.owner,
                                     &findDialog);
  }
  ShowWindow(findDialog.hwnd, SW_SHOW);
  resultView.StartSearchSeries();
  SeedFindDialog(resultView.SelectedText(), findDialog);
}

void MainWindow::FindNextCommand() {
  OnFindNext(findDialog.findText, findDialog.matchCase, findDialog.wholeWord,
             findDialog.searchUp);
}

void MainWindow::OptionsCommand() {
  OptionsDialog options;
  options.owner = hwnd;
  options.fontFace = fontFace;
  options.fontSize = fontSize;
  options.addedColor = addedColor;
  options.deletedColor = deletedColor;
  options.unchangedColor = unchangedColor;
  options.backgroundColor = backgroundColor;
  if (RunModal(IDD_OPTIONS, &OptionsDialogProcedure, hwnd, &options) != IDOK)
    return;

  fontFace = options.fontFace;
  fontSize = options.fontSize;
  addedColor = options.addedColor;
  deletedColor = options.deletedColor;
  unchangedColor = options.unchangedColor;
  backgroundColor = options.backgroundColor;
  CreateResultFont(fontFace, fontSize);
  resultView.SetBackgroundColor(backgroundColor);
  if (!oldFilePath.empty() && !newFilePath.empty()) {
    CompareFiles();
    GoToFirstChange();
  }
  // A face the file cannot hold is not saved; the values stay in effect for this run.
  SaveSettings();
}

void MainWindow::LoadSettings() {
  // The colours in effect stay for any colour line the file lacks.
  Settings settings = SettingsOf(*this);
  if (!ReadSettingsFile(ToU16(exeDirectory) + SettingsFileName, settings))
    return;
  fontFace = ToWide(settings.fontFace);
  fontSize = settings.fontSize;
  unchangedColor = settings.unchangedColor;
  addedColor = settings.addedColor;
  deletedColor = settings.deletedColor;
  backgroundColor = settings.backgroundColor;
}

bool MainWindow::SaveSettings() {
  return WriteSettingsFile(ToU16(exeDirectory) + SettingsFileName, SettingsOf(*this));
}

} // namespace mirvo
