/*
 * Reads the payload members of a revision manifest and writes them back as the map whose canonical
 * form verifyManifest checks. The signature is thus tested against the parsed values and not the
 * received text, so fromJson and toJson must agree on members and defaults. Members not read here,
 * such as the chain and the signature, stay out of the map.
 */
#include "platform/content_crypto/revision_manifest_payload.h"

#include "base/json/json.h"
#include "platform/content_crypto/content_hash.h"
#include "platform/content_crypto/content_json_reader.h"

namespace tovik::platform {

RevisionManifestPayload RevisionManifestPayload::fromJson(const base::Json& json) {
  contentObject(json, "manifest");
  RevisionManifestPayload payload;
  payload.projectId = contentText(json, "projectId");
  payload.revisionId = contentText(json, "revisionId");
  payload.revision = contentInteger(json, "revision").value_or(0);
  payload.issuedAt = contentTime(json, "issuedAt");
  payload.minRuntime = contentInteger(json, "minRuntime");
  if (const base::Json* files = contentList(json, "files")) {
    for (const base::Json& file : *files) payload.files.push_back(ManifestFile::fromJson(file));
  }
  if (const base::Json* slices = base::getMember(json, "slices"); slices && !slices->is_null()) {
    contentObject(*slices, "slices");
    for (auto it = slices->begin(); it != slices->end(); ++it) {
      if (!it.value().is_array()) throw std::invalid_argument("\"slices\" holds a value that is not a list");
      std::vector<std::string> paths;
      for (const base::Json& path : it.value()) {
        if (!path.is_string()) throw std::invalid_argument("\"slices\" holds a path that is not a text");
        paths.push_back(path.get<std::string>());
      }
      payload.slices.emplace_back(it.key(), std::move(paths));
    }
  }
  payload.sealedProjectKey = contentHexBytes(json, "sealedProjectKey");
  return payload;
}

base::Json RevisionManifestPayload::toJson() const {
  base::Json json = base::Json::object();
  json["projectId"] = projectId;
  json["revisionId"] = revisionId;
  json["revision"] = revision;
  // Rewritten in UTC, so a payload issued at 2026-12-15T10:20:30+02:00 is covered as
  // 2026-12-15T08:20:30.000Z.
  json["issuedAt"] = formatContentTime(issuedAt);
  // Left out when absent, since no default stands in for it; the other members are written even
  // when empty.
  if (minRuntime) json["minRuntime"] = *minRuntime;
  base::Json files = base::Json::array();
  for (const ManifestFile& file : this->files) files.push_back(file.toJson());
  json["files"] = std::move(files);
  base::Json sliceMap = base::Json::object();
  // Slice order has no effect on the signature, as canonical JSON sorts map keys, while the order
  // of files and of paths does.
  for (const auto& [name, paths] : slices) sliceMap[name] = paths;
  json["slices"] = std::move(sliceMap);
  json["sealedProjectKey"] = hex(sealedProjectKey);
  return json;
}

}  // namespace tovik::platform
