#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "base/async/lifetime.h"
#include "base/loop/clock.h"
#include "editor/services/design_system/library_entries.h"

namespace tovik::editor {

// The outdated font and icon font copies of a folder, reused for 15 minutes. Each folder keeps
// its own list, so one project never gets another's; a call while its folder's list is being
// computed joins that computation.
class OutdatedArtifacts {
 public:
  static constexpr std::chrono::seconds kLifetime{900};
  using Compute = std::function<base::Future<std::vector<VendoredArtifactStatus>>(std::string root)>;

  explicit OutdatedArtifacts(Compute compute);
  ~OutdatedArtifacts();

  [[nodiscard]] base::Future<std::vector<VendoredArtifactStatus>> forFolder(std::string root);

 private:
  struct Entry {
    base::TimePoint computedAt;
    base::Future<std::vector<VendoredArtifactStatus>> list;
    // Tells a failed computation's entry from a newer one of the same folder.
    int generation = 0;
  };

  Compute compute_;
  std::map<std::string, Entry> entries_;
  int generation_ = 0;
  base::Lifetime alive_;
};

}  // namespace tovik::editor
