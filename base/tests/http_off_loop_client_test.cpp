#include <gtest/gtest.h>

#include <thread>

#include "base/http/http_error.h"
#include "base/http/off_loop_http_client.h"
#include "base/tests/scripted_http_server.h"

namespace base {
namespace off_loop_client_test {

using testing_http::ScriptedHttpServer;

// What the curl client gives on the loop, the off-loop one gives there too: answers, heads, a body
// in its pieces to its end, a cancel, and a failure of the transport.
TEST(OffLoopHttpClient, AnswersHeadsAndBodiesComeBackToTheLoopAsCurlGivesThem) {
  EventLoop loop;
  OffLoopHttpClient client;
  ScriptedHttpServer server(Json::parse(R"({"routes": {
    "/whole": [{"status": 201, "body": "done"}],
    "/pieces": [{"headers": [["X-Request-Id", "r-1"]],
                 "chunks": [{"body": "ab"}, {"body": "cd", "afterMs": 30}, {"body": "ef", "afterMs": 30}]}],
    "/held": [{"chunks": [{"body": "first"}], "holdOpen": true}]}})"));
  const HttpResponse whole = waitFor(client.send({"POST", server.url("/whole"), {}, "{}"}));
  EXPECT_EQ(whole.statusCode, 201);
  EXPECT_EQ(whole.body, "done");

  HttpStreamedResponse pieces = waitFor(client.sendStreamed({"GET", server.url("/pieces"), {}, {}}));
  EXPECT_EQ(pieces.header("x-request-id"), "r-1");
  std::string joined;
  while (std::optional<std::string> chunk = waitFor(pieces.body->next())) joined += *chunk;
  EXPECT_EQ(joined, "abcdef");
  EXPECT_EQ(waitFor(pieces.body->next()), std::nullopt);

  HttpStreamedResponse held = waitFor(client.sendStreamed({"GET", server.url("/held"), {}, {}}));
  EXPECT_EQ(waitFor(held.body->next()), "first");
  Future<std::optional<std::string>> waiting = held.body->next();
  held.body->cancel();
  EXPECT_EQ(waitFor(waiting), std::nullopt);

  EXPECT_THROW(waitFor(client.send({"GET", "http://127.0.0.1:1/", {}, {}})), HttpError);
  EXPECT_THROW(waitFor(client.sendStreamed({"GET", "ftp://127.0.0.1/", {}, {}})), HttpError);
}

// A request given up on before its head fails its wait at once, though the server never answers.
TEST(OffLoopHttpClient, ARequestGivenUpOnBeforeItsHeadFailsAtOnce) {
  EventLoop loop;
  OffLoopHttpClient client;
  ScriptedHttpServer server(Json::parse(R"([{"hang": true}])"));
  auto giveUp = std::make_shared<HttpGiveUp>();
  Future<HttpStreamedResponse> head = client.sendStreamed({"POST", server.url("/"), {}, "{}"}, giveUp);
  for (int round = 0; round < 200; ++round) {
    loop.runUntilIdle();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_FALSE(head.isReady());
  giveUp->giveUp();
  loop.runUntilIdle();
  ASSERT_TRUE(head.isReady());
  EXPECT_THROW(head.get(), HttpError);
}

}  // namespace off_loop_client_test
}  // namespace base
