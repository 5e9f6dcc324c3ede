// Refresh on a real MainWindow: the listing in a new control is the one the first comparison
// wrote, at every character; the window keeps its state; a failed Refresh keeps the listing.

#include "tests/app/MainWindowFixture.h"
#include "tests/view/RichEditFixture.h"

#include <richedit.h>

#include <string>
#include <vector>

namespace mirvo {
namespace {

using test::FormatAt;
using test::MainWindowTest;
using test::SelectionOf;
using test::TextOf;

// What a listing shows at one character.
struct Look {
  wchar_t character;
  COLORREF color;
  DWORD effects;
  LONG height;
  std::wstring face;
  bool operator==(const Look&) const = default;
};

// Every stride-th character of the view up to its timing line (the last line, whose number
// differs), and the whole text before it.
struct Listing {
  std::wstring text;
  std::vector<Look> looks;
  bool operator==(const Listing&) const = default;
};

Listing ListingOf(HWND view, std::size_t stride) {
  std::wstring text = TextOf(view);
  const std::size_t timing = text.rfind(L'(');
  EXPECT_NE(timing, std::wstring::npos);
  text.resize(timing);
  std::vector<Look> looks;
  for (std::size_t i = 0; i < timing; i += stride) {
    const CHARFORMATW format = FormatAt(view, static_cast<LONG>(i));
    looks.push_back({text[i], format.crTextColor,
                     format.dwEffects & (CFE_BOLD | CFE_STRIKEOUT | CFE_AUTOCOLOR), format.yHeight,
                     format.szFaceName});
  }
  return {text, looks};
}

void ExpectSameListing(const Listing& expectedListing, const Listing& actualListing) {
  ASSERT_EQ(actualListing.text, expectedListing.text);
  const std::vector<Look>& expected = expectedListing.looks;
  const std::vector<Look>& actual = actualListing.looks;
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i)
    ASSERT_EQ(actual[i], expected[i])
        << "at character " << i << " (code " << static_cast<int>(expected[i].character) << ")";
}

// A path of the shared corpus of real file pairs, as Wine names it.
std::u16string CorpusFile(const char* name) {
  std::string path = std::string(MIRVO_CORPUS) + "/" + name;
  for (char& c : path)
    if (c == '/')
      c = '\\';
  return u"Z:" + std::u16string(path.begin(), path.end());
}

using RefreshTest = MainWindowTest;

TEST_F(RefreshTest, ListingIsTheSameAtEveryCharacterAfterEachRefresh) {
  struct Pair {
    const char* name;
    std::u16string oldPath;
    std::u16string newPath;
    std::size_t stride; // formats read at every stride-th character
  };
  const std::u16string oldEvery = folder.Write(
      "old.c", "\xEF\xBB\xBFint count = 1;\n\nstatic const char *name = \"caf\xC3\xA9\";\n"
               "\tif (a) { b = \"\\\\n\"; }\nremoved line\nsame\nsame too\nreturn totalCount;");
  const std::u16string newEvery = folder.Write(
      "new.c", "\xEF\xBB\xBFint count = 2;\n\nstatic const char *name = \"cafe\";\n"
               "\tif (a) { b = \"\\\\t\"; }\nsame\nsame too\nadded line\nreturn totalCounter;");
  const Pair pairs[] = {
      {"every kind of line", oldEvery, newEvery, 1},
      {"lua lparser.c 5.3.6 -> 5.4.6", CorpusFile("lua-5.3.6-lparser.c"),
       CorpusFile("lua-5.4.6-lparser.c"), 7},
  };
  for (const Pair& pair : pairs) {
    SCOPED_TRACE(pair.name);
    MainWindow& main = Open(pair.oldPath, pair.newPath);
    ASSERT_TRUE(messageBoxes.empty());
    const Listing first = ListingOf(main.View().Handle(), pair.stride);
    const ChangeKindList kinds = main.View().lineKinds;
    ASSERT_FALSE(first.looks.empty());
    for (int refresh = 0; refresh < 2; ++refresh) {
      Command(IDM_REFRESH);
      ExpectSameListing(first, ListingOf(main.View().Handle(), pair.stride));
      EXPECT_EQ(main.View().lineKinds, kinds);
    }
    DestroyWindow(main.hwnd);
  }
}

TEST_F(RefreshTest, NewControlTakesThePlaceAndTheStateOfTheOld) {
  // Line kinds 0, 0, 2, 0, 1.
  const auto oldPath = folder.Write("old.txt", "same\nalso same\nold only\nlast\n");
  const auto newPath = folder.Write("new.txt", "same\nalso same\nlast\nnew only\n");
  MainWindow& main = Open(oldPath, newPath);
  const HWND before = main.View().Handle();
  const CHARFORMATW fontBefore = test::DefaultFormat(before);
  RECT areaBefore = {};
  GetWindowRect(before, &areaBefore);

  // A search series under way: from the deleted line it wraps to "same" at 0, its start.
  main.findDialog.findText = L"same";
  main.View().StartSearchSeries();
  Command(IDM_FIND_NEXT);
  ASSERT_EQ(main.View().SearchStart(), 0);
  ASSERT_TRUE(main.View().SearchActive());

  Command(IDM_REFRESH);
  main.OnIdle();
  const HWND after = main.View().Handle();
  EXPECT_NE(after, before);
  EXPECT_FALSE(IsWindow(before));
  EXPECT_EQ(GetDlgItem(main.hwnd, IDC_RESULT_VIEW), after);
  EXPECT_TRUE(IsWindowVisible(after));
  EXPECT_EQ(GetFocus(), after);
  RECT areaAfter = {};
  GetWindowRect(after, &areaAfter);
  EXPECT_TRUE(EqualRect(&areaBefore, &areaAfter));
  const CHARFORMATW fontAfter = test::DefaultFormat(after);
  EXPECT_STREQ(fontAfter.szFaceName, fontBefore.szFaceName);
  EXPECT_EQ(fontAfter.yHeight, fontBefore.yHeight);
  // EM_SETBKGNDCOLOR answers with the colour it replaces.
  const COLORREF background = main.settings.backgroundColor;
  EXPECT_EQ(static_cast<COLORREF>(SendMessageW(after, EM_SETBKGNDCOLOR, 0, background)),
            background);

  // The caret on the first change, the commands enabled.
  EXPECT_EQ(SelectedLine(), 2);
  EXPECT_EQ(SelectionLength(), 1);
  for (int id : {IDC_FIRST_BUTTON, IDC_PREVIOUS_BUTTON, IDC_NEXT_BUTTON, IDC_LAST_BUTTON})
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(main.hwnd, id))) << id;
  EXPECT_FALSE(MenuItemGrayed(IDM_COPY));
  EXPECT_FALSE(MenuItemGrayed(IDM_FIND_NEXT));

  // The series goes on in the new listing: the next match is its start again.
  Command(IDM_FIND_NEXT);
  EXPECT_EQ(SelectionOf(after).cpMin, 0);
  ASSERT_EQ(messageBoxes.size(), 1u);
  EXPECT_EQ(messageBoxes[0].text, L"Find reached the starting point of the search.");

  // Navigation works on the new control.
  Command(IDC_NEXT_BUTTON);
  EXPECT_EQ(SelectedLine(), 2);
  Command(IDC_NEXT_BUTTON);
  EXPECT_EQ(SelectedLine(), 4);
  Command(IDC_PREVIOUS_BUTTON);
  EXPECT_EQ(SelectedLine(), 2);
  Command(IDM_LAST_CHANGE);
  EXPECT_EQ(SelectedLine(), 4);
  Command(IDM_FIRST_CHANGE);
  EXPECT_EQ(SelectedLine(), 2);
}

TEST_F(RefreshTest, FailedRefreshKeepsTheControlAndItsListing) {
  const auto oldPath = folder.Write("old.txt", "one\ntwo\n");
  const auto newPath = folder.Write("new.txt", "one\nthree\n");
  MainWindow& main = Open(oldPath, newPath);
  const HWND before = main.View().Handle();
  const std::wstring listing = TextOf(before);
  ASSERT_TRUE(DeleteFileW(ToWide(oldPath).c_str()));

  Command(IDM_REFRESH);
  ASSERT_EQ(messageBoxes.size(), 1u);
  EXPECT_EQ(messageBoxes[0].text,
            L"The old file could not be read:\n" + ToWide(oldPath) + L"\n\nFile not found");
  EXPECT_EQ(messageBoxes[0].caption, L"Error");
  EXPECT_EQ(main.View().Handle(), before);
  EXPECT_EQ(TextOf(before), listing);
  EXPECT_TRUE(main.View().lineKinds.empty());
  // Only the result view, the five buttons and the status line: no control left behind.
  int children = 0;
  for (HWND child = GetWindow(main.hwnd, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT))
    ++children;
  EXPECT_EQ(children, 7);
}

} // namespace
} // namespace mirvo
