/*
 * Runs workspace actions from the action string to the toast, through the real controller, client
 * and HTTP stack, against a scripted local server. A test gives start() the answers per path,
 * fires actions with act() and turns the loop with runUntil() until the expected effect appears.
 * The server hands out its answers in turn, so the order of the actions and the order of the
 * scripted answers depend on each other. Time is real here, and waiting ends on a condition
 * instead of after a fixed delay.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/async/lifetime.h"
#include "base/http/curl_http_client.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/tests/scripted_http_server.h"
#include "platform/client/api/late_bound_storage.h"
#include "platform/client/api/tovik_platform_client.h"
#include "platform/client/controllers/platform_workspace_controller.h"
#include "platform/tests/platform_fakes.h"
#include "product_ui/workspaces/workspace_actions.h"
#include "product_ui/workspaces/workspace_texts.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/navigation/overlay.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/text_views.h"

namespace tovik::product_ui {
namespace {

using base::Json;
using platform::testing::jsonAnswer;

// An empty code leaves the status as the one thing to choose a text by, as with the 403 and 429
// below.
Json refusal(int status, const std::string& code) { return jsonAnswer({{"code", code}}, status); }
// Limits an answer to one HTTP method, for paths that serve several. The answer is taken by value,
// so the caller's copy stays unmarked.
Json only(const std::string& method, Json answer) {
  answer["method"] = method;
  return answer;
}
// The id doubles as the slug, and the owner is u-7, who is none of the members the test acts on.
Json org(const std::string& id, const std::string& name) {
  return {{"orgId", id}, {"slug", id}, {"name", name}, {"ownerUserId", "u-7"}};
}

// The workspace actions of a shown screen against a stand-in platform: what each refusal and each
// confirmation puts in the toast.
class WorkspaceRoadTest : public ::testing::Test {
 protected:
  // The page is an empty box inside an overlay, so any text found later was put there by an
  // action. The first pump builds the entry, and that build is what fills pageContext; act() needs
  // it set.
  void SetUp() override {
    auto page =
        std::make_shared<quillon::OverlayEntry>([this](quillon::Element& context) -> quillon::ViewRef {
          pageContext = &context;
          return quillon::SizedBox::expand();
        });
    host.setRootView(quillon::makeView<quillon::Overlay>(std::vector<quillon::OverlayEntryRef>{page}));
    host.pump();
  }
  // Takes the tree down while the members it may refer to are still alive. pageContext must not be
  // used after this.
  void TearDown() override {
    host.setRootView(quillon::SizedBox::shrink());
    host.pump();
  }

  // The current account is set before the tokens are written, as the write itself names no
  // account. The controller is given the same address. Both steps finish before the client exists,
  // so its first request can already find the tokens.
  void start(const Json& routes) {
    api = std::make_unique<base::testing_http::ScriptedHttpServer>(Json{{"routes", routes}});
    base::waitFor(tokens.store->setCurrent(std::string("me@example.com")));
    base::waitFor(tokens.store->write({"road-access", "road-refresh", "Bearer", std::nullopt}));
    client = std::make_shared<platform::TovikPlatformClient>(
        platform::PlatformConfig{api->url("")}, [] {}, tokens.store,
        std::make_shared<base::CurlHttpClient>());
    controller = std::make_unique<platform::PlatformWorkspaceController>(
        client, std::make_shared<platform::LateBoundStorage>([s = tokens.storage] { return s; }),
        [] { return std::optional<std::string>("me@example.com"); });
  }

  // The stand-in answers on its own time: the loop turns and frames are drawn until `done` holds.
  void runUntil(const std::function<bool()>& done, const std::string& what) {
    // At least 1 ms per turn, so a condition that never holds fails after ten seconds or more. The
    // condition is tested after the loop and the frame, and so sees what the latest answer drew.
    for (int turn = 0; turn < 10000; ++turn) {
      loop.runUntilIdle();
      host.pump();
      if (done()) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Ends this helper but not the calling test, which goes on to its next step.
    FAIL() << "never came: " << what;
  }

  std::vector<std::string> texts() {
    std::vector<std::string> found;
    // The lambda is held in a std::function so that it can pass itself on to visit the children.
    // Elements whose view is not a Text are passed through but add nothing.
    std::function<void(quillon::Element&)> walk = [&](quillon::Element& element) {
      if (auto* text = dynamic_cast<const quillon::Text*>(&element.view())) found.push_back(text->data);
      element.visitChildren(walk);
    };
    walk(*host.binding().rootElement(host.viewId()));
    return found;
  }
  // Compares whole strings, so a toast that contains the text among other words does not count.
  bool toastSays(const std::string& text) {
    const std::vector<std::string> shown = texts();
    return std::find(shown.begin(), shown.end(), text) != shown.end();
  }
  std::size_t sent(const std::string& request) {
    std::size_t count = 0;
    // Adds one for each request whose method and address, joined by a space, equal the given text,
    // such as "PATCH /api/v1/organizations/o-1".
    for (const auto& each : api->received()) count += each.method + " " + each.url == request;
    return count;
  }
  // Asserts that the action was recognised, not that it succeeded. Its outcome arrives later and
  // has to be awaited with runUntil().
  void act(const std::string& action, bool russian = false) {
    ASSERT_TRUE(handleWorkspaceAction(
        {pageContext, alive.token(), editor_ui::lookupEditorLocalizationsByName(russian ? "ru" : "en")},
        *controller, action))
        << action;
  }

  // Members are destroyed from the bottom up: the controller goes before the client and the
  // server, and the loop goes last.
  base::EventLoop loop;
  quillon::HeadlessHost host{{900, 600}};
  quillon::BuildContext* pageContext = nullptr;
  base::Lifetime alive;
  platform::testing::MemoryTokenStore tokens;
  std::unique_ptr<base::testing_http::ScriptedHttpServer> api;
  std::shared_ptr<platform::TovikPlatformClient> client;
  std::unique_ptr<platform::PlatformWorkspaceController> controller;
};

TEST_F(WorkspaceRoadTest, CreateRenameInviteRoleAndTransferShowEachRefusalInItsText) {
  const std::string o1 = "/api/v1/organizations/o-1";
  Json routes = Json::object();
  // The stand-in counts turns per path whatever the method: the one listing comes first, so the
  // creations take the second and third answers.
  Json afterCreation = only("GET", jsonAnswer(Json::array({org("o-1", "Team"), org("o-2", "Night shift")})));
  // This longer listing is tied to an earlier creation, so the first load gets "Team" alone.
  afterCreation["afterPath"] = "POST /api/v1/organizations";
  routes["/api/v1/organizations"] =
      Json::array({afterCreation, only("GET", jsonAnswer(Json::array({org("o-1", "Team")}))),
                   only("POST", refusal(500, "")), only("POST", refusal(409, "slug_conflict")),
                   only("POST", jsonAnswer(org("o-2", "Night shift"), 201))});
  // From here on a refusal comes first and a success second. Any further request to one of these
  // paths, whatever its method, would use up a turn and shift the answers.
  routes[o1] = Json::array({refusal(403, ""), jsonAnswer(org("o-1", "Studio"))});
  routes[o1 + "/members"] =
      Json::array({refusal(429, ""),
                   jsonAnswer({{"invitationId", "i-1"}, {"email", "ann@example.com"}, {"role", "admin"}})});
  routes[o1 + "/members/u-2"] =
      Json::array({refusal(409, "billing_owner_protected"),
                   jsonAnswer({{"userId", "u-2"}, {"email", "b@x"}, {"role", "viewer"}})});
  routes[o1 + "/ownership-transfers"] = Json::array(
      {refusal(409, "active_transfer_exists"), jsonAnswer({{"transferId", "t-1"}, {"toUserId", "u-2"}})});
  routes["/api/v1/ownership-transfers/t-9:accept"] =
      Json::array({refusal(409, "transfer_not_pending"), jsonAnswer(org("o-1", "Team"))});
  routes[o1 + "/invitations"] = Json::array({jsonAnswer(Json::array())});
  routes["/api/v1/invitations"] = Json::array({jsonAnswer(Json::array())});
  routes["/api/v1/ownership-transfers"] = Json::array({jsonAnswer(Json::array())});
  start(routes);
  base::waitFor(controller->load());
  ASSERT_EQ(controller->currentId(), "o-1");

  // The create form: a refusal stays on the controller for the form to show.
  const std::string create = R"(create-workspace:["Night shift","night-shift"])";
  act(create);
  runUntil([&] { return controller->error().has_value(); }, "the taken address");
  EXPECT_EQ(workspaceErrorText(*editor_ui::lookupEditorLocalizationsByName("en"), *controller->error()),
            "That address is already taken — pick another");
  act(create);
  // Two entries mean that the creation went through, as the first listing held one.
  runUntil([&] { return controller->workspaces().size() == 2; }, "the created workspace");
  EXPECT_FALSE(controller->error());

  struct Step {
    const char* action;
    bool russian;
    const char* toast;
  };
  const std::vector<Step> steps = {
      {"rename-workspace:o-1:Studio", true, "Недостаточно прав для этого действия"},
      {"invite-member:admin:ann@example.com", false, "Too often — wait a moment"},
      {"invite-member:admin:ann@example.com", false, "Invitation sent"},
      {"member-role:u-2:viewer", false,
       "This member pays for the organisation. Transfer ownership first, then change their role"},
      {"start-transfer:u-2", false,
       "Ownership is already offered to someone. Revoke the previous offer first."},
      {"start-transfer:u-2", true, "Владение предложено — ждём ответа"},
      {"accept-transfer:t-9", false, "This offer has already been answered. Refresh the list."},
      {"accept-transfer:t-9", false, "You're now the workspace owner"},
  };
  // The invite, role and transfer actions name no workspace and act on the selected one. The
  // member routes are scripted for o-1 alone, while a creation may have moved the selection.
  controller->select("o-1");
  // No two steps expect the same toast, so one still on screen from an earlier step cannot satisfy
  // the wait for a later one.
  for (const Step& step : steps) {
    act(step.action, step.russian);
    runUntil([&] { return toastSays(step.toast); }, step.toast);
  }

  // The second rename and role change go through: nothing refused is left.
  act("rename-workspace:o-1:Studio");
  // The refused rename among the steps was the first PATCH, so this one makes two.
  runUntil([&] { return sent("PATCH " + o1) == 2; }, "the second rename");
  act("member-role:u-2:viewer");
  // The request count tells that the server received the change, while the revision waits until
  // the controller has dealt with the answer.
  runUntil([&] { return sent("PATCH " + o1 + "/members/u-2") == 2 && controller->membersRevision() == 1; },
           "the role change");
  EXPECT_FALSE(controller->error());
}

}  // namespace
}  // namespace tovik::product_ui
