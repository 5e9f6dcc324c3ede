#pragma once
// A listing sink that hands every line on to two sinks, first then second: one listing
// written once and received twice (a format and a record of it, say).

#include "listing/ListingSink.h"

namespace mirvo {

class ListingTee : public ListingSink {
public:
  ListingTee(ListingSink& firstSink, ListingSink& secondSink)
      : first(firstSink), second(secondSink) {}

  void BeginLine(ChangeKind kind) override {
    first.BeginLine(kind);
    second.BeginLine(kind);
  }
  void MarkMoved(std::int32_t otherLine) override {
    first.MarkMoved(otherLine);
    second.MarkMoved(otherLine);
  }
  void Append(std::u16string_view text, RunStyle style) override {
    first.Append(text, style);
    second.Append(text, style);
  }
  void EndLine() override {
    first.EndLine();
    second.EndLine();
  }

private:
  ListingSink& first;
  ListingSink& second;
};

} // namespace mirvo
