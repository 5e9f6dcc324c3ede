#pragma once
// The runs in which the sequence difference engine reports an edit script.

#include <cstdint>
#include <vector>

namespace mirvo {

enum class RunKind : std::int32_t {
  Common = 0,   // matched in both sequences
  Inserted = 1, // only in the second sequence
  Deleted = 2,  // only in the first sequence
};

struct EditRun {
  RunKind kind;
  std::int32_t length; // at least 1

  friend bool operator==(const EditRun&, const EditRun&) = default;
};

// The runs of a character comparison, with the total length of each kind.
struct EditRunList {
  std::vector<EditRun> runs;
  std::int32_t common = 0;
  std::int32_t inserted = 0;
  std::int32_t deleted = 0;

  // The report receiver of DiffSequences.
  void operator()(RunKind kind, std::int32_t length) {
    runs.push_back({kind, length});
    switch (kind) {
    case RunKind::Common: common += length; break;
    case RunKind::Inserted: inserted += length; break;
    case RunKind::Deleted: deleted += length; break;
    }
  }
};

} // namespace mirvo
