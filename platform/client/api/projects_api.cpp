/*
 * Builds the HTTP calls for projects and snapshots and turns their JSON answers into view records.
 * A method composes an ApiCall with projectCall and sends it through the shared AuthedHttp; where
 * one record is expected, projectOne usually awaits and converts it. A push calls negotiate first,
 * whose answer names a revision, and then commit with that revision's id.
 */
#include "platform/client/api/projects_api.h"

#include "platform/client/api/authed_http.h"
#include "platform/client/api/platform_api_exception.h"
#include "platform/client/api/wire_reading_impl.h"

namespace tovik::platform {
namespace {

const std::string kProjects = "/api/v1/projects/";

// Without a body, bodyJson is left untouched, which differs from sending an empty object.
ApiCall projectCall(std::string method, std::string path, std::optional<base::Json> body = std::nullopt,
                    std::optional<TextMap> query = std::nullopt) {
  ApiCall made;
  made.method = std::move(method);
  made.path = std::move(path);
  made.query = std::move(query);
  if (body) made.bodyJson = base::writeCompactJson(*body);
  return made;
}

// Takes the client by reference, so it does not extend its lifetime; the calling API object holds
// the shared pointer.
template <class View>
base::Future<View> projectOne(AuthedHttp& http, ApiCall made) {
  base::Future<base::Json> sent = http.sendJson(std::move(made));
  const base::Json answer = co_await sent;
  // A null answer is read as an empty object, so the record's own reader decides what missing
  // members mean.
  co_return View::fromJson(answer.is_null() ? base::Json::object() : answer);
}

// Keeps the caller's order; no files gives an empty array, not null.
base::Json filesJson(const std::vector<SnapshotFile>& files) {
  base::Json list = base::Json::array();
  for (const SnapshotFile& file : files) {
    base::Json entry = base::Json::object();
    entry["path"] = file.path;
    entry["sha256"] = file.sha256;
    entry["size"] = file.size;
    list.push_back(std::move(entry));
  }
  return list;
}

}  // namespace

base::Future<std::vector<ProjectView>> ProjectsApi::listInOrg(std::string orgId) {
  base::Future<base::Json> sent =
      http_->sendJson(projectCall("GET", "/api/v1/organizations/" + orgId + "/projects"));
  const base::Json answer = co_await sent;
  co_return wire::listAnswer<ProjectView>(answer);
}

// Region and tier are fixed here, not chosen by the caller. This is a plain function, not a
// coroutine: path and body are complete before it returns.
base::Future<ProjectView> ProjectsApi::create(std::string orgId, std::string name, std::string slug) {
  base::Json body = base::Json::object();
  body["slug"] = slug;
  body["name"] = name;
  body["region"] = "ru-central1";
  body["tier"] = "free";
  return projectOne<ProjectView>(*http_,
                                 projectCall("POST", "/api/v1/organizations/" + orgId + "/projects", body));
}

base::Future<ProjectMembershipView> ProjectsApi::membership(std::string projectId) {
  return projectOne<ProjectMembershipView>(*http_, projectCall("GET", kProjects + projectId + "/membership"));
}

// Awaits within its own try block, since the refusal surfaces at co_await; returning the future of
// projectOne would carry the exception past this catch.
base::Future<std::optional<RevisionManifest>> SnapshotsApi::current(std::string projectId) {
  try {
    base::Future<base::Json> sent = http_->sendJson(projectCall("GET", kProjects + projectId + "/snapshots/current"));
    const base::Json answer = co_await sent;
    co_return RevisionManifest::fromJson(answer.is_null() ? base::Json::object() : answer);
  } catch (const PlatformApiException& problem) {
    // Only a 404 falls through to the empty result; a 500, for instance, is rethrown unchanged.
    if (problem.status != 404) throw;
  }
  co_return std::nullopt;
}

base::Future<RevisionManifest> SnapshotsApi::getRevision(std::string projectId, std::string revisionId) {
  return projectOne<RevisionManifest>(*http_,
                                      projectCall("GET", kProjects + projectId + "/snapshots/" + revisionId));
}

base::Future<SnapshotHistoryPage> SnapshotsApi::history(std::string projectId) {
  // The nullopt fills the body's place so that the limit lands in the query.
  base::Future<base::Json> sent = http_->sendJson(
      projectCall("GET", kProjects + projectId + "/snapshots", std::nullopt, TextMap{{"limit", "50"}}));
  const base::Json answer = co_await sent;
  co_return SnapshotHistoryPage::fromJson(answer);
}

// Declares path, hash and size of the files; file contents are not part of this call.
base::Future<NegotiateResult> SnapshotsApi::negotiate(std::string projectId, std::vector<SnapshotFile> files) {
  return projectOne<NegotiateResult>(
      *http_, projectCall("POST", kProjects + projectId + "/snapshots:negotiate",
                          base::Json{{"files", filesJson(files)}}));
}

// Sends an empty JSON object as the body, as there is nothing to say beyond the ids in the path.
base::Future<RevisionSummary> SnapshotsApi::commit(std::string projectId, std::string revisionId) {
  return projectOne<RevisionSummary>(
      *http_, projectCall("POST", kProjects + projectId + "/snapshots/" + revisionId + ":commit",
                          base::Json::object()));
}

}  // namespace tovik::platform
