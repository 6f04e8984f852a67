/*
 * Holds what is known about a project's publications and declares the controller that loads,
 * unpublishes and downloads them. A publication owns the list of its app packages, and each
 * package carries the project, target and revision that identify it. Operations answer through
 * futures, while the current list, loading flag and error are read directly from the controller.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "platform/client/api/artifact_download.h"
#include "platform/client/api/platform_tokens.h"
#include "quillon/foundation/change_notifier.h"

namespace tovik::platform {

// One published app package of a publication.
struct PublicationApp {
  std::string projectId, projectSlug, target;
  bool active = false;
  // None means the revision is unknown, which is not the same as zero: artifactFileName leaves the
  // revision out for none but writes ".rev0" for 0.
  std::optional<std::int64_t> revision;
  std::optional<std::string> lastTaskId;
};

enum class PublicationState { published, unpublishing, unpublished };
enum class UnpublishedReason { manual, billing, deleted };
const char* publicationStateName(PublicationState state);

struct Publication {
  std::string projectId, projectSlug, name;
  PublicationState state = PublicationState::unpublished;
  // Separate from the state and empty by default, so check that it has a value before reading it.
  std::optional<UnpublishedReason> unpublishedReason;
  std::optional<std::string> url;
  bool hasActiveContent = false, hasWebsite = false, hasApps = false;
  std::optional<std::int64_t> revision;
  std::optional<std::string> lastTaskId;
  std::optional<WallTime> publishedAt;
  std::vector<PublicationApp> apps;
};

// The slug (or "artifact"), ".rev" and the revision when known, and an extension from the
// package kind ("apk", "aab", "ipa") or else the target.
std::string artifactFileName(std::optional<std::int64_t> revision, const std::string& projectSlug,
                             const std::string& target, const std::optional<std::string>& artifact = std::nullopt);

// The publications views' controller.
class PublicationsController : public quillon::ChangeNotifier {
 public:
  // Returned by reference, so copy the list to keep a snapshot while the controller goes on
  // changing.
  virtual const std::vector<Publication>& publications() const = 0;
  virtual bool loading() const = 0;
  virtual std::exception_ptr error() const = 0;
  virtual base::Future<void> load() = 0;
  virtual void clear() = 0;
  virtual base::Future<void> unpublish(Publication publication) = 0;
  // The app and path are taken by value, so the work behind the future can own them after the
  // caller's variables are gone.
  virtual base::Future<bool> saveArtifactTo(PublicationApp app, std::string path, DownloadProgress onProgress) = 0;
  virtual base::Future<std::optional<std::string>> artifactUrl(PublicationApp app) = 0;
  virtual std::string artifactFileNameFor(const PublicationApp& app) const = 0;
};

}  // namespace tovik::platform
