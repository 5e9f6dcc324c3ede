// Whether the Mirvo window keeps answering while it compares, and how fast Escape stops a
// comparison, on the pairs that cost the most: the 25 000-line json pair, the same four times
// over (100 000 lines), two unrelated 10 000-line files drawn from one small C vocabulary, and
// two files of one 1 MB line with one byte changed.
//
// Per pair:
//   listed      ms from the start of mirvo.exe until its window shows the listing
//   polls       WM_NULL sent every 50 ms with a 100 ms time-out until then, as a second
//               process watching for a hung window would: how many were sent, and how many
//               went unanswered (a message box the window shows meanwhile is answered OK)
//   slowest     the longest an answered poll waited for its answer, in ms
//   longest     the longest stretch between two answered polls, in ms (about 50 when the
//               window never stops answering), and when it ended (ms from the start)
//   escape      a second launch: Escape sent to the view once the title shows the progress;
//               ms until the title says the comparison was cancelled
// Times are under Wine on a shared machine: compare them with each other, not across runs.
//
// A Windows program run under Wine; tools/bench-window --answers builds and runs it. By hand:
//   bench_window_answers.exe MIRVO_EXE CORPUS_FOLDER

#include "bench/MirvoLaunch.h"
#include "resources/ResourceIds.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace mirvo {
namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr auto listingTimeout = std::chrono::seconds(120);
constexpr auto escapeTimeout = std::chrono::seconds(60);
constexpr DWORD pollInterval = 50;  // ms between two WM_NULL
constexpr UINT answerTimeout = 100; // ms a WM_NULL may wait for its answer

double Milliseconds(Clock::duration elapsed) {
  return std::chrono::duration<double, std::milli>(elapsed).count();
}

struct Pair {
  std::string name;
  fs::path oldPath;
  fs::path newPath;
};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Each json release four times over.
Pair FourTimesOver(const fs::path& corpus, const fs::path& folder) {
  const auto repeat = [&](const char* name) {
    std::string text = ReadFile(corpus / name);
    if (!text.empty() && text.back() != '\n')
      text += '\n';
    const fs::path path = folder / (std::string("4x-") + name);
    WriteFile(path, text + text + text + text);
    return path;
  };
  return {"json x4 (100 000 lines)", repeat("json-v3.9.1.hpp"), repeat("json-v3.11.3.hpp")};
}

// Lines of three to ten words of a small C vocabulary, from a fixed random start.
std::string VocabularyLines(std::mt19937& random, int count) {
  static const char* const words[] = {"int",    "x", "=", "0", ";",   "if", "(", ")", "{",  "}",
                                      "return", "y", "+", "1", "for", "i",  "<", "n", "++", "*"};
  std::string text;
  for (int line = 0; line < count; ++line) {
    const unsigned length = 3 + random() % 8;
    for (unsigned word = 0; word < length; ++word) {
      if (word > 0)
        text += ' ';
      text += words[random() % std::size(words)];
    }
    text += '\n';
  }
  return text;
}

Pair UnrelatedFiles(const fs::path& folder) {
  std::mt19937 random(20261226);
  WriteFile(folder / "vocabulary-old.c", VocabularyLines(random, 10000));
  WriteFile(folder / "vocabulary-new.c", VocabularyLines(random, 10000));
  return {"unrelated 10 000-line files", folder / "vocabulary-old.c", folder / "vocabulary-new.c"};
}

Pair OneMegabyteLine(const fs::path& folder) {
  std::string line;
  for (int i = 0; line.size() < (1u << 20); ++i)
    line += "value" + std::to_string(i % 1000) + " ";
  WriteFile(folder / "line-old.txt", line + "\n");
  line[line.size() / 2] = line[line.size() / 2] == 'x' ? 'y' : 'x';
  WriteFile(folder / "line-new.txt", line + "\n");
  return {"one 1 MB line, a byte changed", folder / "line-old.txt", folder / "line-new.txt"};
}

std::wstring TitleOf(HWND window) {
  // Another process's title is read without sending it a message.
  wchar_t title[1024] = {};
  GetWindowTextW(window, title, static_cast<int>(std::size(title)));
  return title;
}

// A message box the window shows (the approximation notice, say), answered with OK so that
// the listing can show.
void AnswerMessageBoxes(DWORD processId, HWND main) {
  struct Boxes {
    DWORD processId;
    HWND main;
  } boxes{processId, main};
  EnumWindows(
      [](HWND window, LPARAM parameter) -> BOOL {
        const auto& b = *reinterpret_cast<Boxes*>(parameter);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        wchar_t className[16] = {};
        GetClassNameW(window, className, static_cast<int>(std::size(className)));
        if (owner == b.processId && GetWindow(window, GW_OWNER) == b.main &&
            std::wstring(className) == L"#32770")
          PostMessageW(window, WM_COMMAND, IDOK, 0);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&boxes));
}

struct Watch {
  std::optional<double> listed; // none: no listing before the time-out
  int polls = 0;
  int unanswered = 0;
  double slowest = 0;
  double longest = 0;
  double longestEnd = 0;
  std::optional<double> escape;
};

class MirvoProcess : public bench::MirvoLaunch {
public:
  MirvoProcess(const fs::path& program, const Pair& pair)
      : MirvoLaunch(program, pair.oldPath, pair.newPath), start(Clock::now()) {}

  // Waits for the main window; false on a time-out or an exit.
  bool WaitForWindow() {
    while (main == nullptr) {
      if (Ended() || Clock::now() - start > listingTimeout)
        return false;
      FindMain();
      Sleep(5);
    }
    return true;
  }

  // Polls the window until it shows a listing (the view holds text and the title no longer
  // shows the progress), recording how it answered meanwhile.
  void WatchUntilListed(Watch& watch) {
    if (!WaitForWindow())
      return;
    auto lastAnswer = Clock::now();
    for (;;) {
      const auto sent = Clock::now();
      if (sent - start > listingTimeout || Ended())
        return;
      DWORD_PTR result = 0;
      ++watch.polls;
      if (SendMessageTimeoutW(main, WM_NULL, 0, 0, SMTO_NORMAL, answerTimeout, &result) != 0) {
        const auto now = Clock::now();
        watch.slowest = std::max(watch.slowest, Milliseconds(now - sent));
        if (Milliseconds(now - lastAnswer) > watch.longest) {
          watch.longest = Milliseconds(now - lastAnswer);
          watch.longestEnd = Milliseconds(now - start);
        }
        lastAnswer = now;
        const HWND view = bench::VisibleResultView(main);
        DWORD_PTR length = 0;
        if (view != nullptr &&
            SendMessageTimeoutW(view, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, answerTimeout,
                                &length) != 0 &&
            length > 0 && TitleOf(main).find(L"Comparing") == std::wstring::npos) {
          watch.listed = Milliseconds(now - start);
          return;
        }
      } else {
        ++watch.unanswered;
      }
      AnswerMessageBoxes(Id(), main);
      const auto spent = Clock::now() - sent;
      if (spent < std::chrono::milliseconds(pollInterval))
        Sleep(static_cast<DWORD>(pollInterval - Milliseconds(spent)));
    }
  }

  // Sends Escape to the view once the title shows the progress; ms until the title says
  // the comparison was cancelled. None when no progress showed or no cancel came.
  std::optional<double> EscapeDuringComparison() {
    if (!WaitForWindow())
      return std::nullopt;
    while (TitleOf(main).find(L"Comparing") == std::wstring::npos) {
      if (Ended() || Clock::now() - start > escapeTimeout)
        return std::nullopt;
      Sleep(5);
    }
    const HWND view = bench::VisibleResultView(main);
    if (view == nullptr)
      return std::nullopt;
    const auto sent = Clock::now();
    PostMessageW(view, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
    PostMessageW(view, WM_KEYUP, VK_ESCAPE, 0xC0010001);
    while (TitleOf(main).find(L"cancelled") == std::wstring::npos) {
      if (Ended() || Clock::now() - sent > escapeTimeout)
        return std::nullopt;
      Sleep(1);
    }
    return Milliseconds(Clock::now() - sent);
  }

private:
  Clock::time_point start;
};

std::string Number(std::optional<double> value, const char* none) {
  if (!value)
    return none;
  char text[32];
  std::snprintf(text, sizeof text, "%.0f", *value);
  return text;
}

int Run(const fs::path& program, const fs::path& corpus) {
  if (!fs::exists(program) || !fs::exists(corpus / "json-v3.9.1.hpp")) {
    std::fprintf(stderr, "bench_window_answers: no %ls or no corpus in %ls\n", program.c_str(),
                 corpus.c_str());
    return 2;
  }
  const fs::path folder = fs::temp_directory_path() / "mirvo-answers-bench";
  fs::create_directories(folder);
  const std::vector<Pair> pairs = {
      {"json v3.9.1 -> v3.11.3", corpus / "json-v3.9.1.hpp", corpus / "json-v3.11.3.hpp"},
      FourTimesOver(corpus, folder),
      UnrelatedFiles(folder),
      OneMegabyteLine(folder),
  };
  std::printf("mirvo: %ls\nWM_NULL every %lu ms, answered within %u ms or counted unanswered; all "
              "times in ms\n\n",
              program.c_str(), pollInterval, answerTimeout);
  std::printf("%-32s %8s %7s %11s %8s %8s %8s %7s\n", "pair", "listed", "polls", "unanswered",
              "slowest", "longest", "until", "escape");
  for (const Pair& pair : pairs) {
    Watch watch;
    {
      MirvoProcess mirvo(program, pair);
      if (mirvo.Started())
        mirvo.WatchUntilListed(watch);
    }
    {
      MirvoProcess mirvo(program, pair);
      if (mirvo.Started())
        watch.escape = mirvo.EscapeDuringComparison();
    }
    std::printf("%-32s %8s %7d %11d %8.0f %8.0f %8.0f %7s\n", pair.name.c_str(),
                Number(watch.listed, "(>120 s)").c_str(), watch.polls, watch.unanswered,
                watch.slowest, watch.longest, watch.longestEnd, Number(watch.escape, "-").c_str());
    std::fflush(stdout);
  }
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  return 0;
}

} // namespace
} // namespace mirvo

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: bench_window_answers MIRVO_EXE CORPUS_FOLDER\n");
    return 2;
  }
  return mirvo::Run(std::filesystem::absolute(argv[1]), std::filesystem::absolute(argv[2]));
}
