// How fast the Mirvo window shows a listing, at launch and on Refresh, against the floor of
// the bare RichEdit control taking the same listing, for the file pairs of the corpus.
//
// Per pair, in milliseconds (medians of three runs unless said):
//   core            the comparison into an RTF listing, without any control
//   floor           a RichEdit control of the maximised window's size made, given the listing
//                   as one RTF stream and painted, in this process, as the control comes
//                   (automatic scrolling on)
//   floor-noscroll  the same with automatic scrolling off during the stream: Wine's control
//                   reads much faster so, and no window showing the listing can beat it
//   launch          mirvo.exe started on the pair until its window shows the whole listing,
//                   has nothing left to paint and answers messages
//   timing line     the figure the window itself shows after its first comparison
//   refresh         ten Refreshes in one process, each until a new control shows the
//                   listing: the first, the median and the last, the median against that
//                   process's own timing line, and the slowest against the fastest (above 1
//                   when Refreshes slow down as they go on)
// Machines under Wine are noisy: the ratios within one run are what count.
//
// A Windows program run under Wine; tools/bench-window builds and runs it. By hand:
//   bench_window.exe MIRVO_EXE CORPUS_FOLDER [--quick]
// --quick: one run instead of three, three Refreshes instead of ten, and no 100 000-line pair.
// --pair=TEXT: only the pairs whose name holds TEXT (ASCII).

#include "app/RunApplication.h"
#include "bench/MirvoLaunch.h"
#include "listing/ListingWriter.h"
#include "resources/ResourceIds.h"
#include "text/LoadLines.h"
#include "view/ResultLogFont.h"
#include "view/RichEditCtrl.h"
#include "view/RtfListing.h"
#include "view/StreamListing.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace mirvo {
namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr auto launchTimeout = std::chrono::seconds(300);
constexpr auto refreshTimeout = std::chrono::seconds(120);
constexpr UINT refreshSendTimeout = 600000; // ms
constexpr UINT pollSendTimeout = 1000;      // ms; a busy window is asked again
constexpr UINT readTextTimeout = 30000;     // ms; a long listing takes a while to copy
constexpr DWORD pollInterval = 10;          // ms

double Milliseconds(Clock::duration elapsed) {
  return std::chrono::duration<double, std::milli>(elapsed).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

struct Options {
  int runs = 3;
  int refreshes = 10;
  bool largePair = true;
  std::string only; // when not empty: only the pairs whose name holds it
};

struct Pair {
  std::string name;
  fs::path oldPath;
  fs::path newPath;
};

// ---- The floor: the bare control in this process ----

constexpr const wchar_t* frameClassName = L"MirvoBenchFloor";

void RegisterFrameClass() {
  WNDCLASSEXW windowClass = {};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = &DefWindowProcW;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  windowClass.lpszClassName = frameClassName;
  RegisterClassExW(&windowClass);
}

void PumpMessages() {
  MSG message = {};
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// A maximised top-level window, so that the control has the client size of mirvo's main
// window; it lives for the floor runs of one pair, so that it never lies over mirvo's.
class FloorFrame {
public:
  // The window class is RegisterFrameClass's.
  FloorFrame() {
    hwnd = CreateWindowExW(0, frameClassName, L"RichEdit floor", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                           CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
    ShowWindow(hwnd, SW_SHOWMAXIMIZED);
    UpdateWindow(hwnd);
    PumpMessages();
  }
  ~FloorFrame() {
    DestroyWindow(hwnd);
    PumpMessages();
  }
  FloorFrame(const FloorFrame&) = delete;
  FloorFrame& operator=(const FloorFrame&) = delete;

  HWND Handle() const { return hwnd; }
  RECT Client() const {
    RECT client = {};
    GetClientRect(hwnd, &client);
    return client;
  }

  // The control as the result view makes it, filling the client area.
  RichEditCtrl CreateControl(HFONT font) const {
    constexpr DWORD style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE |
                            ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_NOHIDESEL | ES_READONLY;
    const RECT client = Client();
    const RichEditCtrl control(CreateWindowExW(0, RichEditCtrl::className, L"", style, 0, 0,
                                               client.right, client.bottom, hwnd, nullptr,
                                               GetModuleHandleW(nullptr), nullptr));
    control.LimitText(0x7FFFFFFE);
    control.SetFont(font, false);
    return control;
  }

private:
  HWND hwnd = nullptr;
};

// The listing of a pair as the window's compare run writes it: in the face and size the
// control reports for its default format.
std::string ListingDocument(const Pair& pair, const FloorFrame& frame, HFONT font,
                            std::size_t& listingLines) {
  const RichEditCtrl control = frame.CreateControl(font);
  const ListingFont listingFont = ListingFontOf(control);
  DestroyWindow(control.Handle());
  RtfListing listing(listingFont.faceName, listingFont.halfPoints);
  const LoadedFiles files = LoadFiles(pair.oldPath.u16string(), pair.newPath.u16string());
  listingLines = WriteListing(files.oldLines, files.newLines, listing).size();
  return listing.Document();
}

// One floor run: from making the control to the end of its painting. The document is made
// beforehand; the comparison is the core's time, not the control's.
double FloorRun(const FloorFrame& frame, HFONT font, const std::string& document, bool autoScroll) {
  constexpr LPARAM scrollOptions = ECO_AUTOVSCROLL | ECO_AUTOHSCROLL;
  const auto start = Clock::now();
  const RichEditCtrl control = frame.CreateControl(font);
  if (!autoScroll)
    control.SetOptions(ECOOP_AND, ~scrollOptions);
  std::size_t position = 0;
  control.StreamInRtf([&](char* buffer, std::size_t size) {
    const std::size_t count = std::min(size, document.size() - position);
    std::memcpy(buffer, document.data() + position, count);
    position += count;
    return count;
  });
  if (!autoScroll)
    control.SetOptions(ECOOP_OR, scrollOptions);
  // UpdateWindow would paint the frame only; the control is a child with its own region.
  RedrawWindow(frame.Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  const double elapsed = Milliseconds(Clock::now() - start);
  DestroyWindow(control.Handle());
  PumpMessages();
  return elapsed;
}

double CoreRun(const Pair& pair) {
  RtfListing listing(u"Courier New", 22);
  const auto start = Clock::now();
  const LoadedFiles files = LoadFiles(pair.oldPath.u16string(), pair.newPath.u16string());
  WriteListing(files.oldLines, files.newLines, listing);
  return Milliseconds(Clock::now() - start);
}

// ---- mirvo.exe in its own process ----

// The figure of the timing line "(N ms) " that closes a complete listing, followed by its
// paragraph break ("\r\n" or "\r"); none when the text does not end so.
std::optional<long> TimingLineMilliseconds(const std::wstring& text) {
  std::size_t end = text.size();
  if (end > 0 && text[end - 1] == L'\n')
    --end;
  if (end < 2 || text[end - 1] != L'\r')
    return std::nullopt;
  --end;
  const std::size_t lineBreak = text.find_last_of(L"\r\n", end - 1);
  const std::size_t begin = lineBreak == std::wstring::npos ? 0 : lineBreak + 1;
  const std::wstring line = text.substr(begin, end - begin);
  const std::wstring suffix = L" ms) ";
  if (line.size() <= 1 + suffix.size() || line.front() != L'(' ||
      line.compare(line.size() - suffix.size(), suffix.size(), suffix) != 0)
    return std::nullopt;
  const std::wstring digits = line.substr(1, line.size() - 1 - suffix.size());
  if (!std::all_of(digits.begin(), digits.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; }))
    return std::nullopt;
  return std::wcstol(digits.c_str(), nullptr, 10);
}

bool Answers(HWND window) {
  DWORD_PTR result = 0;
  return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, pollSendTimeout, &result) != 0;
}

bool NothingToPaint(HWND window) { return GetUpdateRect(window, nullptr, FALSE) == FALSE; }

std::optional<std::size_t> TextLength(HWND view) {
  DWORD_PTR length = 0;
  if (SendMessageTimeoutW(view, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, pollSendTimeout, &length) == 0)
    return std::nullopt;
  return static_cast<std::size_t>(length);
}

// The view's text, read across the process boundary (Wine copies WM_GETTEXT's buffer).
std::wstring ReadText(HWND view, std::size_t length) {
  std::wstring text(length + 1, L'\0');
  DWORD_PTR copied = 0;
  if (SendMessageTimeoutW(view, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                          SMTO_NORMAL, readTextTimeout, &copied) == 0)
    return {};
  text.resize(std::min<std::size_t>(copied, length));
  return text;
}

// One mirvo.exe process on a pair: started, waited for, refreshed, closed.
class MirvoProcess {
public:
  MirvoProcess(const fs::path& program, const Pair& pair)
      : start(Clock::now()), launch(program, pair.oldPath, pair.newPath) {}

  bool Started() const { return launch.Started(); }

  // Waits until the window shows the complete listing, has nothing left to paint and
  // answers. The milliseconds from the start of the process; none on a time-out or an exit.
  // The moment counted is that of the last check before the text is read: reading several
  // megabytes across processes is the benchmark's cost, and the text read then is the one
  // the view already held (a view is only ever replaced by a complete listing).
  std::optional<double> WaitForListing() {
    for (;;) {
      if (Clock::now() - start > launchTimeout) {
        failure = "no complete listing within 300 s";
        return std::nullopt;
      }
      if (launch.Ended()) {
        failure = "mirvo.exe ended before showing a listing";
        return std::nullopt;
      }
      if (const HWND main = launch.FindMain()) {
        const HWND view = GetDlgItem(main, IDC_RESULT_VIEW);
        const std::optional<std::size_t> length = view != nullptr ? TextLength(view) : std::nullopt;
        if (length && *length > 0 && Answers(main) && NothingToPaint(main) &&
            NothingToPaint(view)) {
          const auto ready = Clock::now();
          const std::optional<long> shown = TimingLineMilliseconds(ReadText(view, *length));
          if (shown && GetDlgItem(main, IDC_RESULT_VIEW) == view) {
            timingLine = *shown;
            return Milliseconds(ready - start);
          }
        }
      }
      Sleep(pollInterval);
    }
  }

  long TimingLine() const { return timingLine; }
  // Why the process was not started or WaitForListing gave none.
  const char* Failure() const {
    return launch.Started() ? failure : "mirvo.exe could not be started";
  }

  // One Refresh: until the command returns and nothing is left to paint. None past the
  // Refresh time-out.
  std::optional<double> Refresh() const {
    const auto begin = Clock::now();
    DWORD_PTR result = 0;
    const HWND main = launch.main;
    const HWND before = bench::VisibleResultView(main);
    if (SendMessageTimeoutW(main, WM_COMMAND, MAKEWPARAM(IDM_REFRESH, 0), 0, SMTO_NORMAL,
                            refreshSendTimeout, &result) == 0)
      return std::nullopt;
    // The comparison runs off the window's thread: the Refresh is done once a new control
    // shows the listing and nothing is left to paint.
    for (;;) {
      const HWND view = bench::VisibleResultView(main);
      const bool painted = view != nullptr && view != before && NothingToPaint(main) &&
                           NothingToPaint(view);
      const auto elapsed = Clock::now() - begin;
      if (elapsed > refreshTimeout)
        return std::nullopt;
      if (painted)
        return Milliseconds(elapsed);
      Sleep(1);
    }
  }

  // Untimed: the timing line the view ends with, if it does.
  std::optional<long> ShownTimingLine() const {
    const HWND view = GetDlgItem(launch.main, IDC_RESULT_VIEW);
    const std::optional<std::size_t> length = view != nullptr ? TextLength(view) : std::nullopt;
    return length ? TimingLineMilliseconds(ReadText(view, *length)) : std::nullopt;
  }
  bool ShowsListing() const { return ShownTimingLine().has_value(); }

private:
  Clock::time_point start;
  bench::MirvoLaunch launch;
  long timingLine = 0;
  const char* failure = "";
};

// ---- The table ----

struct Row {
  std::size_t lines = 0;
  double core = 0;
  double floor = 0;
  double floorNoScroll = 0;
  std::optional<double> launch;
  std::optional<double> timingLine;
  long refreshProcessTimingLine = 0;
  std::vector<double> refreshes;
  bool refreshAborted = false;
};

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.0f", value);
  return text;
}

std::string Ratio(double numerator, double denominator) {
  if (denominator <= 0)
    return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", numerator / denominator);
  return text;
}

void PrintHeader() {
  std::printf("%-30s %7s %7s %7s %9s %8s %7s %8s %10s %9s %9s %9s %9s %9s\n", "", "", "", "",
              "floor-", "", "timing", "launch/", "launch/", "refresh", "refresh", "refresh",
              "refresh/", "refresh");
  std::printf("%-30s %7s %7s %7s %9s %8s %7s %8s %10s %9s %9s %9s %9s %9s\n", "pair", "lines",
              "core", "floor", "noscroll", "launch", "line", "floor", "f-noscrl", "first", "median",
              "last", "first", "max/min");
  std::fflush(stdout);
}

void PrintRow(const std::string& name, const Row& row) {
  const std::string none = "-";
  const std::string overran = "(>120 s)";
  std::string launch = "(failed)";
  std::string timing = none;
  std::string launchFloor = none;
  std::string launchNoScroll = none;
  if (row.launch) {
    launch = Number(*row.launch);
    timing = Number(*row.timingLine);
    launchFloor = Ratio(*row.launch, row.floor);
    launchNoScroll = Ratio(*row.launch, row.floorNoScroll);
  }
  std::string first = none;
  std::string median = none;
  std::string last = none;
  std::string perFirst = none;
  std::string spread = none;
  if (!row.refreshes.empty()) {
    first = Number(row.refreshes.front());
    median = Number(Median(row.refreshes));
    last = row.refreshAborted ? overran : Number(row.refreshes.back());
    perFirst = Ratio(Median(row.refreshes), static_cast<double>(row.refreshProcessTimingLine));
    if (!row.refreshAborted)
      spread = Ratio(*std::max_element(row.refreshes.begin(), row.refreshes.end()),
                     *std::min_element(row.refreshes.begin(), row.refreshes.end()));
  } else if (row.refreshAborted) {
    first = overran;
  }
  std::printf("%-30s %7zu %7s %7s %9s %8s %7s %8s %10s %9s %9s %9s %9s %9s\n", name.c_str(),
              row.lines, Number(row.core).c_str(), Number(row.floor).c_str(),
              Number(row.floorNoScroll).c_str(), launch.c_str(), timing.c_str(),
              launchFloor.c_str(), launchNoScroll.c_str(), first.c_str(), median.c_str(),
              last.c_str(), perFirst.c_str(), spread.c_str());
  std::fflush(stdout);
}

// ---- The measurements ----

Row Measure(const Pair& pair, const fs::path& program, HFONT font, const Options& options) {
  Row row;

  std::vector<double> core;
  std::vector<double> floor;
  std::vector<double> floorNoScroll;
  {
    const FloorFrame frame;
    const std::string document = ListingDocument(pair, frame, font, row.lines);
    for (int run = 0; run < options.runs; ++run) {
      core.push_back(CoreRun(pair));
      floor.push_back(FloorRun(frame, font, document, true));
      floorNoScroll.push_back(FloorRun(frame, font, document, false));
    }
  }
  row.core = Median(core);
  row.floor = Median(floor);
  row.floorNoScroll = Median(floorNoScroll);

  // The Refreshes run in the last launched process, once its launch has been timed.
  std::vector<double> launches;
  std::vector<double> timingLines;
  for (int run = 0; run < options.runs; ++run) {
    MirvoProcess mirvo(program, pair);
    const std::optional<double> launch = mirvo.Started() ? mirvo.WaitForListing() : std::nullopt;
    if (!launch) {
      std::fprintf(stderr, "%s: %s\n", pair.name.c_str(), mirvo.Failure());
      return row;
    }
    launches.push_back(*launch);
    timingLines.push_back(static_cast<double>(mirvo.TimingLine()));
    if (run + 1 < options.runs)
      continue;
    row.refreshProcessTimingLine = mirvo.TimingLine();
    for (int refresh = 0; refresh < options.refreshes; ++refresh) {
      const std::optional<double> time = mirvo.Refresh();
      if (!time) {
        row.refreshAborted = true;
        break;
      }
      row.refreshes.push_back(*time);
      // The view's own figure says whether the time went into the comparison and the
      // control or into the painting afterwards.
      std::fprintf(stderr, "%s: Refresh %d: %.0f ms, the view's timing line %ld ms\n",
                   pair.name.c_str(), refresh + 1, *time, mirvo.ShownTimingLine().value_or(-1));
    }
    if (!row.refreshAborted && !mirvo.ShowsListing())
      std::fprintf(stderr, "%s: no timing line after the Refreshes\n", pair.name.c_str());
  }
  row.launch = Median(launches);
  row.timingLine = Median(timingLines);
  return row;
}

// The 100 000-line pair: each json release four times over.
Pair FourTimesOver(const fs::path& corpus, const fs::path& folder) {
  const auto repeat = [&](const char* name) {
    std::ifstream in(corpus / name, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!text.empty() && text.back() != '\n')
      text += '\n';
    const fs::path path = folder / (std::string("4x-") + name);
    std::ofstream out(path, std::ios::binary);
    for (int copy = 0; copy < 4; ++copy)
      out << text;
    return path;
  };
  return {"json x4 v3.9.1 -> v3.11.3", repeat("json-v3.9.1.hpp"), repeat("json-v3.11.3.hpp")};
}

int Run(const fs::path& program, const fs::path& corpus, const Options& options) {
  if (!fs::exists(program) || !fs::exists(corpus / "json-v3.9.1.hpp")) {
    std::fprintf(stderr, "bench_window: no %ls or no corpus in %ls\n", program.c_str(),
                 corpus.c_str());
    return 2;
  }
  LoadRichEditLibrary();
  RegisterFrameClass();
  const LOGFONTW logFont = ResultLogFont(L"Courier New", 11);
  const HFONT font = CreateFontIndirectW(&logFont);

  std::vector<Pair> pairs = {
      {"lparser.c 5.3.6 -> 5.4.6", corpus / "lua-5.3.6-lparser.c", corpus / "lua-5.4.6-lparser.c"},
      {"lvm.c 5.3.6 -> 5.4.6", corpus / "lua-5.3.6-lvm.c", corpus / "lua-5.4.6-lvm.c"},
      {"stb_image.h e3a63f3 -> 013ac3b", corpus / "stb_image-e3a63f3.h",
       corpus / "stb_image-013ac3b.h"},
      {"json a259ecc -> c35d260", corpus / "json-a259ecc.hpp", corpus / "json-c35d260.hpp"},
      {"json v3.9.1 -> v3.11.3", corpus / "json-v3.9.1.hpp", corpus / "json-v3.11.3.hpp"},
  };
  const fs::path folder = fs::temp_directory_path() / "mirvo-window-bench";
  if (options.largePair) {
    fs::create_directories(folder);
    pairs.push_back(FourTimesOver(corpus, folder));
  }

  {
    const FloorFrame frame;
    const RECT client = frame.Client();
    std::printf("mirvo: %ls\n", program.c_str());
    std::printf("runs: %d (medians), Refreshes: %d; client area of a maximised window: %ldx%ld\n",
                options.runs, options.refreshes, client.right, client.bottom);
    std::printf("all times in ms\n\n");
  }
  PrintHeader();
  for (const Pair& pair : pairs)
    if (pair.name.find(options.only) != std::string::npos)
      PrintRow(pair.name, Measure(pair, program, font, options));

  std::error_code ignored;
  fs::remove_all(folder, ignored);
  DeleteObject(font);
  return 0;
}

} // namespace
} // namespace mirvo

int wmain(int argc, wchar_t** argv) {
  using namespace mirvo;
  Options options;
  std::vector<fs::path> paths;
  for (int i = 1; i < argc; ++i) {
    const std::wstring argument = argv[i];
    if (argument == L"--quick") {
      options.runs = 1;
      options.refreshes = 3;
      options.largePair = false;
    } else if (argument.rfind(L"--pair=", 0) == 0) {
      for (const wchar_t c : argument.substr(7))
        options.only += static_cast<char>(c);
    } else
      paths.emplace_back(argv[i]);
  }
  if (paths.size() != 2) {
    std::fprintf(stderr, "usage: bench_window MIRVO_EXE CORPUS_FOLDER [--quick] [--pair=TEXT]\n");
    return 2;
  }
  return Run(fs::absolute(paths[0]), fs::absolute(paths[1]), options);
}
