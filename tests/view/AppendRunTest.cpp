/*
 * Appends runs to a rich edit window and reads back the control's text and the character format at
 * single positions. Every test opens its own window, so positions count from 0 in an empty
 * document. The control holds a line end as one paragraph mark, read back as a CR, and that mark
 * takes a position and a format like any other character.
 */
#include "view/AppendRun.h"

#include "tests/view/RichEditFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace mirvo {
namespace {

using test::DefaultFormat;
using test::Describe;
using test::ExpectCaretAtEndInDefaultFormat;
using test::FormatAt;
using test::RichEditWindow;
using test::TextOf;

constexpr DWORD styleEffects = CFE_BOLD | CFE_STRIKEOUT;

// CFE_AUTOCOLOR is in the mask although no caller expects it: with that bit set the control draws
// in the system's text colour and ignores crTextColor, so a matching colour alone would prove
// nothing.
void ExpectRunFormat(HWND view, LONG position, COLORREF color, DWORD effects) {
  const CHARFORMATW format = FormatAt(view, position);
  EXPECT_EQ(format.crTextColor, color) << "at " << position << ": " << Describe(format);
  EXPECT_EQ(format.dwEffects & (styleEffects | CFE_AUTOCOLOR), effects)
      << "at " << position << ": " << Describe(format);
}

TEST(AppendRun, ConsecutiveRunsKeepTheirOwnFormats) {
  RichEditWindow window;
  const HWND view = window.View();
  // The two flags are bold, then strikeout. A COLORREF holds red in its low byte, so 0x0000FF is
  // red and 0xFF0000 is blue.
  AppendRun(L"old", view, 0x0000FF, false, true);
  AppendRun(L"new", view, 0xFF0000, true, false);
  AppendRun(L"same", view, 0x808080, false, false);
  ExpectCaretAtEndInDefaultFormat(view);
  EXPECT_EQ(TextOf(view), L"oldnewsame");
  for (LONG i = 0; i < 3; ++i)
    ExpectRunFormat(view, i, 0x0000FF, CFE_STRIKEOUT);
  for (LONG i = 3; i < 6; ++i)
    ExpectRunFormat(view, i, 0xFF0000, CFE_BOLD);
  for (LONG i = 6; i < 10; ++i)
    ExpectRunFormat(view, i, 0x808080, 0);
}

TEST(AppendRun, KeepsTheFaceAndSizeOfTheInsertionFormat) {
  RichEditWindow window;
  const HWND view = window.View();
  // Has to be read before the append, so that the height compared below is the one the run started
  // from.
  const CHARFORMATW before = DefaultFormat(view);
  AppendRun(L"x", view, 0xFF0000, true, true);
  const CHARFORMATW format = FormatAt(view, 0);
  EXPECT_EQ(format.yHeight, before.yHeight);
  EXPECT_STREQ(format.szFaceName, L"Courier New");
  EXPECT_EQ(format.dwEffects & styleEffects, styleEffects);
}

TEST(AppendRun, ALineFeedBecomesOneParagraphMarkInTheRunsFormat) {
  RichEditWindow window;
  const HWND view = window.View();
  AppendRun(L"a", view, 0x808080, false, false);
  AppendRun(L"\n", view, 0x0000FF, false, true);
  AppendRun(L"b", view, 0x808080, false, false);
  EXPECT_EQ(TextOf(view), L"a\rb");
  ExpectRunFormat(view, 1, 0x0000FF, CFE_STRIKEOUT);
  ExpectRunFormat(view, 2, 0x808080, 0);
}

// The empty run asks for bold blue; neither the "a" before it nor the format at the caret may pick
// that up.
TEST(AppendRun, AnEmptyRunInsertsNothingAndRestoresTheInsertionFormat) {
  RichEditWindow window;
  const HWND view = window.View();
  AppendRun(L"a", view, 0x808080, false, false);
  AppendRun(L"", view, 0xFF0000, true, false);
  ExpectCaretAtEndInDefaultFormat(view);
  EXPECT_EQ(TextOf(view), L"a");
  ExpectRunFormat(view, 0, 0x808080, 0);
}

TEST(AppendRun, ACarriageReturnAndLineFeedIsOneMarkAndFormatsTheMarkBefore) {
  RichEditWindow window;
  const HWND view = window.View();
  AppendRun(L"a\n", view, 0x808080, false, false);
  AppendRun(L"(8 ms) \r\n", view, 0x008000, false, false);
  // The second run has 9 code units but adds only 8 characters, positions 2 to 9 of a text 10
  // long. Counting 9 back from the end gives position 1, the mark that ended the first run, which
  // therefore turns green as well.
  EXPECT_EQ(TextOf(view), L"a\r(8 ms) \r");
  ExpectRunFormat(view, 0, 0x808080, 0);
  // n counts both code units, so the range starts one character early.
  ExpectRunFormat(view, 1, 0x008000, 0);
  ExpectRunFormat(view, 2, 0x008000, 0);
}

// With nothing before the run, counting 9 back from a text of 8 characters would give -1. The
// colour must still reach from the first character to the mark at position 7.
TEST(AppendRun, ATimingLineAtTheStartOfTheDocumentIsFormattedToo) {
  RichEditWindow window;
  const HWND view = window.View();
  AppendRun(L"(8 ms) \r\n", view, 0x008000, false, false);
  EXPECT_EQ(TextOf(view), L"(8 ms) \r");
  ExpectRunFormat(view, 0, 0x008000, 0);
  ExpectRunFormat(view, 7, 0x008000, 0);
}

TEST(AppendRun, AcceptsMoreThanTheDefaultLimitOnceRaised) {
  RichEditWindow window;
  const HWND view = window.View();
  // Each line is 99 characters and a line feed, so a block has 5,000 and ten blocks have 50,000,
  // above the control's default limit of 32,767. A line feed becomes one mark, so the size read
  // back equals the size sent.
  const std::wstring line(99, L'x');
  std::wstring block;
  for (int i = 0; i < 50; ++i)
    block += line + L"\n";
  for (int i = 0; i < 10; ++i) // 50 000 characters
    AppendRun(block.c_str(), view, 0x808080, false, false);
  EXPECT_EQ(TextOf(view).size(), 50000u);
}

} // namespace
} // namespace mirvo
