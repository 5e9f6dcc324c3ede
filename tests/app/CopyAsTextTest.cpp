// Copy on a real MainWindow: whole listing lines go on the clipboard as mirvo-diff's text
// format writes them, a part of a line as it stands, and the RTF is the control's.

#include "tests/app/MainWindowFixture.h"
#include "tests/support/Kinds.h"

#include <richedit.h>

#include <regex>
#include <string>

namespace mirvo {
namespace {

using test::Kinds;
using test::MainWindowTest;

// Each test opens a pair of files in a real window, selects a range of characters in the view's
// control, sends the Copy command and reads the clipboard back in one or more formats. The helpers
// above the fixture turn clipboard memory into strings, and the fixture's helpers turn line
// numbers into the character positions a selection needs. The clipboard is shared by the whole
// session, so it is emptied before a copy: otherwise text left by an earlier one could satisfy a
// check.
constexpr char oldText[] = "same 1\nsame 2\ndeleted line\nsame 3\nint total = count + 1;\n"
                           "same 4\n";
// Against the old text this gives seven listing lines: 0, 1, 3 and 6 unchanged, 2 deleted, 4
// changed (count + 1 to count + 2) and 5 added. The tests address them by these numbers.
constexpr char newText[] = "same 1\nsame 2\nsame 3\nint total = count + 2;\nadded line\n"
                           "same 4\n";

// The clipboard's data in format as bytes, up to its first NUL character (of charSize bytes).
std::string ClipboardData(HWND owner, UINT format, std::size_t charSize) {
  std::string bytes;
  if (!OpenClipboard(owner))
    return "(the clipboard could not be opened)";
  // The handle stays the clipboard's own, so it is locked and unlocked here but not freed. A
  // format that is absent gives an empty string.
  if (const HANDLE data = GetClipboardData(format)) {
    const auto* begin = static_cast<const char*>(GlobalLock(data));
    const std::size_t size = GlobalSize(data);
    // The block can be larger than its text, so the NUL ends the string and the size is only the
    // outer bound. Whole units are compared: in UTF-16 the letter a is the bytes 61 00, and its
    // zero byte alone must not end the text.
    for (std::size_t i = 0; begin != nullptr && i + charSize <= size; i += charSize) {
      const std::string unit(begin + i, charSize);
      if (unit == std::string(charSize, '\0'))
        break;
      bytes += unit;
    }
    GlobalUnlock(data);
  }
  CloseClipboard();
  return bytes;
}

std::wstring ClipboardText(HWND owner) {
  const std::string bytes = ClipboardData(owner, CF_UNICODETEXT, sizeof(wchar_t));
  return std::wstring(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / 2);
}

std::string ClipboardRtf(HWND owner) {
  // Registering a name that is already registered returns the existing format number, so this is
  // the same format the control uses. RTF is read byte by byte.
  return ClipboardData(owner, RegisterClipboardFormatW(L"Rich Text Format"), 1);
}

void EmptyTheClipboard(HWND owner) {
  ASSERT_TRUE(OpenClipboard(owner));
  EmptyClipboard();
  // The clipboard must be closed again before the copy under test, which has to open it itself.
  CloseClipboard();
}

// Line numbers here are the control's rows. They match listing lines only while each listing line
// fits one row, as in OpenPair's files; longer lines need the view's ListingLineStart and
// ListingLineEnd.
class CopyAsTextTest : public MainWindowTest {
protected:
  MainWindow& OpenPair() {
    MainWindow& main = Open(folder.Write("old.txt", oldText), folder.Write("new.txt", newText));
    // The tests' line numbers depend on this result, so a change in how the pair is compared shows
    // up here first.
    EXPECT_EQ(main.View().lineKinds, Kinds({0, 0, 2, 0, 3, 1, 0}));
    return main;
  }

  LONG LineStart(LONG line) const {
    return static_cast<LONG>(
        SendMessageW(window->View().Handle(), EM_LINEINDEX, static_cast<WPARAM>(line), 0));
  }
  LONG LineEnd(LONG line) const {
    const LONG start = LineStart(line);
    return start + static_cast<LONG>(SendMessageW(window->View().Handle(), EM_LINELENGTH,
                                                  static_cast<WPARAM>(start), 0));
  }

  void Select(LONG start, LONG end) const {
    CHARRANGE range = {start, end};
    SendMessageW(window->View().Handle(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
  }
};

TEST_F(CopyAsTextTest, WholeLinesAreWrittenAsTheTextFormatAndPartsAsTheyAre) {
  MainWindow& main = OpenPair();
  const HWND view = main.View().Handle();
  struct Case {
    const char* name;
    LONG start;
    LONG end;
    const wchar_t* text;
  };
  // A line counts as whole when the selection runs from its start to the end of its text, with or
  // without the break; only then does it get its two-character mark. In the partial cases, offsets
  // 4 to 9 of "int total" cut out "total", and offset 8 of "deleted line" begins at "line".
  const Case cases[] = {
      {"an unchanged line with its line break", LineStart(0), LineStart(1), L"  same 1\r\n"},
      {"an unchanged line without it", LineStart(1), LineEnd(1), L"  same 2"},
      {"a deleted line", LineStart(2), LineStart(3), L"- deleted line\r\n"},
      {"an added line", LineStart(5), LineStart(6), L"+ added line\r\n"},
      {"a changed line", LineStart(4), LineStart(5), L"~ int total = count + [-1-]{+2+};\r\n"},
      {"a changed line without its line break", LineStart(4), LineEnd(4),
       L"~ int total = count + [-1-]{+2+};"},
      {"several whole lines", LineStart(1), LineStart(6),
       L"  same 2\r\n- deleted line\r\n  same 3\r\n~ int total = count + [-1-]{+2+};\r\n"
       L"+ added line\r\n"},
      {"several lines, the last without its line break", LineStart(3), LineEnd(5),
       L"  same 3\r\n~ int total = count + [-1-]{+2+};\r\n+ added line"},
      {"the last listing line", LineStart(6), LineStart(7), L"  same 4\r\n"},
      {"part of a changed line", LineStart(4) + 4, LineStart(4) + 9, L"total"},
      {"a line's start without its end", LineStart(2), LineStart(2) + 7, L"deleted"},
      {"a line's end without its start", LineStart(2) + 8, LineStart(3), L"line\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Select(c.start, c.end);
    // What the control's own copy puts there.
    EmptyTheClipboard(main.hwnd);
    SendMessageW(view, WM_COPY, 0, 0);
    const std::string controlRtf = ClipboardRtf(main.hwnd);
    // Without this, two copies that both put no RTF there would compare equal below.
    ASSERT_EQ(controlRtf.rfind("{\\rtf", 0), 0u) << controlRtf;

    EmptyTheClipboard(main.hwnd);
    Command(IDM_COPY);
    EXPECT_EQ(ClipboardText(main.hwnd), c.text);
    // The RTF stays the control's, and the other text formats follow the new text.
    EXPECT_EQ(ClipboardRtf(main.hwnd), controlRtf);
    // The expected texts are plain ASCII, so copying them character by character gives the right
    // bytes. CF_TEXT still holding the control's own text would lack the marks and fail.
    const std::wstring text = c.text;
    EXPECT_EQ(ClipboardData(main.hwnd, CF_TEXT, 1), std::string(text.begin(), text.end()));
  }
}

TEST_F(CopyAsTextTest, SelectAllGivesTheListingAsTheTextFormatAndTheTimingLineAsItIs) {
  MainWindow& main = OpenPair();
  // The range 0 to -1 selects everything, including the timing line after the last listing line.
  Select(0, -1);
  EmptyTheClipboard(main.hwnd);
  Command(IDM_COPY);
  const std::wstring text = ClipboardText(main.hwnd);
  const std::wstring listing = L"  same 1\r\n  same 2\r\n- deleted line\r\n  same 3\r\n"
                               L"~ int total = count + [-1-]{+2+};\r\n+ added line\r\n"
                               L"  same 4\r\n";
  // This must stop the test on a mismatch: the substr below throws if the text is shorter than the
  // listing.
  ASSERT_EQ(text.substr(0, listing.size()), listing);
  EXPECT_TRUE(
      std::regex_match(text.substr(listing.size()), std::wregex(L"\\([0-9]+ ms\\) (\r\n)?")))
      << std::string(text.begin() + static_cast<std::ptrdiff_t>(listing.size()), text.end());
}

TEST_F(CopyAsTextTest, ALineOfManyRowsOrWithACarriageReturnIsCopiedAsOneListingLine) {
  // A changed line of three rows in the control, and an unchanged one holding a carriage
  // return alone (shown, and copied, as its symbol): the clipboard has the listing's lines,
  // without the rows' marks.
  const std::string longLine(2500, 'a');
  MainWindow& main = Open(folder.Write("old.txt", "keep\n" + longLine + " x\none\rtwo\n"),
                          folder.Write("new.txt", "keep\n" + longLine + " y\none\rtwo\nadded\n"));
  ASSERT_EQ(main.View().lineKinds, Kinds({0, 3, 0, 1}));
  const std::wstring wideLong(longLine.begin(), longLine.end());
  const std::wstring listing =
      L"  keep\r\n~ " + wideLong + L" [-x-]{+y+}\r\n  one\u240Dtwo\r\n+ added\r\n";
  Select(main.View().ListingLineStart(0), main.View().ListingLineStart(4));
  EmptyTheClipboard(main.hwnd);
  Command(IDM_COPY);
  EXPECT_EQ(ClipboardText(main.hwnd), listing);
  // The changed line alone, and the line with the carriage return alone.
  Select(main.View().ListingLineStart(1), main.View().ListingLineStart(2));
  EmptyTheClipboard(main.hwnd);
  Command(IDM_COPY);
  EXPECT_EQ(ClipboardText(main.hwnd), L"~ " + wideLong + L" [-x-]{+y+}\r\n");
  Select(main.View().ListingLineStart(2), main.View().ListingLineEnd(2));
  EmptyTheClipboard(main.hwnd);
  Command(IDM_COPY);
  EXPECT_EQ(ClipboardText(main.hwnd), L"  one\u240Dtwo");
}

} // namespace
} // namespace mirvo
