#pragma once

#include <optional>
#include <set>
#include <string>

namespace tovik::app {

// What the content runtime runs and what its last update check gave.
struct ContentStatus {
  std::optional<std::string> project;
  std::optional<std::string> revision;
  std::optional<long long> revisionNumber;
  std::optional<std::string> previous;
  std::set<std::string> rejected;
  int failedStarts = 0;
  // The name of the last update check's outcome.
  std::optional<std::string> lastCheck;

  std::string toString() const;
  bool operator==(const ContentStatus&) const = default;
};

}  // namespace tovik::app
