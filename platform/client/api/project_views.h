#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/json/json_fwd.h"

namespace tovik::platform {

// Wire records of cloud projects and their snapshots. Numbers are truncated; an absent list is
// empty; a member of the wrong JSON type fails the whole answer with WireTypeError.
struct ProjectView {
  std::string projectId, orgId, slug, name;
  std::optional<std::string> defaultDomain, updatedAt;
  static ProjectView fromJson(const base::Json& json);
};
struct ProjectMembershipView {
  std::optional<std::string> projectSlug, ownerUserId;  // each: non-empty, else none
  static ProjectMembershipView fromJson(const base::Json& json);
};
struct RevisionSummary {
  std::string revisionId;
  std::optional<std::int64_t> revision, fileCount;
  std::optional<std::string> committedAt;
  static RevisionSummary fromJson(const base::Json& json);
};
struct SnapshotFileRef {
  std::string path, sha256;
  static SnapshotFileRef fromJson(const base::Json& json);
};
struct RevisionManifest {
  std::string revisionId;
  std::vector<SnapshotFileRef> files;
  std::optional<std::int64_t> revision;
  static RevisionManifest fromJson(const base::Json& json);
};
struct SnapshotHistoryPage {
  std::vector<RevisionSummary> items;
  static SnapshotHistoryPage fromJson(const base::Json& json);
};
struct UploadTarget {
  std::string sha256, uploadUrl;
  static UploadTarget fromJson(const base::Json& json);
};
struct NegotiateResult {
  std::string revisionId;
  std::vector<UploadTarget> upload;
  static NegotiateResult fromJson(const base::Json& json);
};

// One file of a snapshot declaration; its JSON form is {"path", "sha256", "size"}.
struct SnapshotFile {
  std::string path;
  std::string sha256;  // lower-case hexadecimal, 64 characters
  std::int64_t size = 0;
  bool operator==(const SnapshotFile&) const = default;
};

}  // namespace tovik::platform
