// mirvo-diff: the merged listing of two files on the standard output.

#include "console/ConsoleStream.h"
#include "console/MirvoDiffCommand.h"
#include "text/TextConversion.h"

#include <string>
#include <vector>

namespace {

int Run(const std::vector<std::u16string>& arguments) {
  mirvo::PrepareStandardStreams();
  const mirvo::ConsoleOutput output{mirvo::IsTerminal(stdout), mirvo::NoColorRequested(),
                                    mirvo::GitPagerInUse()};
  const mirvo::TerminalEscapes escapes(stdout);
  auto write = [](std::string_view piece) { return mirvo::WriteText(stdout, piece); };
  const mirvo::MirvoDiffResult result = mirvo::RunMirvoDiff(arguments, output, write);
  if (!result.output.empty() && !mirvo::WriteText(stdout, result.output)) {
    mirvo::WriteText(stderr, "mirvo-diff: Cannot write the output\n");
    return 2;
  }
  if (!result.error.empty())
    mirvo::WriteText(stderr, result.error);
  return result.status;
}

} // namespace

#ifdef _WIN32

int wmain(int argc, wchar_t** argv) {
  static_assert(sizeof(wchar_t) == sizeof(char16_t));
  std::vector<std::u16string> arguments;
  for (int i = 1; i < argc; ++i) {
    const std::wstring argument = argv[i];
    arguments.emplace_back(argument.begin(), argument.end());
  }
  return Run(arguments);
}

#else

int main(int argc, char** argv) {
  // Any bytes: a byte that is not UTF-8 is kept, so that the name opens the file it names
  // (the loader turns it back with NativePathOf) and never another.
  std::vector<std::u16string> arguments;
  for (int i = 1; i < argc; ++i)
    arguments.push_back(mirvo::PathFromNative(argv[i]));
  return Run(arguments);
}

#endif
