/*
 * Appends the huge-page tunable to an inherited colon-separated list, unless that list already
 * names it with whatever value, even 0.
 */
#include "native/guesthost/engine/guest_malloc_tunables.h"

namespace tovik::guesthost {

std::string guestMallocTunables(const std::optional<std::string>& inherited) {
  constexpr const char* kHugePages = "glibc.malloc.hugetlb=1";
  if (!inherited || inherited->empty()) return kHugePages;
  if (inherited->find("glibc.malloc.hugetlb") != std::string::npos) return *inherited;
  return *inherited + ":" + kHugePages;
}

}  // namespace tovik::guesthost
