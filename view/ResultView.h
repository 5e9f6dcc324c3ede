#pragma once
// The result view: the RichEdit control that shows the listing, and everything that belongs
// to it: its font and background, the line kinds of the listing it shows, the compare run
// that writes the listing, the moves between changes, find and copy.
//
// Each compare run writes its listing into a new control, which then takes the place of the
// old one. Emptying a large document costs a RichEdit control far more than making a new one
// (Wine's deletes paragraph by paragraph, each step renumbering the rest).
//
// The loading and the comparison run on a thread of their own (ComparisonWorker): the
// window keeps answering meanwhile, and the listing before stays in its control. Once the
// outcome has come, the listing's parts go into a new hidden control on the window's thread,
// messages dispatched between them; meanwhile a picture of the old control stands in its
// place and the old control is gone (two documents alive at once slow every later one down
// under Wine). The new control then takes the old one's place; a cancel or a failure while
// the parts go in brings the old listing back from its parts, kept for that.

#include "listing/ChangeKind.h"
#include "settings/Settings.h"
#include "text/DecodeText.h"
#include "view/ChangedLineRuns.h"
#include "view/ComparisonWorker.h"
#include "view/ListingLineKinds.h"
#include "view/ListingPalette.h"
#include "view/ListingRows.h"
#include "view/MovedLineEnds.h"
#include "view/RichEditCtrl.h"
#include "view/StreamListing.h"

#include <windows.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mirvo {

class ResultView {
public:
  ResultView() = default;
  ~ResultView();
  ResultView(const ResultView&) = delete;
  ResultView& operator=(const ResultView&) = delete;

  // Creates the (empty) control as the child controlId of parent, in area of parent's
  // client rectangle. The font and background set before or after apply to it.
  void Create(HWND parent, int controlId, const RECT& area);
  HWND Handle() const { return control.Handle(); }
  const RichEditCtrl& Control() const { return control; }

  // Moves the control; a rectangle equal to the current one changes nothing (a RichEdit
  // control lays out its whole document again at every size change).
  void Move(const RECT& area);
  // The listing's font: faceName at pointSize (ResultLogFont). Applies to the control and
  // to every control made later.
  void SetFont(const std::wstring& faceName, int pointSize);
  const LOGFONTW& LogFont() const { return logFont; }
  HFONT Font() const { return font; }
  void SetBackgroundColor(COLORREF color);

  // The messages the compare run posts to the parent window, which hands them to
  // OnComparisonOutcome and ComparisonProgressOf.
  static constexpr UINT comparisonOutcomeMessage = WM_APP + 1;
  static constexpr UINT comparisonProgressMessage = WM_APP + 2;

  // The compare run: starts loading both files and writing their listing on a thread of its
  // own, and returns; a run still going is stopped first. Files without a signature are
  // read as encoding says. Its outcome message then writes the listing and the timing line
  // into a new control that replaces the current one, and replaces lineKinds. A failure is
  // shown in a box captioned "Error" owned by errorOwner; the view then keeps what it
  // showed, lineKinds is empty and no files are listed. The caret is at the end of the
  // document afterwards.
  // With showMovedLines the listing shows moved blocks as moves (listing/MovedListing.h), and
  // movedEnds holds their lines' other ends.
  void CompareFiles(const std::wstring& oldFilePath, const std::wstring& newFilePath,
                    const ListingPalette& palette, HWND errorOwner,
                    TextEncoding encoding = TextEncoding::Latin1, bool showMovedLines = false);
  // A compare run was started and has not ended nor been cancelled (also while its listing
  // goes into the new control).
  bool ComparisonRunning() const { return worker.Running() || streaming || pendingOutcome; }
  // While the listing goes into the new control the window's messages are dispatched
  // through this, every few dozen milliseconds, so that the window goes on answering (the
  // message loop's own dispatch: accelerators, dialogs). A WM_QUIT met is posted again.
  std::function<void(MSG&)> dispatchMessage = [](MSG& message) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  };
  // Stops the compare run: the view keeps what it shows, and lineKinds stays as it was.
  void CancelComparison();
  // How a run ended, told by its outcome message.
  enum class ComparisonEnd {
    Superseded, // the message belonged to a run that was stopped, or a new run or a cancel
                // came while the listing went into the control: nothing changed
    Listed,     // the new listing is shown
    Failed,     // the failure was shown; the view keeps what it showed
    Going,      // the run goes on: its listing is being streamed by the call below this one
  };
  // The outcome streams the listing's parts into the new control, dispatching messages
  // between reads, and ends the run; should it come while a listing is being streamed
  // (dispatched from there), that stream ends it.
  ComparisonEnd OnComparisonOutcome(LPARAM lParam);
  // Called each time a part has gone into the new control, with the part's number from 0.
  std::function<void(std::size_t)> partStreamed;
  // The size the runs started later cut their listing's parts at (listingPartBytes).
  void SetListingPartBytes(std::size_t bytes) { worker.SetPartBytes(bytes); }
  // The percentage a progress message of the current run carries.
  std::optional<int> ComparisonProgressOf(WPARAM wParam, LPARAM lParam) const {
    return worker.ProgressOf(wParam, lParam);
  }

  // The kind of every listing line of the last comparison, in document order, and where
  // each line stands.
  ListingLineKinds lineKinds;
  // The other ends of the listing's moved lines; empty when it shows no moves.
  MovedLineEnds movedEnds;

  // The two files of the listing shown, as the comparison was given them: none before the
  // first listing and after a comparison that failed.
  struct ListedFiles {
    std::wstring oldPath;
    std::wstring newPath;
  };
  const std::optional<ListedFiles>& Listed() const { return listedFiles; }

  // The listing's lines in the control: the control's positions of a listing line's first
  // character and of its end (the paragraph mark after its last row). Every conversion
  // between the control's characters and listing lines, and every read of a listing line's
  // text, goes through these, ListingLineAt, ListingLineText and ReadListingLines.
  LONG ListingLineStart(std::size_t line) const;
  LONG ListingLineEnd(std::size_t line) const;
  // The texts of count listing lines from first as the control shows them (ListingLineText),
  // read in one go (the control finds each position from the document's start), handed to
  // visit one line at a time.
  void ReadListingLines(std::size_t first, std::size_t count,
                        const std::function<void(std::size_t, std::wstring_view)>& visit) const;
  // Where the selection's start (the caret when nothing is selected) stands in the listing;
  // none off the listing's lines.
  std::optional<ListingPosition> SelectionPosition() const;

  // A listing line longer than ListingRows::rowLength is shown as several rows of the
  // control (view/ListingRows.h); these two are the way from the control to the listing.
  // The listing line that holds the control's character at charIndex (a row's continuation
  // mark belongs to its line); the lines after the listing, the timing line first, count on
  // from lineKinds.size().
  std::size_t ListingLineAt(LONG charIndex) const;
  // The listing line under point, in the control's client coordinates; none past the listing's
  // last line (the timing line) or with no listing.
  std::optional<std::size_t> ListingLineAtPoint(POINT point) const;
  // The text of a listing line as the view shows it (a NUL as the symbol for null, as
  // RtfListing says), without the rows' marks and the line's end; empty past the document.
  std::u16string ListingLineText(std::size_t line) const;

  // The moves between changes: the selection goes to the first character of the target
  // line, or stays where it was when there is none; the control gets the focus.
  void GoToFirstChange();
  void GoToNextChange();
  void GoToPreviousChange();
  void GoToLastChange();
  // The other end of a moved line: the selection goes to the first character of the line at
  // the other end of line (of the selection's start when none is given), shown, and the
  // control gets the focus; nothing changes and false comes back when that line did not move.
  bool GoToOtherEnd(std::optional<std::size_t> line = std::nullopt);
  // The other end of listing line line (of the selection's start when none is given); none
  // when it did not move.
  std::optional<MovedLineEnd> OtherEndOf(std::optional<std::size_t> line = std::nullopt) const;

  // Find: the next match of searchText from the selection, wrapping to the top once; a
  // search series remembers its first match and says when it comes back to it. Message boxes
  // are owned by messageOwner.
  void FindNext(const std::wstring& searchText, bool matchCase, bool wholeWord, bool searchUp,
                HWND messageOwner);
  // The next search begins a new series.
  void StartSearchSeries();
  int SearchStart() const { return searchStart; }
  bool SearchActive() const { return searchActive != 0; }

  // Copy: the control puts its selection on the clipboard, its plain text and its RTF; when
  // the selection spans whole listing lines, the plain text is WholeLinesText instead.
  void Copy() const;
  // The plain text of a selection that spans whole listing lines (from a line's start to a
  // line's end or to the next line's start): each line as mirvo-diff's text format writes it,
  // CR LF after each line whose line break is selected, and after the last listing line the
  // rest of the selection (the timing line) as it is. None for any other selection, whose
  // text is the control's.
  std::optional<std::wstring> WholeLinesText() const;
  std::wstring SelectedText() const;
  // The control holds no character at all.
  bool DocumentEmpty() const;
  bool HasSelection() const;

private:
  HWND CreateControl(bool visible) const;
  void ReplaceControl(HWND fresh);
  // The control's format rectangle cut to a whole number of lines, so that the view's last
  // line is never cut in half.
  // Done while a control is empty: on a long listing Wine's control lays it all out again.
  void FitFormatRectToLines(const RichEditCtrl& target) const;
  // The height of a line as target lays it out (from the font's metrics while it holds
  // fewer than two lines); 0 when it cannot be told.
  LONG LineHeight(const RichEditCtrl& target) const;
  // Scrolls so that control row row stands about a third from the top of the view, and the
  // whole of the rowCount rows from it when they fit below that.
  void ShowLines(LONG row, LONG rowCount) const;
  // The selection to the first character of listing line target, shown; to selection
  // without one.
  void SelectLineStart(const CHARRANGE& selection, std::optional<std::size_t> target) const;
  // The first match of text from start as Find looks for it: the control's own search, and
  // the matches it cannot see, those across a row break of a long line.
  LONG FindInListing(const std::wstring& text, DWORD flags, LONG start) const;
  // The control position after the match of length characters at found.
  LONG MatchEnd(LONG found, std::size_t length) const;
  // The wait cursor over the control during a run, and Escape to cancel it.
  static LRESULT CALLBACK ControlProcedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                                           UINT_PTR id, DWORD_PTR view);
  void ShowCursorState() const;
  // After a failure: the listing shown is no longer one of the files named.
  void ForgetListing();
  // Dispatches the messages waiting; false when a new run, a cancel or WM_QUIT came.
  bool DispatchDuringStream(unsigned streamGeneration);
  // Streams the parts queued, then ends the run when its outcome has come.
  ComparisonEnd StreamQueuedParts();
  // The outcome's end of the run: the new control finished and shown, or the failure.
  // The last steps of the listing in the hidden control (its format at the end, the timing
  // line, the caret at its start), the window's messages answered between them; throws
  // ComparisonCancelled when a new run or WM_QUIT comes meanwhile.
  void FinishPendingListing(unsigned generation);
  ComparisonEnd EndRun(std::unique_ptr<ComparisonOutcome> outcome);
  // Destroys the control the run's parts went into, unless a part is going into it now
  // (the stream then drops it when it ends).
  void DropPendingListing();
  // Before the first part goes in: a picture of the control takes its place, and the control
  // goes, its listing's parts, caret and scroll position kept in shownListing.
  void SetShownListingAside();
  // After a cancel or a failure while the parts went in: the listing set aside, in a control
  // of its own again, as it was; the picture goes.
  void RestoreShownListing();
  void DropShownListingPicture();

  ComparisonWorker worker{comparisonOutcomeMessage, comparisonProgressMessage};
  std::chrono::steady_clock::time_point comparisonStart;
  HWND comparisonMessageOwner = nullptr;
  ListedFiles comparedFiles;                         // those of the run going on
  std::optional<ListedFiles> listedFiles;            // those of the listing shown
  ChangedLineRuns changedRuns;                       // the runs of the listing's changed lines
  bool streaming = false;                            // a listing is going into a new control
  unsigned runGeneration = 0;                        // counts the runs started and cancelled
  HWND pendingControl = nullptr;                     // hidden, holding the parts streamed so far
  std::optional<ListingStream> pendingStream;        // the stream into pendingControl
  std::size_t partsStreamed = 0;                     // into pendingControl
  std::unique_ptr<ComparisonOutcome> pendingOutcome; // came while a part was streaming
  std::vector<RtfListingPart> streamedParts;         // those in pendingControl
  std::wstring pendingTiming; // the timing line ending the listing in pendingControl, once in
  // The listing the control shows, as it went in: what RestoreShownListing writes again.
  struct ShownListing {
    std::vector<RtfListingPart> parts;
    std::size_t length = 0; // its ControlLength
    std::wstring timing;    // the timing line after it
    CHARRANGE selection = {};
    POINT scroll = {};
  } shownListing;
  HWND picture = nullptr; // the old control's picture while the parts go in
  HBITMAP pictureImage = nullptr;

  RichEditCtrl control;
  ListingRows rows; // the rows of the document the control holds
  HWND parent = nullptr;
  int controlId = 0;
  RECT area = {};
  HFONT font = nullptr;
  LOGFONTW logFont = {};
  COLORREF backgroundColor = Settings{}.backgroundColor;
  int searchStart = -1; // first match of the current search series; -1 when none
  int searchActive = 0; // 1 while a search series has recorded its first match
};

} // namespace mirvo
