#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "base/json/json_fwd.h"

namespace tovik::platform {

class AuthedHttp;

// One cloud build task as the platform reports it.
struct BuildTask {
  std::string taskId, status;
  std::optional<std::string> revisionId;
  std::optional<std::int64_t> revision;
  std::optional<std::string> configurationName, target, artifactRef, errorCode, errorMessage, createdAt,
      startedAt, finishedAt;
  static BuildTask fromJson(const base::Json& json);
  bool operator==(const BuildTask&) const = default;
};

struct BuildsPage {
  std::vector<BuildTask> items;
  static BuildsPage fromJson(const base::Json& json);
};

struct BuildRequest {
  std::string configurationName, idempotencyKey, projectId, revisionId, target;
};

// Build tasks of cloud projects. Non-2xx answers throw PlatformApiException.
class BuildsApi {
 public:
  explicit BuildsApi(std::shared_ptr<AuthedHttp> http) : http_(std::move(http)) {}
  // The first page only.
  base::Future<BuildsPage> history(std::string projectId);
  base::Future<BuildTask> get(std::string taskId);
  // Sent with the "Idempotency-Key" header.
  base::Future<BuildTask> enqueue(BuildRequest request);

 private:
  std::shared_ptr<AuthedHttp> http_;
};

}  // namespace tovik::platform
