#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "platform/client/api/project_views.h"

namespace tovik::platform {

class AuthedHttp;
class SnapshotsApi;

// A project file taking part in a sync: its project-relative path with "/" separators and a
// read of its bytes, called each time they are needed.
struct SyncFile {
  std::string path;
  std::function<base::Future<std::string>()> read;
};

// A declaration the platform would refuse: its body estimate is above the limit.
class SnapshotTooLargeException : public std::exception {
 public:
  static constexpr std::int64_t kLimitBytes = 4 * 1024 * 1024;
  explicit SnapshotTooLargeException(std::int64_t fileCount);
  std::int64_t fileCount = 0;
  std::int64_t limitBytes = kLimitBytes;
  const char* what() const noexcept override { return text_.c_str(); }

 private:
  std::string text_;
};

// Pushes a project's files as a snapshot, uploading only the blobs the platform is missing.
// survives-wait(this): part of the studio's platform client, which its platform group makes once and keeps
// for the studio's whole run.
class SnapshotSync {
 public:
  static constexpr int kUploadWorkers = 4;

  SnapshotSync(std::shared_ptr<AuthedHttp> http, SnapshotsApi& snapshots) : http_(std::move(http)), snapshots_(snapshots) {}

  base::Future<RevisionSummary> push(std::string projectId, std::vector<SyncFile> files);
  // Reads the files one after another.
  static base::Future<std::vector<SnapshotFile>> manifestEntries(std::vector<SyncFile> files);
  // Independent of the entries' order; the empty list hashes the empty text.
  static std::string contentHashOf(const std::vector<SnapshotFile>& entries);
  // Throws SnapshotTooLargeException when the declaration's estimate is above the limit.
  static void refuseIfBodyTooLarge(const std::vector<SnapshotFile>& entries);

 private:
  using Readers = std::map<std::string, std::function<base::Future<std::string>()>>;
  base::Future<RevisionSummary> negotiateUploadCommit_(std::string projectId,
                                                       std::vector<SnapshotFile> entries,
                                                       std::shared_ptr<Readers> readers);
  base::Future<void> uploadMissing_(std::vector<UploadTarget> targets, std::shared_ptr<Readers> readers);

  std::shared_ptr<AuthedHttp> http_;
  SnapshotsApi& snapshots_;
};

}  // namespace tovik::platform
