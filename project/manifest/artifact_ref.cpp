/*
 * Converts the brand kit reference to and from JSON, skipping absent optional fields in both
 * directions. An unusable uid makes the whole reference absent, whereas a projectId or host of the
 * wrong type throws.
 */
#include "project/manifest/artifact_ref.h"

#include "project/manifest/json_reading.h"

namespace tovik::project {

std::optional<ArtifactRef> ArtifactRef::fromJson(const base::Json& value) {
  if (!value.is_object()) return std::nullopt;
  auto uid = json::nonEmptyText(json::present(value, "uid"));
  if (!uid) return std::nullopt;
  ArtifactRef ref;
  ref.uid = std::move(*uid);
  // A revision that is not an integer, such as 3.5 or "3", is dropped and the rest of the
  // reference is still read.
  if (const auto* revision = json::present(value, "revision");
      revision != nullptr && json::isInteger(*revision)) {
    ref.revision = json::integerValue(*revision);
  }
  ref.projectId = json::strictOptionalText(value, "projectId", "project.json", "brandKit.projectId");
  ref.host = json::strictOptionalText(value, "host", "project.json", "brandKit.host");
  return ref;
}

base::Json ArtifactRef::toJson() const {
  base::Json object = base::Json::object();
  object["uid"] = uid;
  if (revision) object["revision"] = *revision;
  if (projectId) object["projectId"] = *projectId;
  if (host) object["host"] = *host;
  return object;
}

}  // namespace tovik::project
