#pragma once
// The console program: mirvo-diff [--format=FORMAT] OLD NEW.

#include <functional>
#include <string>
#include <string_view>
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
// default format: ansi on a terminal, text otherwise. When writeOutput is given, the output
// of a long listing may be handed to it in pieces as it is produced, in order, and only the
// rest is left in the result's output; it returns false when it could not write, which ends
// the run with status 2 and "Cannot write the output".
MirvoDiffResult RunMirvoDiff(const std::vector<std::u16string>& arguments, bool outputIsTerminal,
                             const std::function<bool(std::string_view)>& writeOutput = {});

} // namespace mirvo
