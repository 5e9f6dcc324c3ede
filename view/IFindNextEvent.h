#pragma once
// What the Find dialog calls when the user asks for the next match, and when it hides.

#include <string>

namespace mirvo {

class IFindNextEvent {
public:
  virtual void OnFindNext(const std::wstring& searchText, bool matchCase, bool wholeWord,
                          bool searchUp) = 0;
  // The dialog was hidden (Escape, Cancel, the close box): the focus goes back where the
  // search looks.
  virtual void OnFindHidden() {}

protected:
  ~IFindNextEvent() = default;
};

} // namespace mirvo
