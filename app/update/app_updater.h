#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/update/install_layout.h"
#include "app/update/update_offer.h"
#include "base/async/future.h"

namespace base {
class BlockingWorkers;
}

namespace tovik::platform {
class TovikStore;
}

namespace tovik::app::update {

// Finds the newest offered studio build in the artifact store, downloads and checks its
// archive, unpacks it into a staging folder and accepts or refuses it; keeps the store tidy.
// survives-wait(this): the studio's update service holds each call's updater by a shared pointer until the
// call ends, a channel change as well.
class AppUpdater {
 public:
  using Verifier =
      std::function<VerificationResult(const std::string& candidateBundle, const std::string& runningBundle,
                                       std::int64_t runningBuild, std::int64_t candidateBuild)>;
  using Extractor = std::function<base::Future<void>(std::string archivePath, std::string destination)>;

  struct Settings {
    std::shared_ptr<platform::TovikStore> store;
    Verifier verifier;
    // Unpacks on a worker of the updater's own when empty.
    Extractor extractor;
    std::int64_t runningBuild = 0;
    std::string runningBundle;
    std::vector<std::string> supportedVariants;
    // The "updates" folder of the application-support folder.
    std::string stagingFolder;
    InstallLayout layout = InstallLayout::linuxDirectory();
    std::string storeCacheRoot;
    std::string category = "app";
    std::string artifactId = "tovik-editor";
    std::chrono::hours partialDownloadAge{24};
  };

  explicit AppUpdater(Settings settings);
  ~AppUpdater();

  base::Future<std::optional<AvailableUpdate>> check();
  // Evicts the other offered builds, taken from the last check when it offered this one, so a
  // check and its prepare read the store's list once.
  // Throws UpdateRefused, or the store's, the archive's or the file system's own error.
  base::Future<PreparedUpdate> prepare(AvailableUpdate offer);
  base::Future<void> tidy();

  const Settings& settings() const { return settings_; }

 private:
  base::Future<std::vector<AvailableUpdate>> offers_();
  base::Future<std::string> fetchVerified_(AvailableUpdate offer);
  void sweepPartFiles_() const;

  Settings settings_;
  std::unique_ptr<base::BlockingWorkers> workers_;
  std::vector<AvailableUpdate> lastOffers_;
};

// The best of the offers: the higher build, then the variant earlier in the list, then the one
// listed first.
std::optional<AvailableUpdate> bestOffer(const std::vector<AvailableUpdate>& offers,
                                         const std::vector<std::string>& supportedVariants);

}  // namespace tovik::app::update
