#include <gtest/gtest.h>

#include "language/variables/tovik_callback_variable.h"
#include "quillon/views/text_views.h"
#include "render/builders/widgets/data/tovik_session_builder.h"
#include "render/components/navigator/tovik_navigator_controller.h"
#include "render/host/tovik_render_host.h"
#include "render/runtime/hosts/tovik_http_client_interface.h"
#include "render/scaling/tovik_design_surface.h"
#include "render/session/tovik_memory_credential_store.h"
#include "render/tests/headless_document_fixture.h"
#include "render/tests/scoped_builders.h"
#include "render/tests/theme_test_support.h"

namespace tovik::render {
namespace session_element_test {

using language::TovikValue;

class PathClient : public TovikHttpClientInterface {
 public:
  base::Future<TovikHttpResponse> send(const std::string& method, const std::string& url,
                                       const TovikHttpRequestOptions& options) override {
    const std::string path = url.substr(url.find('/', 8));
    sent.push_back(method + " " + path);
    if (options.headers && options.headers->count("Authorization")) bearers.push_back(options.headers->at("Authorization"));
    auto found = answers.find(path);
    return base::makeReadyFuture(found == answers.end() ? TovikHttpResponse{404, ""} : found->second);
  }
  std::map<std::string, TovikHttpResponse> answers;
  std::vector<std::string> sent;
  std::vector<std::string> bearers;
};

std::int64_t wallNowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

class SessionElementTest : public testing::HeadlessDocumentTest {
  // First, so that it puts the names back after everything the builders hold is gone.
  testing::ScopedBuilders scopedBuilders_;
 protected:
  void SetUp() override {
    HeadlessDocumentTest::SetUp();
    scopedBuilders_.add(
        {std::make_shared<TovikSessionBuilder>(client, storage, nullptr, credentials)});
    tovikRenderHost().navigation.routeHook = [this](const std::string& path, const TovikValue&) {
      routes.push_back(path);
    };
  }
  void TearDown() override {
    host.reset();
    loop.runUntilIdle();
    tovikRenderHost().navigation.routeHook = nullptr;
    HeadlessDocumentTest::TearDown();
  }
  std::string document(const std::string& extra = "") {
    return "Column @st: null @in: null @err: null @user: null @busy: null @accept: null @login: null\n"
           "  Session baseUrl: \"https://api.example\" loginPath: \"/login\" refreshPath: \"/refresh\" mePath: \"/me\" "
           "signedOutRoute: \"/welcome\" status: $st signedIn: $in error: $err user: $user pending: $busy "
           "acceptPair: $accept signIn: $login " +
           extra +
           "\n    Text \"wait\" id: loading\n    Text \"out\" id: signedOut\n    Text \"in\" id: ready\n";
  }
  void settle() {
    loop.runUntilIdle();
    host->pump();
  }
  std::vector<std::string> texts() {
    std::vector<std::string> shown;
    for (const quillon::Text* text : views<quillon::Text>()) shown.push_back(text->data);
    return shown;
  }
  void storeTokens(std::int64_t expiresAt) {
    (void)credentials->set("session:session:access", std::string("a1"));
    (void)credentials->set("session:session:refresh", std::string("r1"));
    storage->values["session:session:expires"] = TovikValue(expiresAt);
  }
  language::TovikCallbackVariable& callback(const std::string& name) {
    return *valueOf(name).objectPtr<language::TovikCallbackVariable>();
  }

  std::shared_ptr<PathClient> client = std::make_shared<PathClient>();
  std::shared_ptr<testing::FakeStorage> storage = std::make_shared<testing::FakeStorage>();
  std::shared_ptr<TovikMemoryCredentialStore> credentials = std::make_shared<TovikMemoryCredentialStore>();
  std::vector<std::string> routes;
};

TEST_F(SessionElementTest, AnEmptyStoreSignsOutAndLeavesForTheSignedOutRoute) {
  show(document(), {200, 100});
  settle();
  EXPECT_EQ(valueOf("st"), TovikValue("signedOut"));
  EXPECT_EQ(valueOf("in"), TovikValue(false));
  EXPECT_EQ(routes, std::vector<std::string>{"/welcome"});
  EXPECT_EQ(texts(), std::vector<std::string>{"out"});
  EXPECT_TRUE(client->sent.empty());
}

TEST_F(SessionElementTest, AStoredTokenIsRefreshedThirtySecondsBeforeItExpires) {
  storeTokens(wallNowMs() + 10 * 60'000);
  storage->values["session:session:user"] = TovikValue(R"({"name":"Ada"})");
  client->answers["/refresh"] = {200, R"({"access_token":"a2","refresh_token":"r2","expires_in":600})"};
  show(document(), {200, 100});
  settle();
  EXPECT_EQ(valueOf("st"), TovikValue("signedIn"));
  EXPECT_TRUE(client->sent.empty()) << "no request at start while the user is kept";
  clock.advance(std::chrono::seconds(9 * 60 + 28));
  settle();
  EXPECT_TRUE(client->sent.empty());
  clock.advance(std::chrono::seconds(2));
  settle();
  EXPECT_EQ(client->sent, std::vector<std::string>{"POST /refresh"});
  EXPECT_EQ(base::waitFor(credentials->get("session:session:access")), std::optional<std::string>("a2"));
  EXPECT_EQ(valueOf("st"), TovikValue("signedIn"));
}

TEST_F(SessionElementTest, RefreshFailuresPublishTheirCodes) {
  struct Case {
    std::int64_t status;
    const char* error;
    bool tokensStay;
  };
  for (const Case& c : std::vector<Case>{{403, "accountBlocked", true}, {500, "refreshUnavailable", true},
                                         {401, "refreshRejected", false}}) {
    storeTokens(wallNowMs() + 10'000);
    client->answers["/refresh"] = {c.status, "{}"};
    show(document(), {200, 100});
    settle();
    EXPECT_EQ(valueOf("err"), TovikValue(c.error)) << c.status;
    EXPECT_EQ(valueOf("st"), TovikValue("signedOut")) << c.status;
    EXPECT_EQ(base::waitFor(credentials->get("session:session:refresh")).has_value(), c.tokensStay) << c.status;
  }
}

TEST_F(SessionElementTest, SignInStoresTheTokensAndLoadsTheUser) {
  client->answers["/login"] = {200, R"({"access_token":"a","refresh_token":"r","expires_in":3600})"};
  client->answers["/me"] = {200, R"({"name":"Ada"})"};
  show(document(), {200, 100});
  settle();
  auto credentialsMap = std::make_shared<language::TovikMap>();
  credentialsMap->set("user", "ada");
  callback("login").call(credentialsMap);
  settle();
  EXPECT_EQ(valueOf("st"), TovikValue("signedIn"));
  EXPECT_EQ(valueOf("user").asMap()->get("name"), TovikValue("Ada"));
  EXPECT_EQ(client->bearers.back(), "Bearer a");
  const TovikValue expires = storage->values["session:session:expires"];
  ASSERT_TRUE(expires.isInt());
  EXPECT_NEAR(static_cast<double>(expires.asInt() - wallNowMs()), 3'600'000.0, 5'000.0);
  EXPECT_FALSE(storage->values.count("session:session:access")) << "tokens stay out of the plain storage";
  EXPECT_EQ(texts(), std::vector<std::string>{"in"});

  client->answers["/login"] = {401, "{}"};
  callback("login").call(credentialsMap);
  settle();
  EXPECT_EQ(valueOf("err"), TovikValue("badCredentials"));
}

TEST_F(SessionElementTest, TheUserIsKeptAsJsonTextAndARestoredSessionWithoutOneFetchesIt) {
  client->answers["/login"] = {200, R"({"access_token":"a","refresh_token":"r","expires_in":3600})"};
  client->answers["/me"] = {200, R"({"name":"Ada"})"};
  show(document(), {200, 100});
  settle();
  callback("login").call(std::make_shared<language::TovikMap>());
  settle();
  const TovikValue kept = storage->values["session:session:user"];
  ASSERT_TRUE(kept.isText()) << "the app's storage keeps texts, not maps";
  EXPECT_EQ(kept.asText(), R"({"name":"Ada"})");

  struct Case {
    const char* name;
    TovikValue storedUser;
    std::vector<std::string> requests;
  };
  for (const Case& c : std::vector<Case>{{"kept as text", TovikValue(R"({"name":"Ada"})"), {}},
                                         {"missing", TovikValue(), {"GET /me"}},
                                         {"unreadable", TovikValue("{not json"), {"GET /me"}}}) {
    host.reset();
    loop.runUntilIdle();
    client->sent.clear();
    storage->values.clear();
    storeTokens(wallNowMs() + 10 * 60'000);
    if (!c.storedUser.isNone()) storage->values["session:session:user"] = c.storedUser;
    show(document(), {200, 100});
    settle();
    EXPECT_EQ(client->sent, c.requests) << c.name;
    EXPECT_EQ(valueOf("st"), TovikValue("signedIn")) << c.name;
    ASSERT_TRUE(valueOf("user").isMap()) << c.name;
    EXPECT_EQ(valueOf("user").asMap()->get("name"), TovikValue("Ada")) << c.name;
  }
}

TEST_F(SessionElementTest, AnAcceptedPairSignsInWithoutARequest) {
  show(document(), {200, 100});
  settle();
  auto args = std::make_shared<language::TovikMap>();
  args->set("body", "not a pair");
  callback("accept").call(args);
  settle();
  EXPECT_EQ(valueOf("st"), TovikValue("signedOut"));
  auto pair = std::make_shared<language::TovikMap>();
  pair->set("access_token", "a");
  pair->set("refresh_token", "r");
  args->set("body", TovikValue(pair));
  callback("accept").call(args);
  settle();
  EXPECT_EQ(valueOf("st"), TovikValue("signedIn"));
  EXPECT_TRUE(client->sent.empty());
}

TEST_F(SessionElementTest, OnTheDesignSurfaceTheSessionIsInert) {
  root = language::TovikElementParser::fromString(document());
  host.reset();
  host = std::make_unique<quillon::HeadlessHost>(quillon::Size{200, 100});
  host->render(quillon::makeView<TovikDesignSurface>(quillon::makeView<TovikBuilder>(root)));
  settle();
  EXPECT_EQ(valueOf("st"), TovikValue("signedIn"));
  EXPECT_EQ(valueOf("in"), TovikValue(true));
  EXPECT_TRUE(routes.empty());
  EXPECT_TRUE(client->sent.empty());
  EXPECT_EQ(texts(), std::vector<std::string>{"in"});
}

TEST(SessionBaseUrl, PlainHttpAwayFromThisMachineIsInsecure) {
  EXPECT_TRUE(TovikSessionBuilder::isInsecureBaseUrl("http://api.example/v1"));
  EXPECT_TRUE(TovikSessionBuilder::isInsecureBaseUrl("http://127.0.0.1.evil.example"));
  EXPECT_FALSE(TovikSessionBuilder::isInsecureBaseUrl("https://api.example"));
  EXPECT_FALSE(TovikSessionBuilder::isInsecureBaseUrl("http://localhost:8080/api"));
  EXPECT_FALSE(TovikSessionBuilder::isInsecureBaseUrl("http://127.0.0.1:3000"));
  EXPECT_FALSE(TovikSessionBuilder::isInsecureBaseUrl("http://[::1]:3000"));
}

}  // namespace session_element_test
}  // namespace tovik::render
