// What a change of the listing is: a maximal run of lines of one kind other than unchanged.

#include "listing/ListingChanges.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mirvo {
namespace {

constexpr ChangeKind U = ChangeKind::Unchanged;
constexpr ChangeKind A = ChangeKind::Added;
constexpr ChangeKind D = ChangeKind::Deleted;
constexpr ChangeKind C = ChangeKind::Changed;

struct ChangesCase {
  const char* name;
  ChangeKindList kinds;
  std::vector<ListingChange> changes;
};

TEST(FindChanges, EachRunOfOneChangedKindIsOneChange) {
  const ChangesCase cases[] = {
      {"no lines", {}, {}},
      {"unchanged lines only", {U, U, U}, {}},
      {"one added line", {A}, {{0, 1, A}}},
      {"a run of one kind", {U, D, D, D, U}, {{1, 3, D}}},
      {"deleted lines, then added lines", {U, D, D, A, U}, {{1, 2, D}, {3, 1, A}}},
      {"a kind after each other", {D, A, C, C, A}, {{0, 1, D}, {1, 1, A}, {2, 2, C}, {4, 1, A}}},
      {"one kind on both sides of an unchanged line", {A, U, A}, {{0, 1, A}, {2, 1, A}}},
      {"at both ends", {C, C, U, U, D}, {{0, 2, C}, {4, 1, D}}},
  };
  for (const ChangesCase& c : cases) {
    EXPECT_EQ(FindChanges(c.kinds), c.changes) << c.name;
    EXPECT_EQ(CountChanges(c.kinds), c.changes.size()) << c.name;
  }
}

TEST(ChangeTracker, SaysWhereChangesBeginAsTheLinesCome) {
  const ChangeKindList kinds = {A, A, U, D, A, A, U, U, C};
  const std::vector<bool> begins = {true, false, false, true, true, false, false, false, true};
  ChangeTracker tracker;
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    EXPECT_EQ(tracker.Next(kinds[i]), begins[i]) << "line " << i;
    EXPECT_EQ(tracker.Previous(), kinds[i]);
  }
  EXPECT_EQ(tracker.Count(), 4u);
}

TEST(ListingChanges, BeginningsAndEndsPairUp) {
  // Every change that begins ends: with nothing before or after the listing counting as an
  // unchanged line, the beginnings and ends of every pair of kinds match up.
  const ChangeKind all[] = {U, A, D, C};
  for (const ChangeKind before : all)
    for (const ChangeKind kind : all)
      for (const ChangeKind after : all) {
        const ChangeKindList kinds = {before, kind, after};
        std::size_t begun = 0;
        std::size_t ended = 0;
        for (std::size_t i = 0; i < kinds.size(); ++i) {
          begun += BeginsChange(i > 0 ? kinds[i - 1] : U, kinds[i]);
          ended += EndsChange(kinds[i], i + 1 < kinds.size() ? kinds[i + 1] : U);
        }
        EXPECT_EQ(begun, CountChanges(kinds));
        EXPECT_EQ(ended, CountChanges(kinds));
      }
}

} // namespace
} // namespace mirvo
