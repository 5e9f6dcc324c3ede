#pragma once
// The result view as the receiver of a compare run's listing.
//
// Writing a listing run by run costs several control messages per run and grows with the
// document; so during a compare run the runs are gathered and, once the listing is
// complete, sent to the control as one RTF document in one EM_STREAMIN. What the control
// holds afterwards is what AppendRun run by run would have left: the same characters, the
// same colour, bold and strike-out at every character, the caret at the end and the
// control's default insertion format.

#include "compare/ListingSink.h"
#include "view/RtfListing.h"

#include <windows.h>

namespace mirvo {

class ResultViewSink : public ListingSink {
public:
  explicit ResultViewSink(HWND control) : view(control) {}

  // Gathers the run; nothing reaches the control before Write.
  void Append(std::u16string_view text, Color color, bool bold, bool strikeOut) override;
  // Empties the control and the gathered runs.
  void Clear() override;
  // Replaces the control's document by the gathered listing.
  void Write();

private:
  HWND view;
  GatheredListing listing;
};

} // namespace mirvo
