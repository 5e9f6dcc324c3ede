// The process entry of mirvo.exe.

#include "app/RunApplication.h"

#include <shellapi.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  int argumentCount = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &argumentCount);
  if (arguments == nullptr)
    return 1;
  const int exitCode = mirvo::RunApplication(arguments, argumentCount);
  // The array and its strings are one block, so it is freed only after RunApplication has finished
  // with them.
  LocalFree(arguments);
  return exitCode;
}
