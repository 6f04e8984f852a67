/*
 * Reads, writes and hashes the link to a remote project. The project id decides whether there is a
 * link at all; the other fields are optional and are written only when present.
 */
#include "project/manifest/project_remote.h"

#include "project/manifest/hash_combine.h"
#include "project/manifest/json_reading.h"

namespace tovik::project {

std::optional<ProjectRemote> ProjectRemote::fromJson(const base::Json& value) {
  if (!value.is_object()) return std::nullopt;
  auto projectId = json::nonEmptyText(json::present(value, "projectId"));
  // This check comes before the strict reads, so {"orgId": 5} gives no remote, while {"projectId":
  // "p", "orgId": 5} throws.
  if (!projectId) return std::nullopt;
  auto optionalText = [&value](const char* key) {
    // The dotted name, such as "remote.orgId", tells the error which nested field is meant.
    return json::strictOptionalText(value, key, "project.json", std::string("remote.") + key);
  };
  ProjectRemote remote;
  remote.projectId = std::move(*projectId);
  remote.orgId = optionalText("orgId");
  remote.host = optionalText("host");
  remote.name = optionalText("name");
  remote.slug = optionalText("slug");
  remote.contentBaseUrl = optionalText("contentBaseUrl");
  return remote;
}

base::Json ProjectRemote::toJson() const {
  base::Json object = base::Json::object();
  object["projectId"] = projectId;
  if (orgId) object["orgId"] = *orgId;
  if (host) object["host"] = *host;
  if (name) object["name"] = *name;
  if (slug) object["slug"] = *slug;
  if (contentBaseUrl) object["contentBaseUrl"] = *contentBaseUrl;
  return object;
}

// Must use no data that operator== ignores, or equal remotes could hash differently and be missed
// in hashed containers.
std::size_t ProjectRemote::hash() const {
  std::size_t seed = 0;
  hashCombine(seed, projectId);
  for (const auto* field : {&orgId, &host, &name, &slug, &contentBaseUrl}) hashCombine(seed, *field);
  return seed;
}

}  // namespace tovik::project
