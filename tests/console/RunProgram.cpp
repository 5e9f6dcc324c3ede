/*
 * Runs a program as a child process, waits for it to end and returns its exit status with all that
 * it wrote. RunProgram names two files in the test's folder, Spawn connects the child's output and
 * error to them, and ReadFile reads them back once the child has ended. Going through files avoids
 * the deadlock that a full pipe can cause. Spawn has one form for Windows and one for POSIX, and
 * both throw when the program cannot be started.
 */
#include "tests/console/RunProgram.h"

#include "text/TextConversion.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace mirvo::test {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
  // Binary mode keeps carriage returns, so tests see the exact bytes. A file that cannot be opened
  // gives an empty string.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

#ifdef _WIN32

// One argument quoted so that the C run-time's parser gives it back unchanged: backslashes
// are literal unless they precede a quote, where they are doubled.
std::wstring Quoted(const std::u16string& argument) {
  // The quotes are added even where not needed, so an empty argument or one with spaces stays one
  // argument.
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (char16_t c : argument) {
    if (c == u'\\') {
      ++backslashes;
      continue;
    }
    // The backslashes held back are written once it is known what follows. One backslash before a
    // quote becomes 2 * 1 + 1 = 3: two for itself and one to escape the quote. Before another
    // character it stays one.
    quoted.append(c == u'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += static_cast<wchar_t>(c);
  }
  // Backslashes at the end stand before the closing quote and must be doubled, or the last would
  // escape it.
  quoted.append(2 * backslashes, L'\\');
  return quoted + L"\"";
}

HANDLE CreateInheritable(const std::filesystem::path& path) {
  // TRUE makes the handle inheritable; without it the child could not use it.
  SECURITY_ATTRIBUTES security{sizeof security, nullptr, TRUE};
  return CreateFileW(path.wstring().c_str(), GENERIC_WRITE, FILE_SHARE_READ, &security,
                     CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

HANDLE OpenInheritable(const std::filesystem::path& path) {
  SECURITY_ATTRIBUTES security{sizeof security, nullptr, TRUE};
  return CreateFileW(path.wstring().c_str(), GENERIC_READ, FILE_SHARE_READ, &security,
                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

int Spawn(const std::filesystem::path& program, const std::vector<std::u16string>& arguments,
          const std::filesystem::path& outputPath, const std::filesystem::path& errorPath,
          const std::filesystem::path& inputPath) {
  std::wstring commandLine = Quoted(test::ToU16(program));
  for (const std::u16string& argument : arguments)
    commandLine += L" " + Quoted(argument);

  HANDLE output = CreateInheritable(outputPath);
  HANDLE error = CreateInheritable(errorPath);
  // Null means that no input file was asked for, while INVALID_HANDLE_VALUE means that opening one
  // failed. The checks below rely on the two being different.
  HANDLE input = inputPath.empty() ? nullptr : OpenInheritable(inputPath);
  if (output == INVALID_HANDLE_VALUE || error == INVALID_HANDLE_VALUE ||
      input == INVALID_HANDLE_VALUE)
    throw std::runtime_error("cannot create the output files");
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  // With this flag the child takes all three handles from here, so the input must be set even when
  // it is only passed on.
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input ? input : GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = output;
  startup.hStdError = error;
  PROCESS_INFORMATION process{};
  // CreateProcessW may write into the command line, so it gets the string's own buffer and not a
  // constant.
  const BOOL started = CreateProcessW(program.wstring().c_str(), commandLine.data(), nullptr,
                                      nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
  // The child has its own copies by now, so these can be closed whether or not it started.
  CloseHandle(output);
  CloseHandle(error);
  if (input)
    CloseHandle(input);
  if (!started)
    throw std::runtime_error("cannot start " + program.string());
  // The exit code is final only after the process has ended.
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 0;
  GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return static_cast<int>(status);
}

#else

int Spawn(const std::filesystem::path& program, const std::vector<std::u16string>& arguments,
          const std::filesystem::path& outputPath, const std::filesystem::path& errorPath,
          const std::filesystem::path& inputPath) {
  // The strings must all be in place before argv takes pointers to them, since a growing vector
  // would move them.
  std::vector<std::string> texts = {program.string()};
  for (const std::u16string& argument : arguments)
    texts.push_back(Utf16ToUtf8(argument));
  std::vector<char*> argv;
  for (std::string& text : texts)
    argv.push_back(text.data());
  // A null pointer marks the end of the argument list.
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&actions, 2, errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  // Without an input file the child keeps the standard input of the test.
  if (!inputPath.empty())
    posix_spawn_file_actions_addopen(&actions, 0, inputPath.c_str(), O_RDONLY, 0);
  pid_t child = 0;
  // The error number is the return value here, not errno.
  const int failure = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failure != 0)
    throw std::runtime_error("cannot start " + program.string());
  int status = 0;
  waitpid(child, &status, 0);
  // A child ended by a signal has no exit code and gives -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

#endif

} // namespace

std::filesystem::path ExecutableFolder() {
#ifdef _WIN32
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    // A path that does not fit is cut off and the full buffer size returned, so only a smaller
    // length proves it whole. Otherwise the buffer is doubled, from 260 to 520 and so on.
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  return std::filesystem::path(path).parent_path();
#else
  return std::filesystem::read_symlink("/proc/self/exe").parent_path();
#endif
}

ProgramResult RunProgram(const std::filesystem::path& program,
                         const std::vector<std::u16string>& arguments, const TempFolder& folder,
                         const std::filesystem::path& input) {
  const std::filesystem::path outputPath = folder.Folder() / "program-output";
  const std::filesystem::path errorPath = folder.Folder() / "program-error";
  ProgramResult result;
  // Must come before the reading, since Spawn returns only when the child has ended and its files
  // are complete.
  result.status = Spawn(program, arguments, outputPath, errorPath, input);
  result.output = ReadFile(outputPath);
  result.error = ReadFile(errorPath);
  return result;
}

} // namespace mirvo::test
