/*
 * Writes the same listings into two RichEdit controls, once run by run with AppendRun and once as
 * RTF parts through a ListingStream, and expects equal text and formats at every character. On the
 * streamed side an RtfListing turns runs into parts, the stream adds them in order, and Finish
 * closes it with the length of the whole listing. The tests vary where the listing is cut and
 * whether parts are taken during or after writing; others cover the callback between reads, a
 * second font and a long text.
 */
#include "view/StreamListing.h"

#include "view/AppendRun.h"

#include "tests/view/RichEditFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace mirvo {
namespace {

using test::Describe;
using test::ExpectCaretAtEndInDefaultFormat;
using test::FormatAt;
using test::RichEditWindow;
using test::TextOf;

// 0x00BBGGRR: added text is blue, deleted red and unchanged grey.
constexpr Color added = 0xFF0000;
constexpr Color deleted = 0x0000FF;
constexpr Color unchanged = 0x808080;

// Holds what both ways of writing need, so that one table feeds AppendRun and RtfListing alike.
struct Run {
  std::u16string text;
  Color color;
  bool bold;
  bool strikeOut;
};

struct Listing {
  const char* name;
  std::vector<Run> runs;
};

// KeepsAFontSizeOfWholeHalfPoints takes the third listing by its index, so new ones belong after
// it.
std::vector<Listing> Listings() {
  return {
      {"a listing of one empty line", {{u"\n", unchanged, false, false}}},
      {"unchanged, deleted and added lines",
       {{u"int a;", unchanged, false, false},
        {u"\n", unchanged, false, false},
        {u"int b;", deleted, false, true},
        {u"\n", deleted, false, true},
        {u"int c;", added, true, false},
        {u"\n", added, true, false}}},
      {"a changed line token by token and character by character",
       {{u"return ", unchanged, false, false},
        {u"cou", unchanged, false, false},
        {u"nt", deleted, false, true},
        {u"unt", added, true, false},
        {u" + 1;", unchanged, false, false},
        {u"\n", unchanged, false, false}}},
      {"empty lines between lines",
       {{u"\n", unchanged, false, false},
        {u"\n", deleted, false, true},
        {u"x", added, true, false},
        {u"\n", added, true, false},
        {u"\n", unchanged, false, false}}},
      {"braces and backslashes",
       {{u"if (a) { s = \"\\\\n\\t\"; }", unchanged, false, false},
        {u"\n", unchanged, false, false},
        {u"}{\\", deleted, false, true},
        {u"\n", deleted, false, true}}},
      {"text outside ASCII",
       {{u"caf\u00E9 \u00FC\u00DF \u20AC \u4E2D\u6587 \U0001F600", unchanged, false, false},
        {u"\n", unchanged, false, false},
        {u"\u00E9t\u00E9", added, true, false},
        {u"\n", added, true, false}}},
      {"tabs and a last line without a break",
       {{u"\tindented\t", unchanged, false, false},
        {u"\n", unchanged, false, false},
        {u"last", deleted, false, true}}},
      {"an empty run", {{u"", added, true, false}, {u"a\n", unchanged, false, false}}},
      {"no runs at all", {}},
  };
}

// The plain way: every run written with AppendRun, the reference for the stream.
void WriteDirectly(HWND view, const Listing& listing) {
  for (const Run& run : listing.runs) {
    // Both character types are 16 bits wide on Windows, so copying unit by unit keeps surrogate
    // pairs whole.
    const std::wstring text(run.text.begin(), run.text.end());
    AppendRun(text.c_str(), view, run.color, run.bold, run.strikeOut);
  }
}

// The parts of the listing written in the control's face and size, as the comparison's
// thread hands them on (cut at partBytes).
std::vector<RtfListingPart> PartsOf(const RichEditCtrl& control, const Listing& listing,
                                    std::size_t partBytes) {
  // Face and size come from the control itself; with others the streamed text would differ from
  // the text AppendRun writes in the control's own font.
  const ListingFont font = ListingFontOf(control);
  RtfListing rtf(font.faceName, font.halfPoints);
  std::vector<RtfListingPart> parts;
  // The callback runs while Write is at work and holds a reference to parts, which therefore has
  // to be declared outside it and outlive the writing.
  rtf.HandPartsTo(partBytes, [&parts](RtfListingPart part) { parts.push_back(std::move(part)); });
  for (const Run& run : listing.runs)
    rtf.Write(run.text, {run.color, run.bold, run.strikeOut});
  // Takes what is left after the last cut. A listing with no runs has an empty body, but no part
  // was taken from it either, so it still yields one part and the stream has something to put in
  // place of the earlier text.
  if (!rtf.BodyEmpty() || rtf.NoPartTaken())
    parts.push_back(rtf.TakePart());
  return parts;
}

// Streams the parts into the control, betweenReads called as the control reads them.
void StreamParts(const RichEditCtrl& control, const std::vector<RtfListingPart>& parts,
                 const std::function<void()>& betweenReads = {}) {
  // One stream object serves all parts, so that each can follow the one before; Finish comes once,
  // after the last.
  ListingStream stream(control);
  std::size_t length = 0;
  for (const RtfListingPart& part : parts) {
    stream.Add(part, betweenReads);
    length += part.controlLength;
  }
  stream.Finish(length);
}

void WriteStreamed(HWND view, const Listing& listing, std::size_t partBytes = listingPartBytes) {
  const RichEditCtrl control(view);
  StreamParts(control, PartsOf(control, listing, partBytes));
}

// The text and, at every character, the colour, bold, strike-out, face and size.
void ExpectSameDocument(HWND direct, HWND streamed, const char* name) {
  // Compared first, because the loop below uses the same positions in both controls. A failed
  // ASSERT leaves this helper only, and the calling test goes on.
  const std::wstring text = TextOf(direct);
  ASSERT_EQ(TextOf(streamed), text) << name;
  for (LONG i = 0; i < static_cast<LONG>(text.size()); ++i) {
    // Reading a format moves the selection in both controls, so this comparison has to be the last
    // thing done to them.
    const CHARFORMATW expected = FormatAt(direct, i);
    const CHARFORMATW actual = FormatAt(streamed, i);
    const DWORD effects = CFE_BOLD | CFE_STRIKEOUT | CFE_AUTOCOLOR;
    EXPECT_EQ(actual.crTextColor, expected.crTextColor) << name << " at " << i;
    EXPECT_EQ(actual.dwEffects & effects, expected.dwEffects & effects)
        << name << " at " << i << ": " << Describe(actual) << " instead of " << Describe(expected);
    EXPECT_EQ(actual.yHeight, expected.yHeight) << name << " at " << i;
    EXPECT_STREQ(actual.szFaceName, expected.szFaceName) << name << " at " << i;
  }
}

TEST(StreamListing, StreamedListingEqualsTheListingWrittenRunByRun) {
  for (const Listing& listing : Listings()) {
    SCOPED_TRACE(listing.name);
    RichEditWindow directWindow;
    RichEditWindow streamedWindow;
    const HWND direct = directWindow.View();
    const HWND streamed = streamedWindow.View();
    // The stream replaces whatever the control held.
    AppendRun(L"earlier listing\n", streamed, deleted, false, true);

    // The direct control starts empty, so any earlier text left in the streamed one shows up as a
    // difference.
    WriteDirectly(direct, listing);
    WriteStreamed(streamed, listing);
    // Checked before the timing line is added and before ExpectSameDocument moves the selection;
    // later it would no longer tell what the stream left behind.
    ExpectCaretAtEndInDefaultFormat(streamed);

    // The timing line follows in both, through AppendRun.
    AppendRun(L"(8 ms) \r\n", direct, 0x008000, false, false);
    AppendRun(L"(8 ms) \r\n", streamed, 0x008000, false, false);
    ExpectSameDocument(direct, streamed, listing.name);
  }
}

TEST(StreamListing, AListingStreamedInPartsEqualsTheListingWrittenRunByRun) {
  // Parts of one byte: every line a stream of its own, each after the one before.
  for (const std::size_t partBytes : {std::size_t{1}, std::size_t{40}}) {
    for (const Listing& listing : Listings()) {
      SCOPED_TRACE(std::string(listing.name) + ", parts of " + std::to_string(partBytes));
      RichEditWindow directWindow;
      RichEditWindow streamedWindow;
      const HWND direct = directWindow.View();
      const HWND streamed = streamedWindow.View();
      AppendRun(L"earlier listing\n", streamed, deleted, false, true);
      WriteDirectly(direct, listing);
      // The result must not depend on the cuts: at 40 bytes, short lines share a part, while
      // longer ones still fill one alone.
      WriteStreamed(streamed, listing, partBytes);
      ExpectCaretAtEndInDefaultFormat(streamed);
      AppendRun(L"(8 ms) \r\n", direct, 0x008000, false, false);
      AppendRun(L"(8 ms) \r\n", streamed, 0x008000, false, false);
      ExpectSameDocument(direct, streamed, listing.name);
    }
  }
}

// As the comparison's thread hands the listing on: a part taken after every linesPerPart
// lines while the rest is still to be written (the colour table still growing), each
// streamed as it comes.
void WriteInTakenParts(HWND view, const Listing& listing, int linesPerPart) {
  const RichEditCtrl control(view);
  const ListingFont font = ListingFontOf(control);
  RtfListing rtf(font.faceName, font.halfPoints);
  ListingStream stream(control);
  int lines = 0;
  for (const Run& run : listing.runs) {
    rtf.Write(run.text, {run.color, run.bold, run.strikeOut});
    // The test for empty text comes first because back() needs a character. Only runs that end a
    // line are counted: with linesPerPart 2, a listing of three lines gives a part after the
    // second, and the third is left for the code after the loop.
    if (!run.text.empty() && run.text.back() == u'\n' && ++lines % linesPerPart == 0)
      stream.Add(rtf.TakePart());
  }
  // With a part after each line the body may already be empty here, and then no further part is
  // added. A listing without runs still gets its single part.
  if (!rtf.BodyEmpty() || rtf.NoPartTaken())
    stream.Add(rtf.TakePart());
  EXPECT_TRUE(rtf.BodyEmpty());
  // The listing's own count takes the place of the sum that StreamParts builds from its parts.
  stream.Finish(rtf.ControlLength());
}

TEST(StreamListing, AListingTakenInPartsWhileItIsWrittenEqualsTheListingWrittenRunByRun) {
  for (const int linesPerPart : {1, 2}) {
    for (const Listing& listing : Listings()) {
      SCOPED_TRACE(std::string(listing.name) + ", a part every " + std::to_string(linesPerPart) +
                   " lines");
      RichEditWindow directWindow;
      RichEditWindow streamedWindow;
      const HWND direct = directWindow.View();
      const HWND streamed = streamedWindow.View();
      AppendRun(L"earlier listing\n", streamed, deleted, false, true);
      WriteDirectly(direct, listing);
      WriteInTakenParts(streamed, listing, linesPerPart);
      ExpectCaretAtEndInDefaultFormat(streamed);
      AppendRun(L"(8 ms) \r\n", direct, 0x008000, false, false);
      AppendRun(L"(8 ms) \r\n", streamed, 0x008000, false, false);
      ExpectSameDocument(direct, streamed, listing.name);
    }
  }
}

TEST(StreamListing, CallsBetweenReadsAndStopsWhereItThrows) {
  RichEditWindow window;
  const RichEditCtrl control(window.View());
  Listing listing{"3 000 lines", {}};
  for (int line = 0; line < 3000; ++line) {
    listing.runs.push_back({u"line " + std::u16string(20, u'x'), added, true, false});
    listing.runs.push_back({u"\n", added, true, false});
  }
  // A line is 25 characters, \par and a line feed, 30 bytes of body. 3000 lines make about 90,000
  // bytes, or some 22 parts at the full 4096, which is where the bound of 20 calls below comes
  // from.
  const std::vector<RtfListingPart> parts = PartsOf(control, listing, 4096);
  int calls = 0;
  StreamParts(control, parts, [&calls] { ++calls; });
  EXPECT_GT(calls, 20);
  // The last paragraph mark opens one more, empty line, hence 3001 for 3000 lines.
  EXPECT_EQ(control.GetLineCount(), 3001);

  // A type known only inside this test, so that catching it proves the callback's own exception
  // came through and not some other error.
  struct Stop {};
  RichEditWindow stoppedWindow;
  const RichEditCtrl stopped(stoppedWindow.View());
  calls = 0;
  // The tenth call throws out of StreamParts, which skips the remaining parts and Finish; the
  // control is left with fewer lines than the whole listing.
  EXPECT_THROW(StreamParts(stopped, parts,
                           [&calls] {
                             if (++calls == 10)
                               throw Stop();
                           }),
               Stop);
  EXPECT_LT(stopped.GetLineCount(), 3001);
}

TEST(StreamListing, KeepsAFontSizeOfWholeHalfPoints) {
  // 16 pixels at 96 pixels per inch is 12 points, which RTF can name; the fixture's 15
  // pixels (11.25 points) it cannot.
  const HFONT font = CreateFontW(-16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                                 OUT_STROKE_PRECIS, CLIP_STROKE_PRECIS, DRAFT_QUALITY,
                                 FIXED_PITCH | FF_MODERN, L"Lucida Console");
  RichEditWindow directWindow;
  RichEditWindow streamedWindow;
  // Set before anything is written, since WriteStreamed reads the face and size from the control
  // as it starts.
  for (HWND view : {directWindow.View(), streamedWindow.View()})
    SendMessageW(view, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  // The changed line, which mixes all three formats within one paragraph.
  const Listing listing = Listings()[2];
  WriteDirectly(directWindow.View(), listing);
  WriteStreamed(streamedWindow.View(), listing);
  SCOPED_TRACE(listing.name);
  ExpectCaretAtEndInDefaultFormat(streamedWindow.View());
  ExpectSameDocument(directWindow.View(), streamedWindow.View(), listing.name);
  DeleteObject(font);
}

TEST(StreamListing, StreamsAListingFarAboveTheDefaultTextLimit) {
  RichEditWindow window;
  const HWND view = window.View();
  Listing listing{"80 000 characters", {}};
  // 79 characters and a paragraph mark make 80 a line, 80,000 in 1000 lines.
  std::u16string line(79, u'y');
  for (int i = 0; i < 1000; ++i) {
    listing.runs.push_back({line, i % 2 ? added : unchanged, i % 2 == 1, false});
    listing.runs.push_back({u"\n", unchanged, false, false});
  }
  WriteStreamed(view, listing);
  EXPECT_EQ(TextOf(view).size(), 80000u);
  // Position 79,925 is the sixth character of the last line, number 999 counted from 0. Odd lines
  // are in the added colour, so this shows that formats as well as text hold up to the end.
  EXPECT_EQ(FormatAt(view, 80 * 999 + 5).crTextColor, added);
}

} // namespace
} // namespace mirvo
