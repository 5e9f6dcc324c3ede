#pragma once
// The console program: mirvo-diff [OPTION]... OLD NEW, and git's external diff form.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace mirvo {

// The outcome of one run: the exit status as diff gives it (0 when every listing line is
// unchanged, 1 when any is not, 2 on trouble; as git's external diff 0 for both of the
// first) and what goes to the two standard streams, UTF-8. On trouble the output is empty
// and the error holds one line (after a usage mistake, followed by a short usage).
struct MirvoDiffResult {
  int status = 2;
  std::string output;
  std::string error;
};

// Where the output goes, for --color=auto (the default): ansi when the output is a terminal
// and colours are not refused (NO_COLOR), text otherwise. A terminal also makes the text
// format show the files' control characters in caret notation.
struct ConsoleOutput {
  bool isTerminal = false;
  bool noColor = false; // NO_COLOR is set and not empty
  // git runs the program with its pager (GIT_PAGER_IN_USE), less -R by default, which shows
  // colours: for --color=auto as a terminal is, control characters shown as marks too.
  bool pagerInUse = false;
};

// arguments: the command line without the program name; on POSIX each argument as
// PathFromNative gives it, so that a file name of any bytes opens. When writeOutput is given,
// the output of a long listing may be handed to it in pieces as it is produced, in order, and
// only the rest is left in the result's output; it returns false when it could not write,
// which ends the run with status 2 and "Cannot write the output".
MirvoDiffResult RunMirvoDiff(const std::vector<std::u16string>& arguments, ConsoleOutput output,
                             const std::function<bool(std::string_view)>& writeOutput = {});

// A path or an argument as messages show it, UTF-8: a byte of a POSIX name that is not UTF-8
// (kept by PathFromNative) and a C0 control or DEL as \xNN; a C1 control and a lone
// surrogate as \uXXXX; every other character as it is. A terminal acts on none of them.
std::string ShownPath(std::u16string_view path);

} // namespace mirvo
