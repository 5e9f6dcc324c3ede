#pragma once
// How writing a file ended: written, or not and why.

#include <string>
#include <utility>

namespace mirvo {

struct WriteResult {
  bool written = false;
  // When not written: why, as the operating system words it where the failure was its own.
  std::u16string reason;

  static WriteResult Written() { return {true, {}}; }
  static WriteResult Failed(std::u16string why) { return {false, std::move(why)}; }

  explicit operator bool() const { return written; }
};

} // namespace mirvo
