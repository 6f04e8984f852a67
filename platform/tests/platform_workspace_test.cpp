/*
 * Exercises the workspace controller and the client under it against a scripted HTTPS server, so
 * requests, parsing and stored selection run together. A fixture's start() takes the routes,
 * starts the server, then builds client and controller on top and counts change notifications. The
 * tests drive the controller by waiting on its futures, then read its state, the memory store and
 * the log of requests. A route's answers are handed out in order, so the sequence of calls in a
 * test decides which answer a call meets. One further test checks the error and view conversions
 * with no server at all.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/http/curl_http_client.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/tests/scripted_http_server.h"
#include "platform/client/api/platform_api_exception.h"
#include "platform/client/api/tovik_platform_client.h"
#include "platform/client/api/workspace_views.h"
#include "platform/client/controllers/platform_workspace_controller.h"
#include "platform/tests/platform_fakes.h"

namespace tovik::platform {
namespace {

using base::Json;
using base::testing_http::ScriptedHttpServer;
using base::testing_http::Transport;

// The body is passed on as already serialized text, so a null Json becomes the four characters
// "null" rather than an empty body.
Json answer(const Json& body, int status = 200) {
  return {{"status", status}, {"body", base::writeCompactJson(body)}};
}
Json org(const std::string& id, const std::string& name) {
  return {{"orgId", id}, {"slug", id}, {"name", name}};
}

// A code counts only together with its status: "slug_conflict" means nameTaken under 409 but
// unknown under 500. For 400 without a code the answer is read as an invalid name, while 401, 403
// and 429 are settled by the status alone.
TEST(WorkspaceErrors, ProblemsMapByStatusAndCode) {
  const std::vector<std::tuple<int, std::string, WorkspaceError>> table = {
      {409, "slug_conflict", WorkspaceError::nameTaken},
      {409, "billing_owner_protected", WorkspaceError::billingOwnerProtected},
      {409, "transfer_not_pending", WorkspaceError::transferAnswered},
      {409, "transfer_stale", WorkspaceError::transferStale},
      {409, "active_transfer_exists", WorkspaceError::transferAlreadyOffered},
      {409, "other", WorkspaceError::unknown},
      {400, "self_transfer", WorkspaceError::transferToSelf},
      {400, "", WorkspaceError::nameInvalid},
      {401, "x", WorkspaceError::signedOut},
      {403, "", WorkspaceError::forbidden},
      {429, "", WorkspaceError::rateLimited},
      {500, "slug_conflict", WorkspaceError::unknown}};
  for (const auto& [status, code, error] : table) {
    // An empty code in the table stands for a response with no body at all, not for a JSON object
    // whose code is "".
    const std::string body = code.empty() ? "" : base::writeCompactJson(Json{{"code", code}});
    EXPECT_EQ(PlatformWorkspaceController::toError(PlatformApiException::fromResponse(status, body, {})),
              error)
        << status << " " << code;
  }
  // A field of the wrong type throws instead of being defaulted, whereas a null document counts as
  // an empty list. A role name that is not known reads as viewer, so "superuser" grants nothing
  // beyond that.
  EXPECT_THROW(viewsFrom<MemberView>(Json::parse(R"([{"userId": 5}])")), WireTypeError);
  EXPECT_TRUE(viewsFrom<MemberView>(Json()).empty());
  EXPECT_EQ(workspaceRoleFromName("owner"), WorkspaceRole::owner);
  EXPECT_EQ(workspaceRoleFromName("superuser"), WorkspaceRole::viewer);
}

// Members are destroyed in reverse order: the listener handle goes before the controller it
// listens to, then client and server, and the event loop last. Keep that order when adding
// members.
class WorkspaceControllerTest : public ::testing::Test {
 protected:
  base::EventLoop loop;
  testing::MemoryTokenStore memory;
  std::unique_ptr<ScriptedHttpServer> api;
  std::shared_ptr<TovikPlatformClient> client;
  std::unique_ptr<PlatformWorkspaceController> controller;
  std::optional<std::string> email = "me@x";
  int notified = 0;
  quillon::ListenerHandle listening;

  void start(const Json& routes) {
    api = std::make_unique<ScriptedHttpServer>(Json{{"routes", routes}}, Transport::https);
    auto curl =
        std::make_shared<base::CurlHttpClient>(base::CurlHttpClient::Options{.caFile = api->caFile()});
    client = std::make_shared<TovikPlatformClient>(
        PlatformConfig{api->url("")}, [] {}, memory.store, curl);
    // The email is read through the callback whenever the controller asks, so a test can change or
    // clear the account after start().
    controller = std::make_unique<PlatformWorkspaceController>(
        client, std::make_shared<LateBoundStorage>([s = memory.storage] { return s; }),
        [this] { return email; });
    listening = controller->addListener([this] { ++notified; });
  }
  std::vector<std::string> paths() const {
    std::vector<std::string> list;
    for (const auto& request : api->received()) list.push_back(request.method + " " + request.url);
    return list;
  }
};

TEST_F(WorkspaceControllerTest, LoadSelectsTheRememberedWorkspaceOrTheFirst) {
  // Three loads consume these in turn: two workspaces, an empty list, then a 401.
  start({{"/api/v1/organizations",
          {answer(Json::array({org("o1", "\u00e9clair"), org("o2", "")})), answer(Json::array()),
           answer({{"code", "token_expired"}}, 401)}}});
  // The remembered id is not among the loaded workspaces, so the selection falls back to the
  // first, o1.
  memory.storage->values["selectedWorkspace:me@x"] = std::string("gone");
  base::waitFor(controller->load());
  EXPECT_EQ(controller->selectedId(), "o1");
  // The letter is upper-cased beyond ASCII, é becoming É, and an empty name gives "?".
  EXPECT_EQ(controller->current()->letter, "\u00c9");
  EXPECT_EQ(controller->workspaces().at(1).letter, "?");
  EXPECT_EQ(notified, 2);

  notified = 0;
  // Neither an unknown id nor the one already selected is a change, so listeners hear nothing.
  controller->select("nowhere");
  controller->select("o1");
  EXPECT_EQ(notified, 0);
  controller->select("o2");
  EXPECT_EQ(memory.storage->text("selectedWorkspace:me@x"), "o2");
  // Without an email there is no account to remember for: the selection still moves to o1 in
  // memory, but the stored value stays o2.
  email.reset();
  controller->select("o1");
  EXPECT_EQ(controller->selectedId(), "o1");
  EXPECT_EQ(memory.storage->text("selectedWorkspace:me@x"), "o2");

  // The empty list clears the selection made above; it does not keep an id that no longer exists.
  base::waitFor(controller->load());
  EXPECT_FALSE(controller->current());
  EXPECT_FALSE(controller->selectedId());
  // A refused load ends with its error recorded and the loading flag down, and the future itself
  // does not throw.
  base::waitFor(controller->load());
  EXPECT_TRUE(controller->workspaces().empty());
  EXPECT_EQ(controller->error(), WorkspaceError::signedOut);
  EXPECT_EQ(controller->errorCode(), "token_expired");
  EXPECT_FALSE(controller->loading());
}

TEST_F(WorkspaceControllerTest, GuardedCallsRecordErrorsAndCountMemberChanges) {
  start({{"/api/v1/organizations",
          {answer({{"code", "slug_conflict"}}, 409), answer(org("o9", "Nine")),
           answer(Json::array({org("o9", "Nine")}))}},
         {"/api/v1/organizations/o9/members/u1",
          {answer(Json{{"userId", "u1"}, {"role", "admin"}}), answer(Json(), 403)}},
         {"/api/v1/ownership-transfers/t1:accept", {answer({{"code", "transfer_stale"}}, 409)}},
         {"/api/v1/invitations/i1:decline", {{{"status", 204}}}},
         {"/api/v1/invitations",
          {answer(Json::array({{{"invitationId", "i2"}, {"orgName", "Other"}, {"role", "owner"}}}))}},
         {"/api/v1/ownership-transfers", {answer(Json::array())}},
         {"/api/v1/organizations/o9/invitations", {answer(Json::array())}}});
  // Nothing selected: revoking an invitation sends nothing and tells nobody.
  base::waitFor(controller->revokeInvitation("i1"));
  EXPECT_TRUE(api->received().empty());
  EXPECT_EQ(notified, 0);

  // A guarded call that fails yields an empty result and leaves the reason in error(). The next
  // success clears that error, and the created workspace becomes the selected one.
  EXPECT_FALSE(base::waitFor(controller->create("Nine", "nine")));
  EXPECT_EQ(controller->error(), WorkspaceError::nameTaken);
  const auto created = base::waitFor(controller->create("Nine", "nine"));
  ASSERT_TRUE(created);
  EXPECT_EQ(controller->selectedId(), "o9");
  EXPECT_FALSE(controller->error());

  // The revision moves from 0 to 1 on the accepted change and stays at 1 when the second is
  // refused with 403, so it counts successes and not attempts.
  base::waitFor(controller->changeRole("o9", "u1", WorkspaceRole::admin));
  EXPECT_EQ(controller->membersRevision(), 1);
  base::waitFor(controller->changeRole("o9", "u1", WorkspaceRole::viewer));
  EXPECT_EQ(controller->membersRevision(), 1);
  EXPECT_EQ(controller->error(), WorkspaceError::forbidden);

  base::waitFor(controller->acceptOwnershipTransfer("t1"));
  EXPECT_EQ(controller->error(), WorkspaceError::transferStale);
  // The decline is followed by a reload of the invitations, which is where i2 comes from. The
  // failed accept before it triggers no reload: in the request list below, the decline comes right
  // after it.
  base::waitFor(controller->declineInvitation("i1"));
  // The reply has no value for the third field, which therefore reads as an empty string.
  EXPECT_EQ(controller->myInvitations(),
            (std::vector<MyWorkspaceInvitation>{{"i2", "Other", "", WorkspaceRole::owner}}));
  EXPECT_FALSE(controller->invitationsFailed());
  EXPECT_EQ(paths(),
            (std::vector<std::string>{
                "POST /api/v1/organizations", "POST /api/v1/organizations",
                "PATCH /api/v1/organizations/o9/members/u1", "PATCH /api/v1/organizations/o9/members/u1",
                "POST /api/v1/ownership-transfers/t1:accept", "POST /api/v1/invitations/i1:decline",
                "GET /api/v1/invitations", "GET /api/v1/ownership-transfers",
                "GET /api/v1/organizations/o9/invitations"}));
  // Index 2 is the first PATCH, after the two creates; the user is named in the path and only the
  // role travels in the body.
  EXPECT_EQ(api->received().at(2).body, R"({"role":"admin"})");
}

}  // namespace
}  // namespace tovik::platform
