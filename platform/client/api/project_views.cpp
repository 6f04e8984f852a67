/*
 * Turns parsed JSON answers about projects and revisions into the plain records of the header.
 * Each reader first passes its input through wire::object, then picks members by key; keys handed
 * to dropTextOrNumber do not reach the record. The results are brace-initialised by position, so
 * the order of the values here must follow the order of the fields in the structs.
 */
#include "platform/client/api/project_views.h"

#include "platform/client/api/wire_reading_impl.h"

namespace tovik::platform {
namespace {

// Folds an empty string into none, so callers have a single case for "no value".
std::optional<std::string> nonEmptyText(const base::Json& json, const char* key) {
  std::optional<std::string> value = wire::optionalText(json, key);
  if (value && value->empty()) return std::nullopt;
  return value;
}

}  // namespace

ProjectView ProjectView::fromJson(const base::Json& json) {
  const base::Json& o = wire::object(json);
  wire::dropTextOrNumber(o, {"description", "region", "tier", "status", "publicApiKey", "createdAt"});
  // Six values for six fields in declaration order; the first four are all strings, so a swap
  // would compile and go unnoticed.
  return {wire::text(o, "projectId"), wire::text(o, "orgId"),
          wire::text(o, "slug"),      wire::text(o, "name"),
          wire::optionalText(o, "defaultDomain"), wire::optionalText(o, "updatedAt")};
}

ProjectMembershipView ProjectMembershipView::fromJson(const base::Json& json) {
  const base::Json& o = wire::object(json);
  wire::dropTextOrNumber(o, {"orgId", "role", "projectName"});
  return {nonEmptyText(o, "projectSlug"), nonEmptyText(o, "ownerUserId")};
}

RevisionSummary RevisionSummary::fromJson(const base::Json& json) {
  const base::Json& o = wire::object(json);
  wire::dropTextOrNumber(o, {"status", "contentHash", "sizeBytes"});
  return {wire::text(o, "revisionId"), wire::optionalInteger(o, "revision"),
          wire::optionalInteger(o, "fileCount"), wire::optionalText(o, "committedAt")};
}

SnapshotFileRef SnapshotFileRef::fromJson(const base::Json& json) {
  const base::Json& o = wire::object(json);
  return {wire::text(o, "path"), wire::text(o, "sha256")};
}

RevisionManifest RevisionManifest::fromJson(const base::Json& json) {
  const base::Json& o = wire::object(json);
  wire::dropTextOrNumber(o, {"status", "manifestUrl"});
  // The files come before the revision number here because the struct declares them so.
  return {wire::text(o, "revisionId"), wire::listOf<SnapshotFileRef>(o, "files"),
          wire::optionalInteger(o, "revision")};
}

SnapshotHistoryPage SnapshotHistoryPage::fromJson(const base::Json& json) {
  // A null answer is an empty page, settled before wire::object sees it.
  if (json.is_null()) return {};
  const base::Json& o = wire::object(json);
  // The cursor is not kept, so the record cannot tell whether further pages exist.
  wire::dropTextOrNumber(o, {"nextCursor"});
  return {wire::listOf<RevisionSummary>(o, "items")};
}

UploadTarget UploadTarget::fromJson(const base::Json& json) {
  const base::Json& o = wire::object(json);
  return {wire::text(o, "sha256"), wire::text(o, "uploadUrl")};
}

NegotiateResult NegotiateResult::fromJson(const base::Json& json) {
  const base::Json& o = wire::object(json);
  // "missing" repeats what the upload list says.
  return {wire::text(o, "revisionId"), wire::listOf<UploadTarget>(o, "upload")};
}

}  // namespace tovik::platform
