/*
 * Tests the platform client from the inside out: first the pure parsing of addresses, tokens and
 * error answers, then the token store on in-memory storage, then authenticated calls against
 * scripted HTTPS servers. In the server tests serve() builds the server and the client, and
 * signIn() stores tokens, which the calls read from the shared memory store. Results are judged
 * from three sides: the returned value or exception, the requests the servers recorded, and the
 * log lines collected by the fixture. Tokens there often contain the word SECRET, so one search
 * through the log lines finds a leak.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/async/when_all.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/http/curl_http_client.h"
#include "base/http/http_error.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/tests/scripted_http_server.h"
#include "platform/client/api/authed_http.h"
#include "platform/client/api/platform_api_exception.h"
#include "platform/client/api/tovik_platform_client.h"
#include "platform/tests/platform_fakes.h"

namespace tovik::platform {
namespace {

using base::Json;

using base::testing_http::ScriptedHttpServer;
using base::testing_http::Transport;

// Without an expiry the tokens never count as expired, so in the tests that use this default only
// a 401 from the server can lead to a refresh.
PlatformTokens clientTokens(std::string access, std::string refresh,
                            std::optional<WallTime> expiresAt = std::nullopt) {
  return {std::move(access), std::move(refresh), "Bearer", expiresAt};
}

TEST(PlatformApiBasics, UrisTokensAndProblems) {
  base::EventLoop loop;
  testing::MemoryTokenStore memory;
  // Only apiUri() is called on this object, which sends nothing, so it can do without an HTTP
  // client.
  AuthedHttp http({"https://api.example/"}, memory.store, {}, nullptr);
  // The slash that ends the base and the one that starts the path merge into one.
  EXPECT_EQ(http.apiUri("/api/v1/organizations", std::nullopt), "https://api.example/api/v1/organizations");
  // An empty map adds no trailing "?".
  EXPECT_EQ(http.apiUri("/x", TextMap{}), "https://api.example/x");
  // The "&" in the value has to arrive as %26, or the server would read "2" as a second parameter.
  const std::string queried = http.apiUri("/x", TextMap{{"a", "1&2"}});
  EXPECT_EQ(queried.rfind("https://api.example/x?a=", 0), 0u) << queried;
  EXPECT_NE(queried.find("%26"), std::string::npos) << queried;
  EXPECT_EQ(PlatformConfig{"https://h//"}.normalizedApiBaseUrl(), "https://h/");

  const WallTime now = WallClock::now();
  // Tokens expire early on purpose of the check: with 20 seconds left they already count as
  // expired, with 40 they don't, so a call does not set out with a token about to lapse.
  EXPECT_TRUE(clientTokens("a", "r", now + std::chrono::seconds(20)).isExpired(now));
  EXPECT_FALSE(clientTokens("a", "r", now + std::chrono::seconds(40)).isExpired(now));
  EXPECT_FALSE(clientTokens("a", "r").isExpired(now));
  // The comparison is cut to whole microseconds, so a clock with finer ticks may lose the rest in
  // the stored text without failing the test.
  const PlatformTokens kept = clientTokens("a", "r", now + std::chrono::hours(1));
  const PlatformTokens reread = PlatformTokens::fromStorageJson(kept.toStorageJson());
  EXPECT_EQ(
      std::chrono::duration_cast<std::chrono::microseconds>(*reread.expiresAt - *kept.expiresAt).count(), 0);
  // An unreadable expiry is dropped and the token kept; by the rule above it then counts as not
  // expired.
  EXPECT_FALSE(
      PlatformTokens::fromStorageJson(Json{{"access_token", "a"}, {"expires_at", "soon"}}).expiresAt);
  // The lifetime is cut to whole seconds, 60.9 to 60, and counted from the given time. A missing
  // token type becomes "Bearer".
  const PlatformTokens answered =
      PlatformTokens::fromAuthJson(Json{{"access_token", "a"}, {"expires_in", 60.9}}, now);
  EXPECT_EQ(answered.tokenType, "Bearer");
  EXPECT_EQ(*answered.expiresAt - now, std::chrono::seconds(60));

  const auto problem =
      PlatformApiException::fromResponse(409, R"({"code":"slug_conflict","detail":"taken"})", {});
  EXPECT_EQ(problem.toString(), "PlatformApiException(HTTP 409 \u2014 slug_conflict \u2014 taken)");
  // "error" serves when there is no "code". In the list the null is skipped and the number 2
  // becomes text, giving "e1; 2", and the amount 12.7 is cut to 12.
  const auto listed = PlatformApiException::fromResponse(
      422, R"({"error":"bad","title":"T","errors":["e1",null,2],"violations":["v"],"amountKopecks":12.7})",
      {});
  EXPECT_EQ(listed.toString(),
            "PlatformApiException(HTTP 422 \u2014 bad \u2014 T \u2014 errors: e1; 2 \u2014 v)");
  EXPECT_EQ(listed.amountKopecks, 12);
  // Valid JSON that is not an object adds nothing, so only the status remains.
  EXPECT_EQ(PlatformApiException::fromResponse(500, "[1]", {}).toString(), "PlatformApiException(HTTP 500)");

  // Spaces are trimmed and 0 is kept as a real value. A negative number or the date form gives no
  // delay at all.
  const std::vector<std::pair<std::string, std::optional<int>>> retryAfter = {
      {" 30 ", 30}, {"0", 0}, {"-5", std::nullopt}, {"Wed, 21 Oct 2015 07:28:00 GMT", std::nullopt}};
  for (const auto& [header, seconds] : retryAfter) {
    const auto parsed = PlatformApiException::fromResponse(429, "", {{"Retry-After", header}}).retryAfter;
    EXPECT_EQ(parsed ? std::optional<int>(static_cast<int>(parsed->count())) : std::nullopt, seconds)
        << header;
  }
}

TEST(PlatformTokenStore, DocumentOperationsAndProtectionAtRest) {
  base::EventLoop loop;
  testing::MemoryTokenStore memory;
  MultiAccountTokenStore& store = *memory.store;
  // No account is current yet, so these tokens have no owner: the account list read further down
  // holds just a@x and b@x.
  base::waitFor(store.write(clientTokens("lost", "r")));
  EXPECT_TRUE(memory.storage->text("platformAccounts").find("lost") == std::string::npos);
  // write() stores under the current account, so setCurrent() has to come first for each pair.
  base::waitFor(store.setCurrent(std::string("a@x")));
  base::waitFor(store.write(clientTokens("access-a", "refresh-a")));
  base::waitFor(store.setCurrent(std::string("b@x")));
  base::waitFor(store.write(clientTokens("access-b", "refresh-b")));
  EXPECT_EQ(base::waitFor(store.accounts()), (std::vector<std::string>{"a@x", "b@x"}));
  EXPECT_EQ(base::waitFor(store.read())->accessToken, "access-b");
  // The stored text has to start with the protection prefix and show no part of either access
  // token.
  const std::string atRest = memory.storage->text("platformAccounts");
  EXPECT_EQ(atRest.rfind(TokenProtection::kPrefix, 0), 0u);
  EXPECT_EQ(atRest.find("access-"), std::string::npos);

  // Removing the current account leaves none current; the store does not switch to a@x by itself.
  base::waitFor(store.removeAccount("b@x"));
  EXPECT_EQ(base::waitFor(store.currentEmail()), std::nullopt);
  EXPECT_EQ(base::waitFor(store.accounts()), (std::vector<std::string>{"a@x"}));

  // Plain JSON from before is read and rewritten protected.
  memory.storage->values["platformAccounts"] = std::string(
      R"({"current":"p@x","accounts":{"p@x":{"access_token":"plain-a","refresh_token":"plain-r"}}})");
  // This read is also what rewrites the document. The next line checks the stored text, and the
  // second read proves that the rewritten form can be opened again.
  EXPECT_EQ(base::waitFor(store.read())->refreshToken, "plain-r");
  EXPECT_EQ(memory.storage->text("platformAccounts").find("plain-"), std::string::npos);
  EXPECT_EQ(base::waitFor(store.read())->accessToken, "plain-a");

  // Three kinds of damage: no JSON at all, JSON with a number where the email belongs, and a
  // protected-looking value that does not open. Each reads as no accounts and no tokens, and none
  // may throw.
  for (const std::string damaged : {"not json", R"({"current":5})", "tovik-protected:1:AAAA"}) {
    memory.storage->values["platformAccounts"] = damaged;
    EXPECT_TRUE(base::waitFor(store.accounts()).empty()) << damaged;
    EXPECT_FALSE(base::waitFor(store.read())) << damaged;
  }
  // Without the key the tokens are never stored in the clear.
  auto bareStorage = std::make_shared<testing::MemoryStorage>();
  // The key provider returns null. Even setCurrent(), which has only an email to save, then writes
  // nothing.
  MultiAccountTokenStore keyless(std::make_shared<LateBoundStorage>([bareStorage] { return bareStorage; }),
                                 std::make_shared<TokenProtection>([] { return nullptr; }));
  base::waitFor(keyless.setCurrent(std::string("a@x")));
  EXPECT_TRUE(bareStorage->values.empty());
}

// The client against https node servers: the API and a second origin for redirects and uploads.
class AuthedHttpTest : public ::testing::Test {
 protected:
  base::EventLoop loop;
  testing::MemoryTokenStore memory;
  std::unique_ptr<ScriptedHttpServer> api;
  std::shared_ptr<base::CurlHttpClient> curl;
  std::unique_ptr<AuthedHttp> http;
  std::vector<std::string> lines;
  int refreshFailures = 0;

  // Has to run before anything that uses api or http, countOf() included. The token store is not
  // recreated, so signIn() may come before or after it.
  void serve(const Json& routes, AuthedHttp::Limits limits = {}) {
    api = std::make_unique<ScriptedHttpServer>(Json{{"routes", routes}}, Transport::https);
    curl = std::make_shared<base::CurlHttpClient>(base::CurlHttpClient::Options{.caFile = api->caFile()});
    http = std::make_unique<AuthedHttp>(
        PlatformConfig{api->url("/")}, memory.store, [this] { ++refreshFailures; }, curl, limits);
    // Collects the log lines of this AuthedHttp object; a test that replaces http has to set the
    // observer again.
    http->lineObserver = [this](const std::string& line) { lines.push_back(line); };
  }
  // The account is made current first, because write() stores the tokens under it.
  void signIn(PlatformTokens stored) {
    base::waitFor(memory.store->setCurrent(std::string("me@x")));
    base::waitFor(memory.store->write(std::move(stored)));
  }
  static ApiCall get(std::string path) { return ApiCall{.path = std::move(path)}; }
  // Compares the whole request target, so a path with a query string counts separately.
  int countOf(const std::string& path) const {
    int count = 0;
    for (const auto& request : api->received()) count += request.url == path;
    return count;
  }
  void expectNoSecretLogged(const std::vector<std::string>& secrets) const {
    for (const auto& line : lines) {
      for (const auto& secret : secrets) EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
  }
};

TEST_F(AuthedHttpTest, ConcurrentCallsWithAnExpiredTokenShareOneRefresh) {
  // The 300 ms delay keeps the refresh under way while the other calls come in. The items route
  // accepts just the new token and answers 401 to any other, so a call sent with the stale one
  // would show up as an extra request.
  serve({{"/auth/refresh",
          {{{"delayMs", 300},
            {"body", R"({"access_token":"fresh-SECRET","refresh_token":"next-SECRET","expires_in":3600})"}}}},
         {"/api/v1/items",
          {{{"ifHeader", {"Authorization", "Bearer fresh-SECRET"}}, {"body", R"({"ok":true})"}},
           {{"status", 401}, {"body", R"({"code":"token_expired"})"}}}}});
  // Expired 5 seconds ago, so the refresh happens before the calls are sent, not after a 401.
  signIn(clientTokens("stale-SECRET", "refresh-SECRET", WallClock::now() - std::chrono::seconds(5)));
  std::vector<base::Future<Json>> calls;
  for (int i = 0; i < 100; ++i) calls.push_back(http->sendJson(get("/api/v1/items")));
  const std::vector<Json> answers = base::waitFor(base::whenAll(std::move(calls)));
  for (const Json& answer : answers) EXPECT_EQ(answer["ok"], true);
  // One refresh for 100 calls, and exactly 100 item requests, so no call went out twice.
  EXPECT_EQ(countOf("/auth/refresh"), 1);
  EXPECT_EQ(countOf("/api/v1/items"), 100);
  const auto received = api->received();
  for (const auto& request : received) {
    if (request.url == "/auth/refresh") {
      // The refresh token travels in the body, and the expired access token is not sent along as a
      // bearer.
      EXPECT_EQ(Json::parse(request.body), (Json{{"refresh_token", "refresh-SECRET"}}));
      EXPECT_EQ(testing::headerOf(request, "authorization"), "");
    }
  }
  // The answer brought a new refresh token, which has to replace the old one in the store for the
  // next refresh to use it.
  EXPECT_EQ(base::waitFor(memory.store->read())->refreshToken, "next-SECRET");
  EXPECT_EQ(refreshFailures, 0);
  expectNoSecretLogged({"SECRET"});
  // Also shows that lines were collected at all; with an empty list the search for secrets would
  // pass without proving anything.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "GET " + api->url("/api/v1/items") + " \u2192 200"),
            lines.end());
}

TEST_F(AuthedHttpTest, RefusedCallsRefreshOnceAndARejectedRefreshAsksForSignIn) {
  serve({{"/auth/refresh", {{{"status", 401}, {"body", R"({"code":"refresh_revoked"})"}}}},
         {"/api/v1/items", {{{"status", 401}}}},
         {"/auth/me", {{{"status", 401}}}}});
  // No tokens: no Authorization, and the 401 comes back without a refresh.
  EXPECT_EQ(base::waitFor(http->sendRaw(get("/api/v1/items"))).statusCode, 401);
  EXPECT_EQ(testing::headerOf(api->received().at(0), "authorization"), "");
  EXPECT_EQ(countOf("/auth/refresh"), 0);

  signIn(clientTokens("valid", "refresh"));
  // sendJson() turns the 401 into an exception, while sendRaw() above returned it as a plain
  // response.
  try {
    base::waitFor(http->sendJson(get("/api/v1/items")));
    FAIL() << "a 401 must throw";
  } catch (const PlatformApiException& problem) {
    EXPECT_EQ(problem.status, 401);
  }
  // The 401 led to one refresh, which was itself refused. That is reported once through the
  // callback, and the stored tokens stay as they were.
  EXPECT_EQ(countOf("/auth/refresh"), 1);
  EXPECT_EQ(refreshFailures, 1);
  EXPECT_EQ(base::waitFor(memory.store->read())->accessToken, "valid");
  // "/auth/" calls carry the token but are never refreshed or retried.
  EXPECT_EQ(base::waitFor(http->sendRaw(get("/auth/me"))).statusCode, 401);
  EXPECT_EQ(testing::headerOf(api->received().back(), "authorization"), "Bearer valid");
  EXPECT_EQ(countOf("/auth/refresh"), 1);
  EXPECT_EQ(countOf("/auth/me"), 1);
  EXPECT_THROW(base::waitFor(http->sendRaw(ApiCall{.method = "HEAD", .path = "/x"})), std::invalid_argument);
  // A stale token that was already replaced is not refreshed again.
  EXPECT_EQ(base::waitFor(http->freshAccessToken(std::string("older"))), std::optional<std::string>("valid"));
  EXPECT_EQ(countOf("/auth/refresh"), 1);
}

TEST_F(AuthedHttpTest, BytesFollowOneRedirectWithoutTheBearerAndUploadsHideTheirQuery) {
  ScriptedHttpServer storage(Json{{"routes",
                                   {{"/blob", {{{"body", "blob bytes"}}}},
                                    {"/put", {{{"status", 200}}}},
                                    {"/denied", {{{"status", 403}, {"body", R"({"code":"expired"})"}}}}}}},
                             Transport::https);
  // Four redirects that differ in status and Location: a 307 to the second server, a 302 without a
  // Location, a 301 with one, and a 307 to a plain http address.
  serve({{"/api/v1/moved",
          {{{"status", 307},
            {"headers", testing::scriptedHeader("Location", storage.url("/blob?sig=SECRET"))}}}},
         {"/api/v1/lost", {{{"status", 302}}}},
         {"/api/v1/gone",
          {{{"status", 301}, {"headers", testing::scriptedHeader("Location", storage.url("/blob"))}}}},
         {"/api/v1/plain",
          {{{"status", 307}, {"headers", testing::scriptedHeader("Location", "http://example.com/blob")}}}}});
  // The two servers have authorities of their own; the client trusts both.
  std::string both = base::readFile(api->caFile()) + base::readFile(storage.caFile());
  base::TempDir folder("tovik-platform-ca");
  base::writeFileAtomically(folder.file("both.pem"), both);
  // Replaces the client from serve(), which knows only the API server's authority. http was built
  // with that client, so it is rebuilt as well, and its line observer set anew.
  curl = std::make_shared<base::CurlHttpClient>(
      base::CurlHttpClient::Options{.caFile = folder.file("both.pem")});
  http = std::make_unique<AuthedHttp>(
      PlatformConfig{api->url("")}, memory.store, [] {}, curl);
  http->lineObserver = [this](const std::string& line) { lines.push_back(line); };
  signIn(clientTokens("bearer-SECRET", "r"));

  EXPECT_EQ(base::waitFor(http->getBytes("/api/v1/moved")), "blob bytes");
  // The bearer reaches the API server but is left out of the request to the redirect target, which
  // lies on another origin.
  EXPECT_EQ(testing::headerOf(api->received().at(0), "authorization"), "Bearer bearer-SECRET");
  EXPECT_EQ(testing::headerOf(storage.received().at(0), "authorization"), "");
  // Neither is followed. The 302 has nowhere to go and says so in its detail, while the 301 fails
  // with its own status although it names a valid address.
  const std::vector<std::pair<std::string, int>> failures = {{"/api/v1/lost", 302}, {"/api/v1/gone", 301}};
  for (const auto& [path, status] : failures) {
    try {
      base::waitFor(http->getBytes(path));
      ADD_FAILURE() << path;
    } catch (const PlatformApiException& problem) {
      EXPECT_EQ(problem.status, status);
      if (status == 302) {
        EXPECT_EQ(problem.detail, "redirect without a location");
      }
    }
  }
  EXPECT_THROW(base::waitFor(http->getBytes("/api/v1/plain")), base::HttpError);

  // The signature in the query has to reach the storage server but not the log, where the line
  // ends at the path and gives the size, 5 bytes for "12345".
  base::waitFor(http->putToStorage(storage.url("/put?X-Signature=SECRET"), "12345"));
  const auto put = storage.received().back();
  EXPECT_EQ(put.body, "12345");
  EXPECT_EQ(testing::headerOf(put, "content-type"), "application/octet-stream");
  EXPECT_EQ(testing::headerOf(put, "authorization"), "");
  // A refusal by the storage server is a platform exception with a status; an upload address in
  // plain http ends as a transport error instead.
  EXPECT_THROW(base::waitFor(http->putToStorage(storage.url("/denied"), "x")), PlatformApiException);
  EXPECT_THROW(base::waitFor(http->putToStorage("http://example.com/put", "x")), base::HttpError);
  // The redirected download, the upload and the denied upload. A fourth request would mean that
  // the 301 had been followed.
  EXPECT_EQ(storage.received().size(), 3u);
  expectNoSecretLogged({"SECRET"});
  EXPECT_NE(std::find(lines.begin(), lines.end(), "PUT " + storage.url("/put") + " (5 bytes \u2192 storage)"),
            lines.end());
}

TEST_F(AuthedHttpTest, AHangingCallFailsAtItsTimeOutAsATransportError) {
  // The route never answers, so the 700 ms limit is what ends the call and keeps the test short.
  serve({{"/api/v1/slow", {{{"hang", true}}}}}, {.callTimeout = std::chrono::milliseconds(700)});
  try {
    base::waitFor(http->sendJson(get("/api/v1/slow")));
    FAIL() << "a hanging call must fail";
  } catch (const PlatformApiException&) {
    FAIL() << "a time-out is no platform answer";
  } catch (const base::HttpError&) {
  }
  // The bearer never goes to a base URL in the clear.
  AuthedHttp plain(PlatformConfig{"http://platform.example"}, memory.store, {}, curl);
  EXPECT_THROW(base::waitFor(plain.sendRaw(get("/api/v1/x"))), base::HttpError);
}

}  // namespace
}  // namespace tovik::platform
