// Long listing lines on a real MainWindow: the control's rows, the way back from them to the
// listing's lines and text, the moves between changes and Find across a row break; and the
// window's text, line by line, against the listing mirvo-diff writes for the same files.

#include "tests/app/MainWindowFixture.h"
#include "tests/support/RecordingSink.h"

#include "listing/ListingWriter.h"
#include "text/CodeUnits.h"
#include "text/LoadLines.h"
#include "view/ListingRows.h"

#include <richedit.h>

#include <cstdint>
#include <string>
#include <vector>

namespace mirvo {
namespace {

using test::MainWindowTest;
using test::RecordingSink;

constexpr std::size_t rowLength = ListingRows::rowLength;
constexpr wchar_t mark = static_cast<wchar_t>(ListingRows::continuationMark);

// Words of C, with a fixed random start: text that compares as text does.
std::string Words(std::size_t length, std::uint32_t start) {
  static const char* const words[] = {"int", "count", "return", "x", "(", ")", ";", "+", "name"};
  std::string text;
  std::uint32_t state = start;
  while (text.size() < length) {
    state = state * 1664525u + 1013904223u;
    text += words[(state >> 24) % 9];
    text += ' ';
  }
  text.resize(length);
  return text;
}

// Each line of the listing of the two files, as mirvo-diff's listing writer gives it, with
// the characters the window shows in place of a NUL, a carriage return alone and a lone
// surrogate.
std::vector<std::u16string> ListingLines(const std::u16string& oldPath,
                                         const std::u16string& newPath) {
  const LoadedFiles files = LoadFiles(oldPath, newPath);
  RecordingSink sink;
  WriteListing(files.oldLines, files.newLines, sink);
  std::vector<std::u16string> lines;
  for (const test::RecordedLine& line : sink.Lines()) {
    std::u16string text;
    for (const test::RecordedRun& run : line.runs)
      for (std::size_t i = 0; i < run.text.size(); ++i)
        text += run.text[i] == u'\0'             ? u'\u2400'
                : run.text[i] == u'\r'           ? u'\u240D'
                : IsLoneSurrogateAt(run.text, i) ? u'\uFFFD'
                                                 : run.text[i];
    lines.push_back(text);
  }
  return lines;
}

// A path of the shared corpus of real file pairs, as Wine names it.
std::u16string CorpusFile(const char* name) {
  std::string path = std::string(MIRVO_CORPUS) + "/" + name;
  for (char& c : path)
    if (c == '/')
      c = '\\';
  return u"Z:" + std::u16string(path.begin(), path.end());
}

class LongLinesTest : public MainWindowTest {
protected:
  HWND View() const { return window->View().Handle(); }
  LONG RowCount() const { return static_cast<LONG>(SendMessageW(View(), EM_GETLINECOUNT, 0, 0)); }
  LONG RowStart(LONG row) const {
    return static_cast<LONG>(SendMessageW(View(), EM_LINEINDEX, static_cast<WPARAM>(row), 0));
  }
  std::wstring RowText(LONG row) const {
    const LONG start = RowStart(row);
    const auto length = static_cast<LONG>(SendMessageW(View(), EM_LINELENGTH, start, 0));
    return window->View().Control().GetTextRange(start, start + length);
  }
  std::size_t SelectedListingLine() const {
    return window->View().ListingLineAt(window->View().Control().GetSelection().cpMin);
  }
  void PlaceCaret(LONG position) const {
    window->View().Control().SetSelection(position, position);
  }
};

TEST_F(LongLinesTest, ALongLineIsShownInRowsEachEndedByTheMark) {
  // Line 1 is 300 000 characters, changed in its middle; the rest is short.
  const std::string line = Words(300000, 1);
  std::string changed = line;
  changed.replace(150000, 5, "QQQQQ");
  const auto oldPath = folder.Write("old.c", "before\n" + line + "\nafter\n");
  const auto newPath = folder.Write("new.c", "before\n" + changed + "\nafter\nadded\n");
  MainWindow& main = Open(oldPath, newPath);
  const std::vector<std::u16string> expected = ListingLines(oldPath, newPath);
  ASSERT_EQ(expected.size(), 4u);
  ASSERT_GT(expected[1].size(), 300000u);

  // The changed line's rows: full ones ended by the mark, the last the rest of the line.
  const std::size_t fullRows = (expected[1].size() - 1) / rowLength;
  ASSERT_EQ(RowCount(), static_cast<LONG>(4 + fullRows + 2)) << "the timing line, the end";
  for (LONG row = 1; row <= static_cast<LONG>(fullRows) + 1; ++row) {
    SCOPED_TRACE("row " + std::to_string(row));
    const std::wstring text = RowText(row);
    const std::u16string part = expected[1].substr((row - 1) * rowLength, rowLength);
    if (row <= static_cast<LONG>(fullRows)) {
      ASSERT_EQ(text.size(), rowLength + 1);
      EXPECT_EQ(text.back(), mark);
    } else {
      EXPECT_EQ(text.find(mark), std::wstring::npos);
    }
    EXPECT_EQ(text.substr(0, part.size()), std::wstring(part.begin(), part.end()));
    // Its first character and its mark belong to listing line 1.
    EXPECT_EQ(main.View().ListingLineAt(RowStart(row)), 1u);
    EXPECT_EQ(main.View().ListingLineAt(RowStart(row) + static_cast<LONG>(text.size()) - 1), 1u);
  }
  // The lines after it, and the timing line after the listing.
  const LONG afterRow = static_cast<LONG>(fullRows) + 2;
  EXPECT_EQ(main.View().ListingLineAt(RowStart(afterRow)), 2u);
  EXPECT_EQ(main.View().ListingLineAt(RowStart(afterRow + 1)), 3u);
  EXPECT_EQ(main.View().ListingLineAt(RowStart(afterRow + 2)), 4u);
  EXPECT_EQ(main.View().ListingLineAt(0), 0u);

  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(main.View().ListingLineText(i), expected[i]) << "line " << i;
  EXPECT_EQ(main.View().ListingLineText(5), u"") << "past the document";
}

TEST_F(LongLinesTest, TheWindowShowsMirvoDiffsListingLineByLine) {
  struct Pair {
    const char* name;
    std::u16string oldPath;
    std::u16string newPath;
    std::size_t stride; // every stride-th line read back (the control finds a line by counting)
  };
  const std::string row = Words(rowLength, 2);
  const std::string longLine = Words(5 * rowLength + 3, 3);
  std::string longChanged = longLine;
  longChanged.replace(rowLength - 2, 4, "WXYZ"); // across the first row break
  const Pair pairs[] = {
      {"lines of one row, one row and a character, several rows",
       folder.Write("a-old.txt", row + "\n" + row + "x\n" + longLine + "\nend\n"),
       folder.Write("a-new.txt", row + "\n" + row + "y\n" + longChanged + "\nend\n" + longLine), 1},
      {"a carriage return alone inside a line, and a NUL",
       folder.Write("b-old.txt", "one\rtwo\nsame\n" + longLine + "\r" + row + "\n"),
       folder.Write("b-new.txt", std::string("one\rthree\nsame\n\0nul\n", 20) + longLine + "\n"),
       1},
      {"lua lparser.c 5.3.6 -> 5.4.6", CorpusFile("lua-5.3.6-lparser.c"),
       CorpusFile("lua-5.4.6-lparser.c"), 1},
      {"lua lvm.c 5.3.6 -> 5.4.6", CorpusFile("lua-5.3.6-lvm.c"), CorpusFile("lua-5.4.6-lvm.c"), 1},
      {"stb_image.h e3a63f3 -> 013ac3b", CorpusFile("stb_image-e3a63f3.h"),
       CorpusFile("stb_image-013ac3b.h"), 5},
      {"json a259ecc -> c35d260", CorpusFile("json-a259ecc.hpp"), CorpusFile("json-c35d260.hpp"),
       41},
  };
  for (const Pair& pair : pairs) {
    SCOPED_TRACE(pair.name);
    MainWindow& main = Open(pair.oldPath, pair.newPath);
    const std::vector<std::u16string> expected = ListingLines(pair.oldPath, pair.newPath);
    ASSERT_EQ(main.View().lineKinds.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); i += pair.stride)
      ASSERT_EQ(main.View().ListingLineText(i), expected[i]) << "line " << i;
    ASSERT_EQ(main.View().ListingLineText(expected.size() - 1), expected.back());
    // After the listing: the timing line.
    EXPECT_EQ(main.View().ListingLineText(expected.size()).rfind(u" ms) "),
              main.View().ListingLineText(expected.size()).size() - 5);
    DestroyWindow(main.hwnd);
  }
}

TEST_F(LongLinesTest, TheMovesBetweenChangesLandOnTheFirstRowOfTheirLine) {
  // Lines: 0 short, 1 long unchanged (3 rows), 2 deleted long (2 rows), 3 added long,
  // 4 short unchanged, 5 long changed (4 rows), 6 short unchanged.
  const std::string unchangedLong = Words(2 * rowLength + 10, 4);
  const std::string deletedLong(rowLength + 10, '-'); // nothing like the added line
  const std::string addedLong = Words(rowLength + 20, 6) + "QQQ";
  const std::string changedLong = Words(3 * rowLength + 100, 7);
  std::string changedLongNew = changedLong;
  changedLongNew.replace(3 * rowLength + 10, 3, "ZZZ");
  const auto oldPath = folder.Write("old.txt", "first\n" + unchangedLong + "\n" + deletedLong +
                                                   "\nmiddle\n" + changedLong + "\nlast\n");
  const auto newPath = folder.Write("new.txt", "first\n" + unchangedLong + "\n" + addedLong +
                                                   "\nmiddle\n" + changedLongNew + "\nlast\n");
  MainWindow& main = Open(oldPath, newPath);
  ASSERT_EQ(main.View().lineKinds.size(), 7u);
  ASSERT_EQ(main.View().lineKinds[2], ChangeKind::Deleted);
  ASSERT_EQ(main.View().lineKinds[3], ChangeKind::Added);
  ASSERT_EQ(main.View().lineKinds[5], ChangeKind::Changed);

  // The rows each listing line begins on: 0, 1, 4, 6, 8, 9, 13.
  const LONG firstRows[] = {0, 1, 4, 6, 8, 9, 13};
  for (std::size_t line = 0; line < 7; ++line)
    EXPECT_EQ(main.View().ListingLineAt(RowStart(firstRows[line])), line) << line;

  struct Step {
    const char* name;
    LONG caretRow; // -1: where the move before left it
    int command;
    std::size_t line;
  };
  const Step steps[] = {
      {"next from the long unchanged line's last row", 3, IDM_NEXT_CHANGE, 2},
      {"next passes the deleted line's rows", -1, IDM_NEXT_CHANGE, 3},
      {"next from the added line's second row", 7, IDM_NEXT_CHANGE, 5},
      {"next from the changed line's third row: none", 11, IDM_NEXT_CHANGE, 5},
      {"previous from the changed line's last row", 12, IDM_PREVIOUS_CHANGE, 3},
      {"previous from the added line's second row", 7, IDM_PREVIOUS_CHANGE, 2},
      {"last", 0, IDM_LAST_CHANGE, 5},
      {"first", 12, IDM_FIRST_CHANGE, 2},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    if (step.caretRow >= 0)
      PlaceCaret(RowStart(step.caretRow) + 5);
    Command(step.command);
    EXPECT_EQ(SelectedListingLine(), step.line);
    const CHARRANGE selection = main.View().Control().GetSelection();
    if (step.caretRow != 11) { // a move without a target keeps the caret
      EXPECT_EQ(selection.cpMin, RowStart(firstRows[step.line]));
      EXPECT_EQ(selection.cpMax, selection.cpMin + 1);
    }
  }
}

TEST_F(LongLinesTest,
       TheMovesBetweenChangesLandOnTheListingsLinesPastLoneCarriageReturnsNulsAndKeptBytes) {
  // A UTF-8 file (its signature) whose lines before each change hold a carriage return
  // alone, a NUL and a byte that is not UTF-8: each is one character of its line in the
  // control, shown as a symbol, and no line of the control is not one of the listing.
  const std::string head = "\xEF\xBB\xBF";
  using namespace std::string_literals;
  const std::string same = "top\rline\nnul\0here\nbyte \x85 kept\n"s;
  const auto oldPath =
      folder.Write("old.txt", head + same + "int count = 1;\n" + same + "int total = 1;\n");
  const auto newPath =
      folder.Write("new.txt", head + same + "int count = 2;\n" + same + "int total = 2;\n");
  MainWindow& main = Open(oldPath, newPath);
  ASSERT_EQ(main.View().lineKinds.size(), 8u);
  EXPECT_EQ(RowCount(), 10); // the eight lines, the timing line and the empty row after it
  EXPECT_EQ(main.View().ListingLineText(0), u"top\u240Dline");
  EXPECT_EQ(main.View().ListingLineText(1), u"nul\u2400here");
  EXPECT_EQ(main.View().ListingLineText(2), u"byte \uFFFD kept");

  struct Step {
    int command;
    std::size_t line;   // the listing line selected after it
    std::size_t change; // the change the status line counts it in
  };
  const Step steps[] = {{IDM_FIRST_CHANGE, 3, 0},
                        {IDM_NEXT_CHANGE, 7, 1},
                        {IDM_PREVIOUS_CHANGE, 3, 0},
                        {IDM_LAST_CHANGE, 7, 1}};
  const std::vector<std::u16string> expected = ListingLines(oldPath, newPath);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.command);
    Command(step.command);
    EXPECT_EQ(SelectedListingLine(), step.line);
    EXPECT_EQ(main.View().Control().GetSelection().cpMin, RowStart(static_cast<LONG>(step.line)));
    EXPECT_EQ(main.View().ListingLineText(step.line), expected[step.line]);
    const std::optional<ListingPosition> position = main.View().SelectionPosition();
    ASSERT_TRUE(position.has_value());
    // Numbers from 1; both files have the same lines before each change.
    EXPECT_EQ(position->change, step.change + 1);
    EXPECT_EQ(position->oldLine, step.line + 1);
    EXPECT_EQ(position->newLine, step.line + 1);
  }
}

TEST_F(LongLinesTest, FindFindsTextAcrossARowBreak) {
  // "needle" across the first row break of line 1, and once more in line 2 within a row;
  // "edge" ends exactly at the second row break of line 1.
  std::string line = Words(3 * rowLength, 8);
  line.replace(rowLength - 3, 6, "needle");
  line.replace(2 * rowLength - 4, 4, "edge");
  line[rowLength - 4] = ' ';
  line[rowLength + 3] = ' ';
  const auto path = folder.Write("same.txt", "first\n" + line + "\nthe needle again\n");
  MainWindow& main = Open(path, path);
  const LONG lineStart = RowStart(1);
  const LONG secondRowStart = RowStart(2);
  ASSERT_EQ(secondRowStart, lineStart + static_cast<LONG>(rowLength) + 2);

  struct Case {
    const char* name;
    std::wstring text;
    bool matchCase;
    bool wholeWord;
    LONG start; // the match's start, control position
    LONG end;
  };
  const LONG across = lineStart + static_cast<LONG>(rowLength) - 3;
  const LONG edge = RowStart(3) - 2 - 4; // before the second row's mark
  const Case cases[] = {
      {"across the break", L"needle", true, false, across, across + 8},
      {"across the break, any case", L"NEEDLE", false, false, across, across + 8},
      {"across the break, whole word", L"needle", false, true, across, across + 8},
      {"a part of the word across the break", L"eed", false, false, across + 1, across + 6},
      {"ending at a row's end: the mark left out", L"edge", true, false, edge, edge + 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlaceCaret(0);
    main.View().StartSearchSeries();
    main.OnFindNext(c.text, c.matchCase, c.wholeWord, false);
    ASSERT_TRUE(messageBoxes.empty()) << Utf16ToUtf8(ToU16(messageBoxes[0].text));
    const CHARRANGE selection = main.View().Control().GetSelection();
    EXPECT_EQ(selection.cpMin, c.start);
    EXPECT_EQ(selection.cpMax, c.end);
    EXPECT_EQ(SelectedListingLine(), 1u);
  }

  // The series: across the break, then in line 2, then round to its start again.
  PlaceCaret(0);
  main.View().StartSearchSeries();
  main.OnFindNext(L"needle", true, false, false);
  EXPECT_EQ(main.View().Control().GetSelection().cpMin, across);
  main.OnFindNext(L"needle", true, false, false);
  EXPECT_EQ(SelectedListingLine(), 2u);
  main.OnFindNext(L"needle", true, false, false);
  EXPECT_EQ(main.View().Control().GetSelection().cpMin, across);
  ASSERT_EQ(messageBoxes.size(), 1u);
  EXPECT_EQ(messageBoxes[0].text, L"Find reached the starting point of the search.");

  // The mark is no text of the listing.
  messageBoxes.clear();
  main.View().StartSearchSeries();
  main.OnFindNext(std::wstring(1, mark), true, false, false);
  main.View().StartSearchSeries();
  main.OnFindNext(L"nee\x2192", true, false, false);
  ASSERT_EQ(messageBoxes.size(), 2u);
  EXPECT_EQ(messageBoxes[1].text.rfind(L"The following specified text was not found:", 0), 0u);
}

} // namespace
} // namespace mirvo
