#pragma once
// What the Find dialog calls when the user asks for the next match.

#include <string>

namespace mirvo {

class IFindNextEvent {
public:
  virtual void OnFindNext(const std::wstring& searchText, bool matchCase, bool wholeWord,
                          bool searchUp) = 0;

protected:
  ~IFindNextEvent() = default;
};

} // namespace mirvo
