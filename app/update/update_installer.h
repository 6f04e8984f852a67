#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/update/install_layout.h"
#include "app/update/update_offer.h"
#include "base/async/future.h"

namespace tovik::app::update {

// Hands a prepared build to the updater helper, which replaces the running bundle once the
// studio has quit, and keeps the marker files through which the helper and the next start
// report how it went.
class UpdateInstaller {
 public:
  // Starts a program detached; false when it did not start.
  using Spawn = std::function<bool(const std::string& program, const std::vector<std::string>& arguments)>;
  static constexpr std::chrono::seconds kConfirmTimeout{60};

  UpdateInstaller(InstallLayout layout, std::string stateFolder, std::int64_t runningBuild,
                  std::string runningBundle, Spawn spawn = spawnDetached);

  // Throws FileError "the bundle ships no updater helper" when the running bundle has none.
  base::Future<void> applyAndRelaunch(PreparedUpdate update);
  base::Future<void> confirmRunning();
  base::Future<std::optional<std::int64_t>> takeFailedBuild();

  std::string confirmMarkerFor(std::int64_t build) const;
  std::string failedMarkerFor(std::int64_t build) const;

  // Own session, no shell, standard streams on /dev/null, never waited for.
  static bool spawnDetached(const std::string& program, const std::vector<std::string>& arguments);

 private:
  InstallLayout layout_;
  std::string stateFolder_;
  std::int64_t runningBuild_;
  std::string runningBundle_;
  int pid_;
  Spawn spawn_;
};

}  // namespace tovik::app::update
