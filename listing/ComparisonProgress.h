#pragma once
// How far a comparison has come, and whether its caller still wants it: the hooks a long
// comparison reports to and asks, with defaults that do nothing. The caller decides what a
// report looks like and why a comparison should stop (a window's Cancel, a newer request).
// Portable: no windows.h, no threads.

#include <cstddef>
#include <exception>

namespace mirvo {

class ComparisonProgress {
public:
  virtual ~ComparisonProgress() = default;
  // done of total units of work are finished; done never decreases and ends at total.
  virtual void Progress(std::size_t done, std::size_t total) {
    static_cast<void>(done);
    static_cast<void>(total);
  }
  // Asked often, also from the line search's own threads: true ends the comparison with
  // ComparisonCancelled.
  virtual bool ShouldStop() { return false; }
};

// Thrown out of a comparison whose ComparisonProgress said to stop; what was written so far
// is incomplete.
class ComparisonCancelled : public std::exception {
public:
  const char* what() const noexcept override { return "The comparison was cancelled"; }
};

} // namespace mirvo
