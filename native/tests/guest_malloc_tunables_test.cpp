/*
 * Checks, case by case, how the glibc tunables string for a guest is built from the one the studio
 * inherited.
 */
#include <gtest/gtest.h>

#include "native/guesthost/engine/guest_malloc_tunables.h"

namespace tovik::guesthost {
namespace {

TEST(GuestMallocTunables, HugePagesAreAddedToTheStudiosOwnSettingsAndItsOwnChoiceIsKept) {
  const struct {
    std::optional<std::string> inherited;
    std::string expected;
  } cases[] = {
      {std::nullopt, "glibc.malloc.hugetlb=1"},
      {"", "glibc.malloc.hugetlb=1"},
      {"glibc.malloc.arena_max=2", "glibc.malloc.arena_max=2:glibc.malloc.hugetlb=1"},
      {"glibc.malloc.hugetlb=0", "glibc.malloc.hugetlb=0"},
      {"glibc.malloc.arena_max=2:glibc.malloc.hugetlb=2", "glibc.malloc.arena_max=2:glibc.malloc.hugetlb=2"},
  };
  // An inherited hugetlb entry wins whatever its value, 0 or 2. Otherwise the entry is appended
  // after a colon, so that settings already there survive.
  for (const auto& each : cases)
    EXPECT_EQ(guestMallocTunables(each.inherited), each.expected) << each.inherited.value_or("(none)");
}

}  // namespace
}  // namespace tovik::guesthost
