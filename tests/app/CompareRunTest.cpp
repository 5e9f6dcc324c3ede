// The compare run on a real MainWindow: the listing in the view, the title, the line kinds,
// the timing line and the failure box.

#include "tests/app/MainWindowFixture.h"
#include "tests/support/Kinds.h"
#include "tests/view/RichEditFixture.h"

#include <richedit.h>

#include <regex>
#include <string>

namespace mirvo {
namespace {

using test::FormatAt;
using test::Kinds;
using test::MainWindowTest;

// The view's text without its closing timing line, which must be "(N ms) ".
std::wstring ListingOf(const std::wstring& text) {
  // The number of milliseconds differs from run to run, so only the shape of the line is checked
  // and the listing is compared without it. The control gives a line break back as a single \r,
  // which is why the expected listings have no \n.
  static const std::wregex timing(L"\\(([0-9]+) ms\\) \r$");
  std::wsmatch match;
  EXPECT_TRUE(std::regex_search(text, match, timing)) << "no timing line";
  return text.substr(0, static_cast<size_t>(match.position(0)));
}

// Only bold, strikeout and automatic colour are compared; other effects are ignored. Callers never
// expect CFE_AUTOCOLOR, so text that fell back to the system's colour would fail here even if the
// colour value happened to match.
void ExpectFormat(HWND view, LONG position, COLORREF color, DWORD effects) {
  const CHARFORMATW format = FormatAt(view, position);
  EXPECT_EQ(format.crTextColor, color) << "at " << position << ": " << test::Describe(format);
  EXPECT_EQ(format.dwEffects & (CFE_BOLD | CFE_STRIKEOUT | CFE_AUTOCOLOR), effects)
      << "at " << position << ": " << test::Describe(format);
}

TEST_F(MainWindowTest, FirstComparisonWritesTheListingAndMovesToTheNextChange) {
  const auto oldPath = folder.Write("old.cpp", "same\nalso same\nold only\nlast\n");
  const auto newPath = folder.Write("new.cpp", "same\nalso same\nlast\nnew only\n");
  MainWindow& main = Open(oldPath, newPath);

  EXPECT_EQ(Title(), L"Mirvo - " + ToWide(newPath));
  // One entry per listing line, not per line of either file: "old only" (2, deleted) stands where
  // the old file had it, between the common lines, and "new only" (1, added) comes last.
  EXPECT_EQ(main.View().lineKinds, Kinds({0, 0, 2, 0, 1}));
  const std::wstring text = ViewText();
  EXPECT_EQ(ListingOf(text), L"same\ralso same\rold only\rlast\rnew only\r");
  EXPECT_TRUE(messageBoxes.empty());

  // From line 0 the next change is the deleted line.
  EXPECT_EQ(SelectedLine(), 2);
  EXPECT_EQ(SelectionLength(), 1);
  EXPECT_EQ(GetFocus(), main.View().Handle());

  const HWND view = main.View().Handle();
  // A break counts as one position, so "same" starts at 0, "also same" at 5, "old only" at 15,
  // "last" at 24 and "new only" at 29. Positions 16 and 30 are thus the second characters of their
  // lines. The text ends in ")", a space and \r, so size - 3 is the closing bracket.
  ExpectFormat(view, 0, main.settings.unchangedColor, 0);              // "same"
  ExpectFormat(view, 16, main.settings.deletedColor, CFE_STRIKEOUT);   // "old only"
  ExpectFormat(view, 30, main.settings.addedColor, CFE_BOLD);          // "new only"
  ExpectFormat(view, static_cast<LONG>(text.size()) - 3, 0x008000, 0); // the timing line
}

TEST_F(MainWindowTest, ListingUsesTheColoursOfTheWindow) {
  const auto oldPath = folder.Write("old.txt", "a\n");
  const auto newPath = folder.Write("new.txt", "b\n");
  MainWindow& main = Open();
  // Opened without paths, the window has compared nothing yet, so these colours are in place
  // before the first listing is written. The two values differ in each byte, so mixed-up colours
  // would show.
  main.settings.addedColor = 0x00112233;
  main.settings.deletedColor = 0x00445566;
  main.oldFilePath = ToWide(oldPath);
  main.newFilePath = ToWide(newPath);
  Command(IDM_REFRESH);
  EXPECT_EQ(main.View().lineKinds, Kinds({2, 1}));
  ExpectFormat(main.View().Handle(), 0, 0x00445566, CFE_STRIKEOUT);
  // "a" and its break take positions 0 and 1, so the added "b" is at 2.
  ExpectFormat(main.View().Handle(), 2, 0x00112233, CFE_BOLD);
}

TEST_F(MainWindowTest, MissingOldFileShowsTheErrorAndKeepsThePreviousListing) {
  const auto oldPath = folder.Write("old.txt", "one\ntwo\n");
  const auto newPath = folder.Write("new.txt", "one\nthree\n");
  MainWindow& main = Open(oldPath, newPath);
  const std::wstring before = ViewText();
  // The check that the kinds are empty after the failure means something only if they were filled
  // before it.
  ASSERT_FALSE(main.View().lineKinds.empty());

  const auto otherNew = folder.Write("other.txt", "x\n");
  main.oldFilePath = ToWide(folder.PathOf("missing.txt"));
  main.newFilePath = ToWide(otherNew);
  Command(IDM_REFRESH);

  ASSERT_EQ(messageBoxes.size(), 1u);
  EXPECT_EQ(messageBoxes[0].text, L"The old file could not be read:\n" +
                                      ToWide(folder.PathOf("missing.txt")) + L"\n\nFile not found");
  EXPECT_EQ(messageBoxes[0].caption, L"Error");
  EXPECT_EQ(messageBoxes[0].style, static_cast<UINT>(MB_OK | MB_ICONWARNING));
  EXPECT_EQ(messageBoxes[0].owner, main.hwnd);
  // The title already names the new pair's file although the comparison failed, while the text
  // below is still that of the previous pair.
  EXPECT_EQ(Title(), L"Mirvo - " + ToWide(otherNew));
  EXPECT_EQ(ViewText(), before);
  // The old text stays but its kinds are gone, and the navigation commands follow the kinds: they
  // are greyed although the view isn't empty.
  EXPECT_TRUE(main.View().lineKinds.empty());

  main.UpdateCommandStates();
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(main.hwnd, IDC_NEXT_BUTTON)));
  EXPECT_TRUE(MenuItemGrayed(IDM_NEXT_CHANGE));
}

TEST_F(MainWindowTest, AFileThatCannotBeReadIsNamedInTheErrorBox) {
  // The box says which file, its path and why; the other file is readable.
  const auto readable = folder.Write("new.txt", "x\n");
  const std::u16string missing = folder.PathOf("missing.txt");
  const std::u16string aFolder = test::ToU16(folder.Folder());
  struct Case {
    std::u16string oldPath, newPath;
    std::wstring text;
  };
  // One path is wrong in each case, once as a missing file and once as a folder, on either side.
  // That shows that the box names the side that failed and not just the first path.
  const Case cases[] = {
      {missing, readable,
       L"The old file could not be read:\n" + ToWide(missing) + L"\n\nFile not found"},
      {aFolder, readable,
       L"The old file could not be read:\n" + ToWide(aFolder) + L"\n\nNot a file but a folder"},
      {readable, missing,
       L"The new file could not be read:\n" + ToWide(missing) + L"\n\nFile not found"},
      {readable, aFolder,
       L"The new file could not be read:\n" + ToWide(aFolder) + L"\n\nNot a file but a folder"},
  };
  MainWindow& main = Open();
  for (const Case& c : cases) {
    // Boxes add up over the cases, and the check for exactly one needs an empty list each time.
    messageBoxes.clear();
    main.oldFilePath = ToWide(c.oldPath);
    main.newFilePath = ToWide(c.newPath);
    Command(IDM_REFRESH);
    ASSERT_EQ(messageBoxes.size(), 1u);
    EXPECT_EQ(messageBoxes[0].text, c.text);
    EXPECT_EQ(messageBoxes[0].caption, L"Error");
  }
}

TEST_F(MainWindowTest, NulAndBytesThatAreNotUtf8AreShownByMarksInTheirPlace) {
  // The control cannot hold a NUL: it shows the symbol for null. A byte that is not UTF-8
  // shows as the replacement character. Both differences are found.
  const auto oldPath = folder.Write("old.txt", std::string("a\0b\n\xEF\xBB\xBF", 7));
  const auto newPath = folder.Write("new.txt", std::string("\xEF\xBB\xBF"
                                                           "a\0c\n\x80z\n",
                                                           10));
  MainWindow& main = Open(oldPath, newPath);
  EXPECT_EQ(main.View().lineKinds, Kinds({2, 2, 1, 1}));
  // The three bytes EF BB BF leave no trace at the start of the new file, but on the old file's
  // second line they appear as three characters. That line has no break in the file and still gets
  // one in the listing.
  EXPECT_EQ(ListingOf(ViewText()), L"a\x2400"
                                   L"b\r\xEF\xBB\xBF\ra\x2400"
                                   L"c\r\xFFFD"
                                   L"z\r");
}

TEST_F(MainWindowTest, FilesThatDifferOnlyInLineEndsSaySoAndKeepTheListing) {
  const auto oldPath = folder.Write("old.txt", "a\r\nb\r\n");
  const auto newPath = folder.Write("new.txt", "a\nb\n");
  MainWindow& main = Open(oldPath, newPath);
  EXPECT_EQ(main.View().lineKinds, Kinds({0, 0}));
  EXPECT_EQ(ListingOf(ViewText()), L"a\rb\r");
  // All lines count as unchanged, so the listing alone can't show that the bytes differ; the box
  // is the only sign of it.
  ASSERT_EQ(messageBoxes.size(), 1u);
  EXPECT_EQ(messageBoxes[0].text, L"The files differ only in line ends.");
  EXPECT_EQ(messageBoxes[0].caption, L"Mirvo");
  EXPECT_EQ(messageBoxes[0].style, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));

  // The same bytes: nothing to say.
  messageBoxes.clear();
  main.oldFilePath = main.newFilePath;
  Command(IDM_REFRESH);
  EXPECT_TRUE(messageBoxes.empty());
}

TEST_F(MainWindowTest, IdenticalFilesGiveOnlyUnchangedLines) {
  const auto oldPath = folder.Write("old.txt", "a\nb\n");
  const auto newPath = folder.Write("new.txt", "a\nb\n");
  MainWindow& main = Open(oldPath, newPath);
  // The break after "b" ends the second line and doesn't start a third, so there are two entries.
  EXPECT_EQ(main.View().lineKinds, Kinds({0, 0}));
  EXPECT_EQ(ListingOf(ViewText()), L"a\rb\r");
}

TEST_F(MainWindowTest, EmptyFilesLeaveOnlyTheTimingLine) {
  const auto oldPath = folder.Write("old.txt", "");
  const auto newPath = folder.Write("new.txt", "");
  const auto fullPath = folder.Write("full.txt", "a\nb\n");
  // A listing is made first, with each line of the full file deleted, so that the empty comparison
  // has kinds and text to clear.
  MainWindow& main = Open(fullPath, newPath);
  ASSERT_FALSE(main.View().lineKinds.empty());
  main.oldFilePath = ToWide(oldPath);
  Command(IDM_REFRESH);
  EXPECT_TRUE(main.View().lineKinds.empty());
  EXPECT_EQ(ListingOf(ViewText()), L"");
  // Position 0 already belongs to the timing line, so nothing of the earlier listing is left in
  // front of it.
  ExpectFormat(main.View().Handle(), 0, 0x008000, 0);
}

TEST_F(MainWindowTest, RefreshTwiceGivesTheSameListingAndMovesToTheFirstChange) {
  // Line 0 starts a change: the start-up move passes over it, Refresh does not.
  const auto oldPath = folder.Write("old.txt", "gone\nsame\nsame 2\nold\n");
  const auto newPath = folder.Write("new.txt", "same\nsame 2\nnew\n");
  MainWindow& main = Open(oldPath, newPath);
  EXPECT_EQ(SelectedLine(), 3);
  const std::wstring first = ListingOf(ViewText());
  const ChangeKindList kinds = main.View().lineKinds;

  Command(IDM_REFRESH);
  EXPECT_EQ(ListingOf(ViewText()), first);
  EXPECT_EQ(main.View().lineKinds, kinds);
  EXPECT_EQ(SelectedLine(), 0);
  Command(IDM_REFRESH);
  EXPECT_EQ(ListingOf(ViewText()), first);
  EXPECT_EQ(main.View().lineKinds, kinds);
}

TEST_F(MainWindowTest, RefreshWithoutPathsDoesNothing) {
  MainWindow& main = Open();
  // Only the old path is set. One path is not enough for a comparison, so the title, the view and
  // the boxes stay as they were.
  main.oldFilePath = ToWide(folder.Write("old.txt", "a\n"));
  Command(IDM_REFRESH);
  EXPECT_EQ(Title(), L"Mirvo");
  EXPECT_EQ(ViewText(), L"");
  EXPECT_TRUE(messageBoxes.empty());
}

TEST_F(MainWindowTest, ListingLongerThanTheDefaultControlLimitIsKeptWhole) {
  std::string oldText;
  std::string newText;
  for (int i = 0; i < 2000; ++i) {
    const std::string line = "line " + std::to_string(i) + " of a listing longer than 32767\n";
    oldText += line;
    newText += (i % 100 == 7 ? "changed " : "") + line;
  }
  const auto oldPath = folder.Write("old.txt", oldText);
  const auto newPath = folder.Write("new.txt", newText);
  MainWindow& main = Open(oldPath, newPath);
  const std::wstring listing = ListingOf(ViewText());
  EXPECT_GT(listing.size(), 70000u);
  EXPECT_NE(listing.find(L"line 1999 of a listing"), std::wstring::npos);
  EXPECT_GE(main.View().lineKinds.size(), 2000u);
}

} // namespace
} // namespace mirvo
