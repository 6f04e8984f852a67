/*
 * Reads publication records from JSON and makes the two calls that return them or their takedown
 * tasks. PublicationsApi sends through the shared AuthedHttp and awaits the answer; a page's
 * reader then reads the nested publications, sites and artifacts. Some members are read and their
 * values discarded, so they are checked without appearing in the records.
 */
#include "platform/client/api/publications_api.h"

#include "platform/client/api/authed_http.h"
#include "platform/client/api/wire_reading_impl.h"

namespace tovik::platform {

PublicationSite PublicationSite::fromJson(const base::Json& json) {
  const base::Json& o = wire::object(json);
  for (const char* key : {"revisionId", "url", "lastTaskId", "publishedAt", "unpublishedReason"})
    (void)wire::optionalText(o, key);
  (void)wire::optionalInteger(o, "revision");
  return {wire::text(o, "target"), wire::text(o, "state")};
}

PublicationArtifact PublicationArtifact::fromJson(const base::Json& json) {
  const base::Json& o = wire::object(json);
  for (const char* key : {"revisionId", "artifactRef", "publishedAt"}) (void)wire::optionalText(o, key);
  // Positional: the order must match the fields of PublicationArtifact.
  return {wire::text(o, "target"), wire::boolean(o, "active"), wire::optionalInteger(o, "revision"),
          wire::optionalText(o, "lastTaskId")};
}

PublicationView PublicationView::fromJson(const base::Json& json) {
  const base::Json& o = wire::object(json);
  (void)wire::optionalText(o, "revisionId");
  // Filled by name, unlike the smaller records, so reordering the struct's fields does no harm
  // here.
  PublicationView view;
  view.projectId = wire::text(o, "projectId");
  view.projectSlug = wire::text(o, "projectSlug");
  view.name = wire::text(o, "name");
  view.state = wire::text(o, "state");
  view.revision = wire::optionalInteger(o, "revision");
  view.url = wire::optionalText(o, "url");
  view.lastTaskId = wire::optionalText(o, "lastTaskId");
  view.publishedAt = wire::optionalText(o, "publishedAt");
  view.unpublishedReason = wire::optionalText(o, "unpublishedReason");
  view.sites = wire::listOf<PublicationSite>(o, "sites");
  view.artifacts = wire::listOf<PublicationArtifact>(o, "artifacts");
  return view;
}

PublicationsPage PublicationsPage::fromJson(const base::Json& json) {
  // Null gives no items and no cursor, which also ends a caller's paging loop.
  if (json.is_null()) return {};
  const base::Json& o = wire::object(json);
  return {wire::listOf<PublicationView>(o, "items"), wire::optionalText(o, "nextCursor")};
}

// Without a cursor the first page is requested; to go on, pass the nextCursor of the page just
// received.
base::Future<PublicationsPage> PublicationsApi::list(std::optional<std::string> cursor) {
  ApiCall made;
  made.path = "/api/v1/tovik/publications";
  // The query must be set before the cursor is added, because the next step dereferences the
  // optional.
  made.query = TextMap{{"limit", std::to_string(kPageSize)}};
  if (cursor) (*made.query)["cursor"] = *cursor;
  base::Future<base::Json> sent = http_->sendJson(std::move(made));
  co_return PublicationsPage::fromJson(co_await sent);
}

// The project id goes into the path and no body is set.
base::Future<std::vector<BuildTask>> PublicationsApi::unpublish(std::string projectId) {
  ApiCall made;
  made.method = "POST";
  made.path = "/api/v1/tovik/publications/" + projectId + ":unpublish";
  base::Future<base::Json> sent = http_->sendJson(std::move(made));
  const base::Json answer = co_await sent;
  // A null answer means no tasks; it has to be caught before wire::object is applied.
  if (answer.is_null()) co_return std::vector<BuildTask>();
  co_return wire::listOf<BuildTask>(wire::object(answer), "tasks");
}

}  // namespace tovik::platform
