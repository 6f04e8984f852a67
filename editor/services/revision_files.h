#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"

namespace tovik::platform {
class TovikPlatformClient;
struct RevisionManifest;
struct SnapshotFileRef;
}  // namespace tovik::platform

namespace tovik::editor {

// One file of a revision, its bytes checked against the manifest.
struct RevisionFile {
  std::string path;
  std::string bytes;
};

// The manifest's files that may be written under `root`: plain project paths reached through no
// symbolic link. Others are left out with a diagnostic line.
std::vector<platform::SnapshotFileRef> writableRevisionFiles(const platform::RevisionManifest& manifest,
                                                             const std::string& root);

// Fetches one blob of the project; throws BlobMismatchError when its SHA-256 is not the
// manifest's and PlatformApiException when the platform refuses.
base::Future<RevisionFile> fetchRevisionFile(platform::TovikPlatformClient& client, std::string projectId,
                                             platform::SnapshotFileRef file);

class BlobMismatchError : public std::exception {
 public:
  const char* what() const noexcept override { return "blob does not match the manifest"; }
};

}  // namespace tovik::editor
