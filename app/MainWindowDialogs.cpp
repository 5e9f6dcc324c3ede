// The commands that open a dialog, and the settings file.

#include "app/MainWindow.h"

namespace mirvo {

void MainWindow::AboutCommand() {}

void MainWindow::OpenCommand() {}

void MainWindow::FindCommand() {}

void MainWindow::OptionsCommand() {}

void MainWindow::LoadSettings() {}

bool MainWindow::SaveSettings() { return false; }

} // namespace mirvo
