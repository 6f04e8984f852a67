/*
 * Drives the account state holder through a real HTTP client against a scripted https server, then
 * checks the published states, the token store and the requests that arrived. A test fills the
 * store, calls start() with its routes, and waits on the cubit's futures. start() rebuilds the
 * server, client, cubit and subscription but keeps the store, so a second call behaves like a
 * later run over the same accounts. Scripted answers are used in order, so the order of calls in a
 * test has to follow its route table.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/http/curl_http_client.h"
#include "base/http/http_error.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/tests/scripted_http_server.h"
#include "platform/client/api/tovik_platform_client.h"
#include "platform/client/controllers/platform_auth_cubit.h"
#include "platform/tests/platform_fakes.h"

namespace tovik::platform {
namespace {

using base::Json;

using base::testing_http::ScriptedHttpServer;
using base::testing_http::Transport;

// "new-access" and "new-refresh" come back in later checks: the bearer that "/auth/me" is matched
// on, and the refresh token a logout sends.
const Json kTokens =
    Json::parse(R"({"access_token":"new-access","refresh_token":"new-refresh","expires_in":3600})");

// The id is derived from the email, so meAnswer("Me@X") is expected as the id "u-Me@X". The body
// is JSON text inside the scripted answer, not a nested object.
Json meAnswer(const std::string& email) {
  return {
      {"body", base::writeCompactJson(Json{{"id", "u-" + email}, {"email", email}, {"status", "active"}})}};
}

// The holder over a real client and an https node server standing in for the platform.
class PlatformAuthTest : public ::testing::Test {
 protected:
  // Members are destroyed in reverse order: the subscription goes before the cubit, the cubit
  // before the client and server, and the loop last.
  base::EventLoop loop;
  // Survives start(). A test that replaces memory.store must do so before start(), which hands the
  // store to both the client and the cubit.
  testing::MemoryTokenStore memory;
  std::unique_ptr<ScriptedHttpServer> api;
  std::shared_ptr<TovikPlatformClient> client;
  std::unique_ptr<PlatformAuthCubit> cubit;
  std::vector<AccountState> published;
  base::StreamSubscription subscription;
  // The cubit's clock reads this member at each call, so adding to it moves the cubit's time
  // without any waiting.
  WallTime now = WallClock::now();

  // A baseUrl sends the client somewhere other than the server, as the tests with no answer do.
  // The server is started even then, because the curl client takes its CA file.
  void start(const Json& routes, std::string baseUrl = "") {
    published.clear();
    api = std::make_unique<ScriptedHttpServer>(Json{{"routes", routes}}, Transport::https);
    auto curl =
        std::make_shared<base::CurlHttpClient>(base::CurlHttpClient::Options{.caFile = api->caFile()});
    // The callback looks up the cubit when it runs, not when it is made, since the cubit is built
    // from this client further down. Nothing may report a lost sign-in before that.
    client = std::make_shared<TovikPlatformClient>(
        PlatformConfig{baseUrl.empty() ? api->url("") : baseUrl}, [this] { cubit->markNeedsReauth(); },
        memory.store, curl, AuthedHttp::Limits{.callTimeout = std::chrono::seconds(5)});
    cubit = std::make_unique<PlatformAuthCubit>(client, memory.store, PlatformAuthCubit::SignInGate{},
                                                [this] { return now; });
    subscription = cubit->states().listen([this](const AccountState& state) { published.push_back(state); });
  }
  // write() takes no email and stores for the current account, so setCurrent() has to come first.
  // store("one@x", "one") leaves the refresh token "refresh-one".
  void store(const std::string& email, const std::string& access) {
    base::waitFor(memory.store->setCurrent(email));
    base::waitFor(memory.store->write({access, "refresh-" + access, "Bearer", std::nullopt}));
  }
  std::vector<AccountStatus> statuses() const {
    std::vector<AccountStatus> list;
    for (const auto& state : published) list.push_back(state.status);
    return list;
  }
};

// Three restores: with an empty store, with a stored account the platform confirms, and with the
// same account while the platform can't be reached.
TEST_F(PlatformAuthTest, RestoreSignsOutSignsInOrGoesOffline) {
  start({{"/auth/me", {meAnswer("Me@X")}}});
  base::waitFor(cubit->restoreSession());
  EXPECT_EQ(published, (std::vector<AccountState>{AccountState::signingIn(), AccountState::signedOut()}));
  EXPECT_TRUE(cubit->accounts().empty());

  store("me@x", "a1");
  published.clear();
  base::waitFor(cubit->restoreSession());
  // The state takes its email from the platform's answer, "Me@X", while the account list keeps the
  // stored spelling "me@x".
  EXPECT_EQ(published.back(), AccountState::signedIn("Me@X", "u-Me@X", "active"));
  EXPECT_EQ(cubit->accounts(), (std::vector<std::string>{"me@x"}));
  EXPECT_FALSE(cubit->restoring());

  // The same account where nothing answers: signed in from the stored tokens, offline.
  start({}, "https://127.0.0.1:1");
  base::waitFor(cubit->restoreSession());
  // start() emptied the list, so this is the new cubit's whole sequence. Its id and status are
  // empty because they come from "/auth/me", which never answered here.
  EXPECT_EQ(published,
            (std::vector<AccountState>{AccountState::signingIn(), AccountState::signedIn("me@x"),
                                       AccountState::offlineFor("me@x", std::nullopt, std::nullopt)}));
}

TEST_F(PlatformAuthTest, RefusedLoginsKeepThePreviousAccountAndLeaveNoTrace) {
  start({{"/auth/login", {{{"status", 401}}, {{"status", 403}}, {{"status", 429}}, {{"status", 500}}}},
         {"/auth/me", {meAnswer("old@x")}}});
  // In the order of the scripted statuses: 401, 403, 429, 500. Both rounds of the loop walk
  // through the same four.
  const std::vector<AccountError> errors = {AccountError::badCredentials, AccountError::emailNotVerified,
                                            AccountError::rateLimited, AccountError::signInFailed};
  // Signed out, then with a known account current.
  for (const bool signedInBefore : {false, true}) {
    if (signedInBefore) {
      store("old@x", "old");
      base::waitFor(cubit->restoreSession());
      // A new script supplies the four refusals again. The new cubit has restored nothing, so
      // "old@x" is expected without an id or status: it is known from the store alone.
      start({{"/auth/login", {{{"status", 401}}, {{"status", 403}}, {{"status", 429}}, {{"status", 500}}}}});
    }
    for (const AccountError error : errors) {
      EXPECT_FALSE(base::waitFor(cubit->login("new@x", "wrong")));
      const AccountState expected = signedInBefore ? AccountState::signedIn("old@x").withError(error)
                                                   : AccountState::signedOut().withError(error);
      EXPECT_EQ(cubit->state(), expected) << static_cast<int>(error);
      // A failed attempt must not leave "new@x" among the stored accounts, whether or not another
      // account was there before.
      EXPECT_EQ(base::waitFor(memory.store->accounts()),
                signedInBefore ? std::vector<std::string>{"old@x"} : std::vector<std::string>{});
    }
  }
  EXPECT_EQ(base::waitFor(memory.store->currentEmail()), std::optional<std::string>("old@x"));
  EXPECT_EQ(base::waitFor(memory.store->read())->accessToken, "old");

  // No answer at all: the same restoration, and the error goes on to the caller.
  start({}, "https://127.0.0.1:1");
  // Unlike a refusal, which resolves to false, a failed connection throws out of the future. The
  // state must be put back all the same.
  EXPECT_THROW(base::waitFor(cubit->login("new@x", "pw")), base::HttpError);
  EXPECT_EQ(cubit->state(), AccountState::signedIn("old@x").withError(AccountError::signInFailed));
  EXPECT_EQ(base::waitFor(memory.store->accounts()), std::vector<std::string>{"old@x"});
}

// The key's read fails once, as a keyring's does when its bus times out: the key stays, and a
// sign-in afterwards joins the stored accounts instead of replacing them.
TEST_F(PlatformAuthTest, AKeyReadThatFailsOnceKeepsTheKeyAndTheStoredAccounts) {
  store("old@x", "old");
  // at() throws when the entry is missing, so the test can't go on without a key that store() has
  // really created.
  const std::string key = memory.credentials->entries.at(TokenProtection::kKeyEntry);
  const std::string stored = memory.storage->text("platformAccounts");
  // A new store over the same credentials has to read the key again, and so meets the one failing
  // read. It is put in place before start() so that the client and cubit use it.
  memory.store = memory.storeOver(memory.credentials);
  memory.credentials->failingReads = 1;
  start({{"/auth/login", {{{"body", base::writeCompactJson(kTokens)}}}}, {"/auth/me", {meAnswer("new@x")}}});
  base::waitFor(cubit->restoreSession());
  EXPECT_EQ(memory.credentials->entries.at(TokenProtection::kKeyEntry), key);
  EXPECT_EQ(memory.storage->text("platformAccounts"), stored);

  EXPECT_TRUE(base::waitFor(cubit->login("new@x", "pw")));
  EXPECT_EQ(cubit->accounts(), (std::vector<std::string>{"old@x", "new@x"}));
  EXPECT_TRUE(cubit->remembersSignIn());
  EXPECT_EQ(memory.credentials->entries.at(TokenProtection::kKeyEntry), key);
  // A third store sees just what was persisted, which shows that both accounts were written under
  // the kept key and don't merely sit in the running store's memory.
  const auto nextRun = memory.storeOver(memory.credentials);
  EXPECT_EQ(base::waitFor(nextRun->accounts()), (std::vector<std::string>{"old@x", "new@x"}));
  EXPECT_EQ(base::waitFor(nextRun->read())->accessToken, "new-access");
}

// No usable key, with no credential store or with a keyring that stays locked: the sign-in holds
// for this run and "/auth/me" carries its bearer, while nothing is stored in the clear or as a key.
TEST_F(PlatformAuthTest, WithoutAUsableKeyTheSignInLastsThisRunInMemory) {
  Json me = meAnswer("me@x");
  // This answer is given for the new bearer. A request without it falls to the 401 behind it, so
  // the signed-in state below proves the header was sent.
  me["ifHeader"] = {"Authorization", "Bearer new-access"};
  for (const bool locked : {false, true}) {
    // Each round starts from an empty fake, or the first round's leftovers could hide or cause a
    // write in the second.
    memory = testing::MemoryTokenStore{};
    memory.credentials->locked = locked;
    memory.store = memory.storeOver(locked ? memory.credentials : nullptr);
    start({{"/auth/login", {{{"body", base::writeCompactJson(kTokens)}}}},
           {"/auth/me", {me, {{"status", 401}}}}});
    EXPECT_TRUE(base::waitFor(cubit->login("me@x", "pw"))) << locked;
    EXPECT_EQ(cubit->state(), AccountState::signedIn("me@x", "u-me@x", "active")) << locked;
    EXPECT_FALSE(cubit->remembersSignIn());
    EXPECT_EQ(cubit->accounts(), std::vector<std::string>{"me@x"});
    EXPECT_EQ(base::waitFor(memory.store->read())->accessToken, "new-access");
    EXPECT_TRUE(memory.storage->values.empty()) << locked;
    EXPECT_TRUE(memory.credentials->entries.empty()) << locked;
  }
}

TEST_F(PlatformAuthTest, TwoAccountsSwitchAndSignOutInTurn) {
  // "/auth/me" answers by token: the bearer from the login is "two@x", and another one is "one@x".
  // The state therefore shows whose tokens the client sent.
  start({{"/auth/login", {{{"body", base::writeCompactJson(kTokens)}}}},
         {"/auth/me",
          {{{"ifHeader", {"Authorization", "Bearer new-access"}}, {"body", meAnswer("two@x")["body"]}},
           meAnswer("one@x")}},
         {"/auth/logout", {{{"status", 204}}, {{"status", 500}}}}});
  store("one@x", "one");
  base::waitFor(cubit->restoreSession());
  EXPECT_TRUE(base::waitFor(cubit->login("two@x", "pw")));
  EXPECT_EQ(cubit->state(), AccountState::signedIn("two@x", "u-two@x", "active"));
  EXPECT_EQ(cubit->accounts(), (std::vector<std::string>{"one@x", "two@x"}));

  published.clear();
  base::waitFor(cubit->switchAccount("two@x"));
  // Switching to the account that is already current publishes nothing.
  EXPECT_TRUE(published.empty());
  base::waitFor(cubit->switchAccount("one@x"));
  // Signed in appears twice because stored tokens count as a sign-in before the platform has
  // answered.
  EXPECT_EQ(statuses(), (std::vector<AccountStatus>{AccountStatus::signingIn, AccountStatus::signedIn,
                                                    AccountStatus::signedIn}));
  EXPECT_EQ(cubit->state().email, "one@x");

  // Signing out of one restores the other; the platform's refusal of the last one changes nothing.
  base::waitFor(cubit->signOut());
  EXPECT_EQ(cubit->state(), AccountState::signedIn("two@x", "u-two@x", "active"));
  EXPECT_EQ(cubit->accounts(), (std::vector<std::string>{"two@x"}));
  base::waitFor(cubit->signOut());
  EXPECT_EQ(cubit->state(), AccountState::signedOut());
  EXPECT_TRUE(cubit->accounts().empty());
  std::vector<std::string> logouts;
  for (const auto& request : api->received()) {
    if (request.url == "/auth/logout") logouts.push_back(request.body);
  }
  // Each sign-out sends the refresh token of the account being left: first the one from store(),
  // then the one from the login.
  EXPECT_EQ(logouts, (std::vector<std::string>{R"({"refresh_token":"refresh-one"})",
                                               R"({"refresh_token":"new-refresh"})"}));

  // A report that arrives with nobody signed in must not turn the signed-out state into a request
  // to sign in again.
  cubit->markNeedsReauth();
  EXPECT_EQ(cubit->state(), AccountState::signedOut());
}

TEST_F(PlatformAuthTest, EmailRequestsSetTheCooldownAndPasswordErrorsFollowTheirTables) {
  start({{"/auth/forgot-password",
          {{{"status", 204}},
           {{"status", 429}, {"headers", testing::scriptedHeader("Retry-After", "120")}},
           {{"status", 429}},
           {{"status", 500}}}},
         {"/auth/reset-password", {{{"status", 410}}, {{"status", 400}}, {{"status", 204}}}},
         {"/auth/change-password", {{{"status", 400}}, {{"status", 403}}}}});
  // One row per forgot-password answer: the result, the error and the seconds left. Retry-After
  // sets 120; a 429 without it sets 60, even though the earlier cooldown had 119 left.
  const std::vector<std::tuple<bool, std::optional<AccountError>, int>> cooldowns = {
      {true, std::nullopt, 60},
      {false, AccountError::emailRateLimited, 120},
      {false, AccountError::emailRateLimited, 60},
      {false, AccountError::signInFailed, 60}};
  for (const auto& [succeeds, error, seconds] : cooldowns) {
    // The one-second step tells a restarted cooldown from one that runs on: after the final 500,
    // the 60 has become 59.
    now += std::chrono::seconds(1);
    const WallTime askedAt = now;
    EXPECT_EQ(base::waitFor(cubit->forgotPassword("me@x")), succeeds);
    EXPECT_EQ(cubit->state().error, error);
    // A plain refusal leaves the earlier cooldown running.
    const auto left = std::chrono::duration_cast<std::chrono::seconds>(cubit->emailCooldown()).count();
    EXPECT_EQ(left, error == AccountError::signInFailed ? seconds - 1 : seconds);
    (void)askedAt;
  }
  now += std::chrono::seconds(120);
  // Long past its end the cooldown reads zero, not a negative time.
  EXPECT_EQ(cubit->emailCooldown().count(), 0);

  EXPECT_FALSE(base::waitFor(cubit->resetPassword("pw", "  tok-1 \n")));
  // The meaning of a status depends on the request: 400 is a weak password on a reset but an
  // unchanged one on a change, and 403 is an unverified email at login but a suspended account
  // here.
  EXPECT_EQ(cubit->state().error, AccountError::resetTokenInvalid);
  EXPECT_FALSE(base::waitFor(cubit->resetPassword("pw", "tok")));
  EXPECT_EQ(cubit->state().error, AccountError::weakPassword);
  EXPECT_TRUE(base::waitFor(cubit->resetPassword("pw", "tok")));
  EXPECT_EQ(cubit->state(), AccountState::signedOut());
  // Index 4 is the first reset, after the four forgot-password requests. The spaces and line break
  // around the pasted token are gone.
  EXPECT_EQ(api->received().at(4).body, R"({"token":"tok-1","new_password":"pw"})");
  EXPECT_FALSE(base::waitFor(cubit->changePassword("a", "a")));
  EXPECT_EQ(cubit->state().error, AccountError::passwordSame);
  EXPECT_FALSE(base::waitFor(cubit->changePassword("a", "b")));
  EXPECT_EQ(cubit->state().error, AccountError::accountSuspended);
}

}  // namespace
}  // namespace tovik::platform
