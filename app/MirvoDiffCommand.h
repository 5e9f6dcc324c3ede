#pragma once
// The console program: mirvo-diff [--format=FORMAT] OLD NEW.

#include <string>
#include <vector>

namespace mirvo {

// The outcome of one run: the exit status as diff gives it (0 when every listing line is
// unchanged, 1 when any is not, 2 on trouble) and what goes to the two standard streams,
// UTF-8. On trouble the output is empty and the error holds one line (after a usage
// mistake, followed by the usage).
struct MirvoDiffResult {
  int status = 2;
  std::string output;
  std::string error;
};

// arguments: the command line without the program name. outputIsTerminal chooses the
// default format: ansi on a terminal, text otherwise.
MirvoDiffResult RunMirvoDiff(const std::vector<std::u16string>& arguments,
                             bool outputIsTerminal);

} // namespace mirvo
