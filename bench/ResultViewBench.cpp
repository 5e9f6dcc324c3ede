// How long a compare run takes under Wine, and how the time divides between the core
// comparison and writing the result view, for the two ways of writing it: the runs gathered
// and streamed in as one RTF document, and every run written with AppendRun.
//
// A Windows program (Google Benchmark is a native library here); run it under Wine:
//   bench_result_view.exe [corpus folder] [--no-direct]
// Each figure is the median of three runs, in milliseconds. The timing line is the one a
// new main window shows after its first comparison (the start-up path, into an empty view).

#include "app/MainWindow.h"
#include "app/RunApplication.h"
#include "compare/CompareListing.h"
#include "view/DirectViewSink.h"
#include "view/ResultViewSink.h"
#include "view/RtfListing.h"

#include <richedit.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace mirvo {
namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration elapsed) {
  return std::chrono::duration<double, std::milli>(elapsed).count();
}

double MedianOfThree(const std::function<double()>& run) {
  std::vector<double> times = {run(), run(), run()};
  std::sort(times.begin(), times.end());
  return times[1];
}

// Gathers the listing without any control: the core's own time.
class CountingSink : public ListingSink {
public:
  void Append(std::u16string_view text, Color color, bool bold, bool strikeOut) override {
    listing.Add(text, color, bold, strikeOut);
  }
  void Clear() override { listing.Clear(); }
  GatheredListing listing;
};

struct Pair {
  std::string name;
  std::u16string oldPath;
  std::u16string newPath;
  std::size_t lines;
};

// A C++-like file and a copy with every hundredth line changed in one token.
Pair Generate(const std::filesystem::path& folder, std::size_t lines) {
  std::string oldText;
  std::string newText;
  for (std::size_t i = 0; i < lines; ++i) {
    const std::string n = std::to_string(i);
    oldText += "    const int value_" + n + " = Compute(" + n + ", \"text " + n + "\");\n";
    if (i % 100 == 50)
      newText += "    const int value_" + n + " = Compute(" + n + " + 1, \"text " + n + "\");\n";
    else
      newText += "    const int value_" + n + " = Compute(" + n + ", \"text " + n + "\");\n";
  }
  const auto oldPath = folder / ("old-" + std::to_string(lines) + ".cpp");
  const auto newPath = folder / ("new-" + std::to_string(lines) + ".cpp");
  std::ofstream(oldPath, std::ios::binary) << oldText;
  std::ofstream(newPath, std::ios::binary) << newText;
  return {std::to_string(lines) + " lines, 1 % changed", oldPath.u16string(), newPath.u16string(),
          lines};
}

// The result view's own font, so that both paths lay out the same text as the program does.
HFONT ResultFont() {
  static const HFONT font = CreateFontW(-15, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                        ANSI_CHARSET, OUT_STROKE_PRECIS, CLIP_STROKE_PRECIS,
                                        DRAFT_QUALITY, FIXED_PITCH | FF_MODERN, L"Courier New");
  return font;
}

HWND CreateView(HWND parent) {
  HWND view = CreateWindowExW(0, L"RichEdit20W", L"",
                              WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE |
                                  ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_NOHIDESEL | ES_READONLY,
                              0, 0, 800, 600, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
  SendMessageW(view, EM_EXLIMITTEXT, 0, 0x7FFFFFFE);
  SendMessageW(view, WM_SETFONT, reinterpret_cast<WPARAM>(ResultFont()), FALSE);
  return view;
}

bool runDirect = true;

// The figure the timing line of a real MainWindow shows.
long TimingLineMilliseconds(MainWindow& window) {
  const int lines = static_cast<int>(SendMessageW(window.resultView, EM_GETLINECOUNT, 0, 0));
  const auto start = SendMessageW(window.resultView, EM_LINEINDEX, static_cast<WPARAM>(lines - 2), 0);
  wchar_t text[64] = {};
  TEXTRANGEW range = {{static_cast<LONG>(start), static_cast<LONG>(start + 40)}, text};
  SendMessageW(window.resultView, EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range));
  return std::wcstol(text + 1, nullptr, 10);
}

void Measure(const Pair& pair, HWND parent, const std::wstring& settingsFolder) {
  const ListingColors colors;
  std::size_t listingLines = 0;
  const double core = MedianOfThree([&] {
    CountingSink sink;
    const auto start = Clock::now();
    listingLines = CompareListing(pair.oldPath, pair.newPath, sink, colors).size();
    return Milliseconds(Clock::now() - start);
  });

  double streamIn = 0;
  const double streamed = MedianOfThree([&] {
    HWND view = CreateView(parent);
    SendMessageW(view, WM_SETREDRAW, FALSE, 0);
    ResultViewSink sink(view);
    const auto start = Clock::now();
    CompareListing(pair.oldPath, pair.newPath, sink, colors);
    const auto written = Clock::now();
    sink.Write();
    const auto end = Clock::now();
    streamIn = Milliseconds(end - written);
    DestroyWindow(view);
    return Milliseconds(end - start);
  });

  double direct = -1;
  if (runDirect && pair.lines <= 10000) {
    direct = MedianOfThree([&] {
      HWND view = CreateView(parent);
      SendMessageW(view, WM_SETREDRAW, FALSE, 0);
      DirectViewSink sink(view);
      const auto start = Clock::now();
      CompareListing(pair.oldPath, pair.newPath, sink, colors);
      const auto end = Clock::now();
      DestroyWindow(view);
      return Milliseconds(end - start);
    });
  }

  std::vector<long> timings;
  for (int i = 0; i < 3; ++i) {
    MainWindow window(settingsFolder);
    window.oldFilePath.assign(pair.oldPath.begin(), pair.oldPath.end());
    window.newFilePath.assign(pair.newPath.begin(), pair.newPath.end());
    window.Create(GetModuleHandleW(nullptr), L"Mirvo");
    timings.push_back(TimingLineMilliseconds(window));
    DestroyWindow(window.hwnd);
  }
  std::sort(timings.begin(), timings.end());

  char directText[32] = "(not run)";
  if (direct >= 0)
    std::snprintf(directText, sizeof directText, "%.0f", direct);
  std::printf("%-34s %8zu %8.0f %10.0f %10.0f %12s %12ld\n", pair.name.c_str(), listingLines,
              core, streamIn, streamed, directText, timings[1]);
  std::fflush(stdout);
}

} // namespace
} // namespace mirvo

int main(int argc, char** argv) {
  using namespace mirvo;
  LoadRichEditLibrary();
  const auto folder = std::filesystem::temp_directory_path() / "mirvo-view-bench";
  std::filesystem::create_directories(folder);

  const std::wstring settingsFolder = folder.wstring() + L"\\";
  HWND parent = CreateWindowExW(0, L"Static", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 900,
                                700, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  std::string corpus;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--no-direct")
      runDirect = false;
    else
      corpus = argv[i];
  }

  std::printf("%-34s %8s %8s %10s %10s %12s %12s\n", "pair", "lines", "core", "stream-in",
              "streamed", "run by run", "timing line");
  for (std::size_t lines : {1000u, 10000u, 100000u})
    Measure(Generate(folder, lines), parent, settingsFolder);
  if (!corpus.empty()) {
    const std::filesystem::path base = corpus;
    Measure({"json v3.9.1 -> v3.11.3", (base / "json-v3.9.1.hpp").u16string(),
             (base / "json-v3.11.3.hpp").u16string(), 25000},
            parent, settingsFolder);
  }
  std::filesystem::remove_all(folder);
  return 0;
}
