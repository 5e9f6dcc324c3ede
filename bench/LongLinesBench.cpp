// How the Mirvo window copes with one very long line: mirvo.exe started on a pair of files
// whose middle line is LENGTH characters long and differs in one place, then the keys a
// reader presses on it, each timed until the window has painted and answers again.
//
// Per length, in milliseconds:
//   listing     from the start of the process until the view holds the listing, has nothing
//               left to paint and the window answers (the box that the long line was compared
//               approximately is up by then; it is closed before the keys)
//   Last, First the commands Last Change and First Change, which select the long line's
//               first character (the only change), until the view has painted and the window
//               answers
//   End, Home, Right, Down, PageDown, PageUp, Up
//               the key sent to the view, the caret on the long line, likewise
// A step that takes longer than the step limit (60 s unless --limit=S) is written as "> 60 s"
// and ends that length's process; the next length starts afresh.
//
// A Windows program run under Wine; tools/bench-window --long-lines builds and runs it. By hand:
//   bench_long_lines.exe MIRVO_EXE [--lengths=100000,1000000,5000000] [--limit=S]

#include "bench/MirvoLaunch.h"
#include "resources/ResourceIds.h"

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace mirvo {
namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr UINT pollSendTimeout = 1000; // ms; a busy window is asked again
constexpr DWORD pollInterval = 5;      // ms

double Milliseconds(Clock::duration elapsed) {
  return std::chrono::duration<double, std::milli>(elapsed).count();
}

// One line of C-like tokens, the same on every run (a linear congruential generator with a
// fixed start).
std::string LongLine(std::size_t length) {
  static const char* const tokens[] = {"int",   "count", "value", "return", "if", "x",  "42",
                                       "(",     ")",     ";",     "+",      "=",  "{",  "}",
                                       "name_", "0x1F",  "std",   "::",     "*",  "->", "else"};
  std::string line;
  line.reserve(length + 8);
  unsigned state = 12345;
  while (line.size() < length) {
    state = state * 1103515245u + 12345u;
    line += tokens[(state >> 16) % (sizeof tokens / sizeof tokens[0])];
    line += ' ';
  }
  line.resize(length);
  return line;
}

struct Pair {
  fs::path oldPath;
  fs::path newPath;
};

// "before", the long line, "after": the new file's long line has one character changed in
// its middle.
Pair WritePair(const fs::path& folder, std::size_t length) {
  std::string line = LongLine(length);
  const std::string oldText = "before\n" + line + "\nafter\n";
  line[length / 2] = line[length / 2] == 'Q' ? 'R' : 'Q';
  const std::string newText = "before\n" + line + "\nafter\n";
  const std::string suffix = std::to_string(length) + ".txt";
  Pair pair{folder / ("old-" + suffix), folder / ("new-" + suffix)};
  std::ofstream(pair.oldPath, std::ios::binary) << oldText;
  std::ofstream(pair.newPath, std::ios::binary) << newText;
  return pair;
}

bool Answers(HWND window) {
  DWORD_PTR result = 0;
  return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, pollSendTimeout, &result) != 0;
}

bool NothingToPaint(HWND window) { return GetUpdateRect(window, nullptr, FALSE) == FALSE; }

std::size_t TextLength(HWND view) {
  DWORD_PTR length = 0;
  if (SendMessageTimeoutW(view, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, pollSendTimeout, &length) == 0)
    return 0;
  return static_cast<std::size_t>(length);
}

// A visible top-level window of the process whose class is className.
HWND FindWindowOf(DWORD processId, const wchar_t* className) {
  return bench::FindProcessWindow(processId, className, true);
}

// One mirvo.exe process on a pair, and its result view once found.
struct MirvoProcess : bench::MirvoLaunch {
  MirvoProcess(const fs::path& program, const Pair& pair)
      : MirvoLaunch(program, pair.oldPath, pair.newPath) {}
  HWND view = nullptr;
};

// Polls until ready() holds or the limit has passed since start; the milliseconds since
// start, none past the limit.
template <typename Ready>
std::optional<double> WaitUntil(Clock::time_point start, Clock::duration limit, Ready ready) {
  for (;;) {
    if (ready())
      return Milliseconds(Clock::now() - start);
    if (Clock::now() - start > limit)
      return std::nullopt;
    Sleep(pollInterval);
  }
}

// The window has painted and answers.
bool Settled(const MirvoProcess& mirvo) {
  return Answers(mirvo.main) && NothingToPaint(mirvo.main) && NothingToPaint(mirvo.view);
}

// A command of the main window, or a key pressed in the view.
struct Step {
  const char* name;
  bool command;
  WPARAM code; // the command's identifier or the key's virtual-key code
};
constexpr Step steps[] = {
    {"Last", true, IDM_LAST_CHANGE}, {"First", true, IDM_FIRST_CHANGE}, {"End", false, VK_END},
    {"Home", false, VK_HOME},        {"Right", false, VK_RIGHT},        {"Down", false, VK_DOWN},
    {"PageDown", false, VK_NEXT},    {"PageUp", false, VK_PRIOR},       {"Up", false, VK_UP}};

// The step, until the window has settled.
std::optional<double> Take(const MirvoProcess& mirvo, const Step& step, Clock::duration limit) {
  const auto start = Clock::now();
  const auto limitMs =
      static_cast<UINT>(std::chrono::ceil<std::chrono::milliseconds>(limit).count());
  DWORD_PTR result = 0;
  auto send = [&](HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return SendMessageTimeoutW(window, message, wParam, lParam, SMTO_NORMAL, limitMs, &result) != 0;
  };
  const bool sent = step.command ? send(mirvo.main, WM_COMMAND, MAKEWPARAM(step.code, 0), 0)
                                 : send(mirvo.view, WM_KEYDOWN, step.code, 1) &&
                                       send(mirvo.view, WM_KEYUP, step.code, 0xC0000001);
  if (!sent)
    return std::nullopt;
  return WaitUntil(start, limit, [&] { return Settled(mirvo); });
}

std::string Cell(const std::optional<double>& milliseconds, Clock::duration limit) {
  char text[32];
  if (milliseconds)
    std::snprintf(text, sizeof text, "%.0f", *milliseconds);
  else
    std::snprintf(
        text, sizeof text, "> %lld s",
        static_cast<long long>(std::chrono::duration_cast<std::chrono::seconds>(limit).count()));
  return text;
}

void PrintCells(const std::vector<std::string>& cells) {
  std::printf("%-9s", cells[0].c_str());
  for (std::size_t i = 1; i < cells.size(); ++i)
    std::printf(" %9s", cells[i].c_str());
  std::printf("\n");
  std::fflush(stdout);
}

// One length: the row of the table, cells left out after a step that overran.
std::vector<std::string> Measure(const fs::path& program, const Pair& pair, std::size_t length,
                                 Clock::duration limit) {
  std::vector<std::string> cells = {std::to_string(length)};
  MirvoProcess mirvo(program, pair);
  if (!mirvo.Started()) {
    cells.push_back("(mirvo.exe could not be started)");
    return cells;
  }
  const auto start = Clock::now();
  // The view holds more than the long line once the listing is there: the control that was
  // created empty is replaced by the one holding it.
  const std::optional<double> listing = WaitUntil(start, limit, [&] {
    if (mirvo.Ended())
      return true;
    if (mirvo.main == nullptr)
      mirvo.main = FindWindowOf(mirvo.Id(), L"class MainWindow");
    if (mirvo.main == nullptr)
      return false;
    mirvo.view = GetDlgItem(mirvo.main, IDC_RESULT_VIEW);
    return mirvo.view != nullptr && TextLength(mirvo.view) > length && Settled(mirvo);
  });
  if (mirvo.Ended()) {
    cells.push_back("(mirvo.exe ended)");
    return cells;
  }
  cells.push_back(Cell(listing, limit));
  if (!listing) {
    mirvo.hung = true;
    return cells;
  }

  // The box that says the line was compared approximately, when it is up; untimed (under
  // Wine in Xvfb MessageBox returns about 2 s after its window has gone), and so is the move
  // to the first change that follows it.
  const auto boxClosed = Clock::now();
  if (const HWND box = FindWindowOf(mirvo.Id(), L"#32770"))
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  if (!WaitUntil(boxClosed, limit, [&] {
        return FindWindowOf(mirvo.Id(), L"#32770") == nullptr && Settled(mirvo);
      })) {
    cells.push_back(Cell(std::nullopt, limit));
    mirvo.hung = true;
    return cells;
  }
  for (const Step& step : steps) {
    const std::optional<double> time = Take(mirvo, step, limit);
    cells.push_back(Cell(time, limit));
    if (!time) {
      mirvo.hung = true;
      break;
    }
  }
  return cells;
}

std::vector<std::size_t> LengthsOf(const std::wstring& list) {
  std::vector<std::size_t> lengths;
  std::size_t start = 0;
  while (start < list.size()) {
    std::size_t end = list.find(L',', start);
    if (end == std::wstring::npos)
      end = list.size();
    lengths.push_back(static_cast<std::size_t>(
        std::wcstoull(list.substr(start, end - start).c_str(), nullptr, 10)));
    start = end + 1;
  }
  return lengths;
}

int Run(const fs::path& program, const std::vector<std::size_t>& lengths, Clock::duration limit) {
  if (!fs::exists(program)) {
    std::fprintf(stderr, "bench_long_lines: no %ls\n", program.c_str());
    return 2;
  }
  const fs::path folder = fs::temp_directory_path() / "mirvo-long-lines-bench";
  fs::create_directories(folder);
  std::printf("mirvo: %ls\n", program.c_str());
  std::printf("one long line of LENGTH characters between two short ones, one character changed;\n"
              "all times in ms, each from one run\n\n");
  std::vector<std::string> header = {"length", "listing"};
  for (const Step& step : steps)
    header.push_back(step.name);
  PrintCells(header);
  for (const std::size_t length : lengths) {
    const Pair pair = WritePair(folder, length);
    PrintCells(Measure(program, pair, length, limit));
  }
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  return 0;
}

} // namespace
} // namespace mirvo

int wmain(int argc, wchar_t** argv) {
  using namespace mirvo;
  std::vector<std::size_t> lengths = {100000, 1000000, 5000000};
  auto limit = std::chrono::seconds(60);
  std::vector<fs::path> paths;
  for (int i = 1; i < argc; ++i) {
    const std::wstring argument = argv[i];
    if (argument.rfind(L"--lengths=", 0) == 0)
      lengths = LengthsOf(argument.substr(10));
    else if (argument.rfind(L"--limit=", 0) == 0)
      limit = std::chrono::seconds(std::wcstol(argument.c_str() + 8, nullptr, 10));
    else
      paths.emplace_back(argument);
  }
  if (paths.size() != 1 || lengths.empty()) {
    std::fprintf(stderr, "usage: bench_long_lines MIRVO_EXE [--lengths=N,N,...] [--limit=S]\n");
    return 2;
  }
  return Run(fs::absolute(paths[0]), lengths, limit);
}
