#pragma once
// Running a built program of this project as a child process, with its output captured.

#include "tests/support/TempFiles.h"

#include <filesystem>
#include <string>
#include <vector>

namespace mirvo::test {

struct ProgramResult {
  int status = -1;
  std::string output; // the standard output, as bytes
  std::string error;  // the standard error, as bytes
};

// Runs program with the arguments, passed unchanged, and waits for it. The two output
// streams go to files in folder; the standard input is the file input, or the test's own
// when input is empty.
ProgramResult RunProgram(const std::filesystem::path& program,
                         const std::vector<std::u16string>& arguments, const TempFolder& folder,
                         const std::filesystem::path& input = {});

// The folder of the running test executable.
std::filesystem::path ExecutableFolder();

} // namespace mirvo::test
