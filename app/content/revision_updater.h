#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/content/update_outcome.h"
#include "base/async/future.h"
#include "base/loop/clock.h"
#include "platform/content_crypto/manifest_file.h"
#include "platform/content_crypto/signed_revision_manifest.h"

namespace tovik::app {

class BundledRevisionSource;
class HttpContentTransport;
class RevisionStaging;
class RevisionStore;

// One update check: fetch the signed manifest, verify it, and when it may be installed gather
// every file into a staging folder (reusing identical blobs on disk and in the seed, checking
// every download against its declared hash) and commit it. Images are optional: one that does
// not arrive is skipped and can be filled in later.
class RevisionUpdater : public std::enable_shared_from_this<RevisionUpdater> {
 public:
  RevisionUpdater(std::shared_ptr<RevisionStore> store, std::shared_ptr<HttpContentTransport> transport,
                  platform::TrustedRoots roots, std::shared_ptr<BundledRevisionSource> seed);
  ~RevisionUpdater();

  // Without a limit the run's own outcome or failure; with one, `unavailable` for a failure and
  // `stillRunning` once the limit passes (the run goes on).
  base::Future<UpdateOutcome> check(std::optional<base::Duration> limit = std::nullopt);
  // The paths of the optional files the last installed revision is missing.
  std::vector<std::string> lastSkipped() const;
  // Fetches the skipped files again and adds those that arrive to the current revision.
  base::Future<int> fillSkipped();

  // Downloads run this many at a time.
  static constexpr std::size_t kBatchSize = 8;

 private:
  base::Future<UpdateOutcome> run_();
  base::Future<void> stage_(std::shared_ptr<RevisionStaging> staging,
                            platform::RevisionManifestPayload payload, std::string manifestText);
  base::Future<std::vector<std::string>> download_(std::vector<platform::ManifestFile> files,
                                                   std::shared_ptr<RevisionStaging> staging,
                                                   bool skipFailures);
  base::Future<bool> tookFromBundle_(std::shared_ptr<RevisionStaging> staging, platform::ManifestFile file);

  std::shared_ptr<RevisionStore> store_;
  std::shared_ptr<HttpContentTransport> transport_;
  platform::TrustedRoots roots_;
  std::shared_ptr<BundledRevisionSource> seed_;
  std::vector<platform::ManifestFile> skipped_;
};

}  // namespace tovik::app
