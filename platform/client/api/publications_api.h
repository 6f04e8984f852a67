/*
 * Declares the records for an account's publications and the class that fetches them page by page
 * or takes one down. A page holds publications, which in turn hold their sites and artifacts.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "base/json/json_fwd.h"
#include "platform/client/api/builds_api.h"

namespace tovik::platform {

class AuthedHttp;

// Built by position in fromJson, so the order of the two strings matters.
struct PublicationSite {
  std::string target, state;
  static PublicationSite fromJson(const base::Json& json);
};
struct PublicationArtifact {
  std::string target;
  bool active = false;
  std::optional<std::int64_t> revision;
  std::optional<std::string> lastTaskId;
  static PublicationArtifact fromJson(const base::Json& json);
};
struct PublicationView {
  std::string projectId, projectSlug, name, state;
  std::optional<std::int64_t> revision;
  std::optional<std::string> url, lastTaskId, publishedAt, unpublishedReason;
  std::vector<PublicationSite> sites;
  std::vector<PublicationArtifact> artifacts;
  static PublicationView fromJson(const base::Json& json);
};
struct PublicationsPage {
  std::vector<PublicationView> items;
  // Hand this back to PublicationsApi::list for the following page; none means there is nothing to
  // continue from.
  std::optional<std::string> nextCursor;
  static PublicationsPage fromJson(const base::Json& json);
};

// The account's publications. Non-2xx answers throw PlatformApiException.
class PublicationsApi {
 public:
  // Sent as the "limit" of each list request.
  static constexpr int kPageSize = 100;
  explicit PublicationsApi(std::shared_ptr<AuthedHttp> http) : http_(std::move(http)) {}
  base::Future<PublicationsPage> list(std::optional<std::string> cursor);
  // The takedown's tasks.
  base::Future<std::vector<BuildTask>> unpublish(std::string projectId);

 private:
  // Shared ownership keeps the HTTP client alive as long as this object exists.
  std::shared_ptr<AuthedHttp> http_;
};

}  // namespace tovik::platform
