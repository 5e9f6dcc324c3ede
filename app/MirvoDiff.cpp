// mirvo-diff: the merged listing of two files on the standard output.

#include "app/ConsoleStream.h"
#include "app/MirvoDiffCommand.h"
#include "text/TextConversion.h"

#include <string>
#include <vector>

namespace {

#ifndef _WIN32
// The argument as it can be shown: bytes that are not UTF-8 as \xNN.
std::string Shown(const std::string& argument) {
  std::string shown;
  const std::u16string decoded = mirvo::DecodeUtf8Prefix(argument);
  // Encoding the decoded prefix again gives its length in bytes, which is where the well-formed
  // start ends: for the bytes 61 FF 62 it is 1, and the result reads a\xFFb.
  std::size_t good = mirvo::Utf16ToUtf8(decoded).size(); // the well-formed start
  shown = argument.substr(0, good);
  for (std::size_t i = good; i < argument.size(); ++i) {
    const auto byte = static_cast<unsigned char>(argument[i]);
    // After the first bad byte only printable ASCII is kept as it is. Other bytes are escaped,
    // even those of a well-formed character further on.
    if (byte >= 0x20 && byte < 0x7F) {
      shown += static_cast<char>(byte);
    } else {
      constexpr char digits[] = "0123456789ABCDEF";
      shown += "\\x";
      // High half first: 0xE9 gives digits[14] and digits[9], so \xE9.
      shown += digits[byte >> 4];
      shown += digits[byte & 0xF];
    }
  }
  return shown;
}
#endif

// A non-empty invalidArgument means that no files are compared: the result is made here, with
// status 2.
int Run(const std::vector<std::u16string>& arguments, const std::string& invalidArgument) {
  const bool pathsAreValid = invalidArgument.empty();
  mirvo::PrepareStandardStreams();
  const bool terminal = mirvo::IsTerminal(stdout);
  const mirvo::TerminalEscapes escapes(stdout);
  auto write = [](std::string_view piece) { return mirvo::WriteText(stdout, piece); };
  mirvo::MirvoDiffResult result =
      pathsAreValid ? mirvo::RunMirvoDiff(arguments, terminal, write)
                    : mirvo::MirvoDiffResult{2, {}, "mirvo-diff: an argument is not UTF-8: " +
                                                        invalidArgument + "\n"};
  // What was already handed to write is no longer in result.output; this is the rest. If it cannot
  // be written, status 2 replaces the status of the comparison and result.error is not shown.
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
  // The loop below copies each wchar_t into one char16_t, so a unit must fit without loss.
  static_assert(sizeof(wchar_t) == sizeof(char16_t));
  std::vector<std::u16string> arguments;
  for (int i = 1; i < argc; ++i) {
    const std::wstring argument = argv[i];
    arguments.emplace_back(argument.begin(), argument.end());
  }
  return Run(arguments, {});
}

#else

int main(int argc, char** argv) {
  std::vector<std::u16string> arguments;
  std::string invalid;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    // A name that does not decode must not be cut short into the name of another file.
    std::u16string decoded = mirvo::DecodeUtf8Prefix(argument);
    // Only an argument that decoded whole encodes back to the same bytes. The first one that fails
    // is kept for the message; an empty argument passes.
    if (invalid.empty() && mirvo::Utf16ToUtf8(decoded) != argument)
      invalid = Shown(argument);
    arguments.push_back(std::move(decoded));
  }
  return Run(arguments, invalid);
}

#endif
