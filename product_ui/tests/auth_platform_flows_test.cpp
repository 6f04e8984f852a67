#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "base/http/curl_http_client.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "base/tests/scripted_http_server.h"
#include "platform/client/api/tovik_platform_client.h"
#include "platform/client/controllers/platform_auth_cubit.h"
#include "platform/tests/platform_fakes.h"
#include "product_ui/screens/auth_flows.h"
#include "product_ui/screens/settings_account_actions.h"
#include "product_ui/auth/auth_form_controller.h"

namespace tovik::product_ui {
namespace {

using base::Json;
using base::testing_http::ScriptedHttpServer;
using base::testing_http::Transport;
using platform::AccountError;
using platform::AccountStatus;

Json meAnswer(const std::string& email) {
  return {{"body", base::writeCompactJson(Json{{"id", "u-1"}, {"email", email}, {"status", "active"}})}};
}

// The sign-in screen's requests over the real sign-in holder and client, against a loopback
// stand-in of the platform; the countdown runs on a clock moved by hand.
class AuthPlatformFlows : public ::testing::Test {
 protected:
  base::FakeClock clock;
  base::EventLoop loop{clock};
  platform::testing::MemoryTokenStore memory;
  std::unique_ptr<ScriptedHttpServer> api;
  std::shared_ptr<platform::TovikPlatformClient> client;
  std::unique_ptr<platform::PlatformAuthCubit> cubit;
  platform::WallTime now = platform::WallClock::now();
  std::shared_ptr<AuthSession> session;
  int closed = 0;

  void start(AuthFormMode mode) {
    const Json tokens = {{"access_token", "a-1"}, {"refresh_token", "r-1"}, {"expires_in", 3600}};
    const Json done = {{"status", 204}};
    api = std::make_unique<ScriptedHttpServer>(
        Json{{"routes",
              {{"/auth/signup", {{{"status", 201}, {"body", "{}"}}}},
               {"/auth/resend-verification", {done}},
               {"/auth/forgot-password", {done}},
               {"/auth/reset-password", {done}},
               {"/auth/change-password", {{{"body", base::writeCompactJson(tokens)}}}},
               {"/auth/login", {{{"body", base::writeCompactJson(tokens)}}}},
               {"/auth/me", {meAnswer("me@example.com")}}}}},
        Transport::https);
    auto curl =
        std::make_shared<base::CurlHttpClient>(base::CurlHttpClient::Options{.caFile = api->caFile()});
    client = std::make_shared<platform::TovikPlatformClient>(
        platform::PlatformConfig{api->url("")}, [this] { cubit->markNeedsReauth(); }, memory.store, curl);
    cubit = std::make_unique<platform::PlatformAuthCubit>(
        client, memory.store, platform::PlatformAuthCubit::SignInGate{}, [this] { return now; });
    session = std::make_shared<AuthSession>(
        AuthSession{*cubit, std::make_shared<AuthFormController>(mode, loop), [this] { ++closed; }, nullptr});
  }
  ~AuthPlatformFlows() override {
    if (cubit) cubit->close();
  }

  AuthFormController& form() { return *session->form; }
  void send(const std::string& action) {
    std::optional<base::Future<void>> started = startAuthAction(session, action);
    ASSERT_TRUE(started) << action;
    base::waitFor(*started);
  }
  // The requests the platform received on `path`.
  std::vector<std::string> bodiesOf(const std::string& path) const {
    std::vector<std::string> bodies;
    for (const auto& request : api->received())
      if (request.url == path) bodies.push_back(request.body);
    return bodies;
  }
  void wait(std::chrono::seconds seconds) {
    now += seconds;
    clock.advance(seconds);
  }
};

TEST_F(AuthPlatformFlows, SignUpSendsTwelveCharactersAndVerificationWaitsOutItsCooldown) {
  start(AuthFormMode::signUp);
  send(R"(auth.submit:["new@example.com","elevenchars",""])");
  EXPECT_EQ(form().error(), AccountError::weakPassword);
  EXPECT_TRUE(bodiesOf("/auth/signup").empty());

  send(R"(auth.submit:[" new@example.com ","twelve-chars",""])");
  ASSERT_EQ(bodiesOf("/auth/signup").size(), 1u);
  const Json body = Json::parse(bodiesOf("/auth/signup")[0]);
  EXPECT_EQ(body["email"], "new@example.com");
  EXPECT_EQ(body["password"], "twelve-chars");
  EXPECT_EQ(form().mode(), AuthFormMode::verify);
  EXPECT_EQ(form().email, "new@example.com");
  EXPECT_EQ(form().error(), std::nullopt);

  send("auth.resend");
  ASSERT_EQ(bodiesOf("/auth/resend-verification").size(), 1u);
  EXPECT_EQ(Json::parse(bodiesOf("/auth/resend-verification")[0])["email"], "new@example.com");
  EXPECT_EQ(form().cooldown(), 60);
  wait(std::chrono::seconds(59));
  EXPECT_EQ(form().cooldown(), 1);
  send("auth.resend");
  EXPECT_EQ(bodiesOf("/auth/resend-verification").size(), 1u)
      << "a resend during the cooldown reached the platform";
  wait(std::chrono::seconds(1));
  EXPECT_TRUE(form().canResend());
  send("auth.resend");
  EXPECT_EQ(bodiesOf("/auth/resend-verification").size(), 2u);
  EXPECT_EQ(form().cooldown(), 60);
}

TEST_F(AuthPlatformFlows, ForgotThenResetThenSignInSignsTheAccountIn) {
  start(AuthFormMode::signIn);
  send("auth.mode:forgot");
  send("auth.forgot:me@example.com");
  ASSERT_EQ(bodiesOf("/auth/forgot-password").size(), 1u);
  EXPECT_EQ(form().mode(), AuthFormMode::reset);
  EXPECT_EQ(form().cooldown(), 60);

  send(R"(auth.reset:[" c-42 ","a new password"])");
  ASSERT_EQ(bodiesOf("/auth/reset-password").size(), 1u);
  EXPECT_NE(bodiesOf("/auth/reset-password")[0].find("c-42"), std::string::npos);
  EXPECT_EQ(form().mode(), AuthFormMode::signIn);

  send(R"(auth.submit:["me@example.com","a new password",""])");
  EXPECT_EQ(bodiesOf("/auth/login").size(), 1u);
  EXPECT_EQ(cubit->state().status, AccountStatus::signedIn);
  EXPECT_EQ(cubit->state().email, "me@example.com");
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(form().submitting());
}

TEST_F(AuthPlatformFlows, SettingsPasswordChangeNeedsBothPasswordsAndNothingElseLeaves) {
  start(AuthFormMode::signIn);
  const WorkspaceActionSite site;
  for (const std::string action :
       {"account.password:not json", R"(account.password:["only-one"])",
        R"(account.password:["", "new-one"])", R"(account.password:{"current":"a"})",
        R"(account.password["old-one","new-one"])", "account.resend"}) {
    SCOPED_TRACE(action);
    EXPECT_TRUE(handleSettingsAccountAction(site, *cubit, action));
  }
  EXPECT_FALSE(handleSettingsAccountAction(site, *cubit, "navigate:/home"));
  // None of these starts a request: the decision is made before any.
  loop.runUntilIdle();
  EXPECT_TRUE(bodiesOf("/auth/change-password").empty());
  EXPECT_TRUE(bodiesOf("/auth/resend-verification").empty()) << "a resend without an account's e-mail";

  EXPECT_TRUE(handleSettingsAccountAction(site, *cubit, R"(account.password:["old-one","new-one"])"));
  // Nothing of the screen completes with the request: the platform's log is watched instead.
  for (int i = 0; i < 1000 && bodiesOf("/auth/change-password").empty(); ++i) {
    loop.runUntilIdle();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_EQ(bodiesOf("/auth/change-password").size(), 1u);
  EXPECT_EQ(Json::parse(bodiesOf("/auth/change-password")[0])["current_password"], "old-one");
}

}  // namespace
}  // namespace tovik::product_ui
