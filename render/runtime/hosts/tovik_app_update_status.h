#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace tovik::render {

// The state of the running application's content updates; the empty status has every field none.
struct TovikAppUpdateStatus {
  std::optional<std::int64_t> revision;
  std::optional<std::string> revisionId;
  std::optional<std::chrono::system_clock::time_point> installedAt;
  std::optional<std::int64_t> pendingRevision;
  std::optional<std::string> pendingRevisionId;
  // The last check's outcome, such as "installed" or "upToDate".
  std::optional<std::string> state;
  std::optional<std::chrono::system_clock::time_point> checkedAt;

  bool operator==(const TovikAppUpdateStatus&) const = default;
};

}  // namespace tovik::render
