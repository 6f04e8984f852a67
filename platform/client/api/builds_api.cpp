/*
 * Sends the build requests of the platform and reads their answers into BuildTask records. Each
 * BuildsApi method prepares an ApiCall with buildsCall, passes it to buildsObject, which sends it
 * and insists on a JSON object, and converts the result with fromJson. A failure at any of these
 * steps reaches the caller through the returned future.
 */
#include "platform/client/api/builds_api.h"

#include "platform/client/api/authed_http.h"
#include "platform/client/api/wire_reading_impl.h"

namespace tovik::platform {
namespace {

// The call is taken by value so that the coroutine owns it, while http is borrowed and has to
// outlive the request.
base::Future<base::Json> buildsObject(AuthedHttp& http, ApiCall made) {
  base::Future<base::Json> sent = http.sendJson(std::move(made));
  const base::Json answer = co_await sent;
  // The result is a copy of the object, because answer itself ends with this coroutine.
  co_return wire::object(answer);
}

ApiCall buildsCall(std::string method, std::string path) {
  ApiCall made;
  made.method = std::move(method);
  made.path = std::move(path);
  return made;
}

}  // namespace

BuildTask BuildTask::fromJson(const base::Json& json) {
  const base::Json& o = wire::object(json);
  // These members have no field in BuildTask; reading them only checks their types.
  for (const char* key : {"action", "projectId", "logsRef", "updatedAt"}) (void)wire::optionalText(o, key);
  BuildTask task;
  task.taskId = wire::text(o, "taskId");
  task.status = wire::text(o, "status");
  task.revisionId = wire::optionalText(o, "revisionId");
  task.revision = wire::optionalInteger(o, "revision");
  task.configurationName = wire::optionalText(o, "configurationName");
  task.target = wire::optionalText(o, "target");
  task.artifactRef = wire::optionalText(o, "artifactRef");
  task.errorCode = wire::optionalText(o, "errorCode");
  task.errorMessage = wire::optionalText(o, "errorMessage");
  task.createdAt = wire::optionalText(o, "createdAt");
  task.startedAt = wire::optionalText(o, "startedAt");
  task.finishedAt = wire::optionalText(o, "finishedAt");
  return task;
}

BuildsPage BuildsPage::fromJson(const base::Json& json) {
  const base::Json& o = wire::object(json);
  (void)wire::optionalText(o, "nextCursor");
  return {wire::listOf<BuildTask>(o, "items")};
}

base::Future<BuildsPage> BuildsApi::history(std::string projectId) {
  ApiCall made = buildsCall("GET", "/api/v1/projects/" + projectId + "/builds");
  // The query holds no cursor, which is why one call yields the first page and no later one.
  made.query = TextMap{};
  base::Future<base::Json> answered = buildsObject(*http_, std::move(made));
  co_return BuildsPage::fromJson(co_await answered);
}

base::Future<BuildTask> BuildsApi::get(std::string taskId) {
  base::Future<base::Json> answered = buildsObject(*http_, buildsCall("GET", "/api/v1/tovik/builds/" + taskId));
  co_return BuildTask::fromJson(co_await answered);
}

base::Future<BuildTask> BuildsApi::enqueue(BuildRequest request) {
  ApiCall made = buildsCall("POST", "/api/v1/tovik/builds");
  // The key comes from the caller and is not made here, so enqueueing the same request again sends
  // the same key. It travels in the header and is left out of the body.
  made.headers["Idempotency-Key"] = request.idempotencyKey;
  base::Json body = base::Json::object();
  body["projectId"] = request.projectId;
  body["revisionId"] = request.revisionId;
  body["configurationName"] = request.configurationName;
  body["target"] = request.target;
  made.bodyJson = base::writeCompactJson(body);
  base::Future<base::Json> answered = buildsObject(*http_, std::move(made));
  co_return BuildTask::fromJson(co_await answered);
}

}  // namespace tovik::platform
