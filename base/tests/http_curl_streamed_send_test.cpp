/*
 * Checks answers whose head is delivered first and whose body is then pulled piece by piece with
 * next(). A piece is a string, the end of the body or a cancel is an empty optional, and a
 * transport failure is an HttpError. Servers that hold the connection open keep the body
 * unfinished, so pause, cancel, stall limits and the end of the client can be tried while next()
 * is waiting. The stall test runs on a FakeClock, the others in real time.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "base/http/curl_http_client.h"
#include "base/http/http_error.h"
#include "base/loop/fake_clock.h"
#include "base/loop/timer.h"
#include "base/tests/scripted_http_server.h"

namespace base {
namespace curl_streamed_send_test {

using testing_http::ScriptedHttpServer;

// Reads the chunk without turning the loop, so the future must be ready already.
std::string failureOf(const Future<std::optional<std::string>>& chunk) {
  try {
    (void)chunk.get();
  } catch (const HttpError& error) {
    return error.what();
  }
  return "no error";
}

// Runs the loop for a while on the real clock.
void runFor(std::chrono::milliseconds time) {
  // The timer's callback holds this promise by reference; waitFor returns only once it is set, so
  // both stay alive long enough.
  Promise<int> done;
  Timer timer(time, [&done] { done.setValue(0); });
  (void)waitFor(done.future());
}

TEST(CurlStreamedSend, TheHeadComesBeforeTheBodyEndsAndCancelStopsTheExchange) {
  EventLoop loop;
  CurlHttpClient client;
  ScriptedHttpServer server(Json::parse(R"([{"status": 200, "headers": [["Content-Type", "text/event-stream"],
    ["X-Request-Id", "r-1"]], "chunks": [{"body": "first"}], "holdOpen": true}])"));
  // The server never ends this body, so the wait can finish only if the head is delivered on its
  // own.
  HttpStreamedResponse response = waitFor(client.sendStreamed({"POST", server.url("/s"), {}, "{}"}));
  EXPECT_EQ(response.statusCode, 200);
  EXPECT_EQ(response.contentType, "text/event-stream");
  EXPECT_EQ(response.header("x-request-id"), "r-1");
  EXPECT_EQ(response.header("x-missing"), std::nullopt);
  EXPECT_EQ(waitFor(response.body->next()), "first");
  // Asked for before the cancel, so it is pending at that moment: cancelling must complete it as
  // the end of the body, not as an error, and later calls give the same.
  Future<std::optional<std::string>> waiting = response.body->next();
  response.body->cancel();
  EXPECT_EQ(waitFor(waiting), std::nullopt);
  EXPECT_EQ(waitFor(response.body->next()), std::nullopt);
  EXPECT_EQ(server.received().at(0).body, "{}");
}

TEST(CurlStreamedSend, ABodyArrivesInItsPiecesAndAnErrorAnswerIsReadWhole) {
  EventLoop loop;
  CurlHttpClient client;
  // The two bytes of é, c3 and a9, are sent 30 ms apart, so they can arrive in different pieces.
  ScriptedHttpServer server(Json::parse(R"({"routes": {
    "/ok": [{"chunks": [{"body": "ab"}, {"bodyHex": "c3", "afterMs": 30}, {"bodyHex": "a9", "afterMs": 30}]}],
    "/busy": [{"status": 503, "headers": [["Retry-After", "2"]], "body": "{\"code\":\"busy\"}"}]}})"));
  HttpStreamedResponse ok = waitFor(client.sendStreamed({"GET", server.url("/ok"), {}, {}}));
  std::vector<std::string> pieces;
  while (std::optional<std::string> chunk = waitFor(ok.body->next())) pieces.push_back(*chunk);
  std::string joined;
  for (const std::string& piece : pieces) joined += piece;
  EXPECT_EQ(joined, "ab\xc3\xa9");  // raw bytes: a character split between chunks stays split
  // The network may join neighbouring chunks, so the exact number of pieces is not fixed.
  EXPECT_GE(pieces.size(), 2u);

  HttpStreamedResponse busy = waitFor(client.sendStreamed({"GET", server.url("/busy"), {}, {}}));
  EXPECT_EQ(busy.statusCode, 503);
  EXPECT_EQ(busy.header("retry-after"), "2");
  EXPECT_EQ(waitFor(busy.readAll()), "{\"code\":\"busy\"}");
}

TEST(CurlStreamedSend, APausedBodyHoldsItsChunksUntilResumed) {
  EventLoop loop;
  CurlHttpClient client;
  ScriptedHttpServer server(
      Json::parse(R"([{"chunks": [{"body": "one"}, {"body": "two", "afterMs": 500}], "holdOpen": true}])"));
  HttpStreamedResponse response = waitFor(client.sendStreamed({"GET", server.url("/"), {}, {}}));
  EXPECT_EQ(waitFor(response.body->next()), "one");
  response.body->pause();
  Future<std::optional<std::string>> held = response.body->next();
  // The second chunk is sent after 500 ms, so by 700 ms it has had time to arrive and only the
  // pause holds it back.
  runFor(std::chrono::milliseconds(700));
  EXPECT_FALSE(held.isReady());
  response.body->resume();
  EXPECT_EQ(waitFor(held), "two");
  response.body->cancel();
}

TEST(CurlStreamedSend, SilenceFailsAtTheStallLimitOnTheLoopsClockAndPausedTimeIsNotSilence) {
  FakeClock clock;
  EventLoop loop(clock);
  CurlHttpClient client;
  ScriptedHttpServer server(Json::parse(R"({"routes": {
    "/quiet": [{"chunks": [{"body": "x"}], "holdOpen": true}], "/mute": [{"hang": true}]}})"));
  HttpRequest quiet{"GET", server.url("/quiet"), {}, {}};
  quiet.stallTimeout = std::chrono::seconds(120);
  HttpStreamedResponse response = waitFor(client.sendStreamed(quiet));
  EXPECT_EQ(waitFor(response.body->next()), "x");
  response.body->pause();
  // 300 s is well past the 120 s limit, but the body is paused, so none of it counts as silence.
  clock.advance(std::chrono::seconds(300));
  response.body->resume();
  Future<std::optional<std::string>> next = response.body->next();
  // The count starts afresh at the resume: 119 s is still within the limit, and one second more
  // reaches 120 and fails the waiting chunk.
  clock.advance(std::chrono::seconds(119));
  loop.runUntilIdle();
  EXPECT_FALSE(next.isReady());
  clock.advance(std::chrono::seconds(1));
  loop.runUntilIdle();
  ASSERT_TRUE(next.isReady());
  EXPECT_EQ(failureOf(next), "No data arrived for 120 s");

  // Before any header the same limit fails the head itself.
  HttpRequest mute{"GET", server.url("/mute"), {}, {}};
  mute.stallTimeout = std::chrono::seconds(120);
  // The server accepts this request but sends no header, so the failure has to arrive through the
  // future of the head, as there is no body yet to carry it.
  Future<HttpStreamedResponse> head = client.sendStreamed(mute);
  clock.advance(std::chrono::seconds(120));
  loop.runUntilIdle();
  ASSERT_TRUE(head.isReady());
  EXPECT_THROW((void)head.get(), HttpError);
}

TEST(CurlStreamedSend, RefusedRequestsAndAClosedClientFailAsTransportErrors) {
  EventLoop loop;
  auto client = std::make_unique<CurlHttpClient>();
  EXPECT_THROW((void)waitFor(client->sendStreamed({"GET", "ftp://127.0.0.1/", {}, {}})), HttpError);
  ScriptedHttpServer server(Json::parse(R"([{"chunks": [{"body": "x"}], "holdOpen": true}])"));
  HttpStreamedResponse response = waitFor(client->sendStreamed({"GET", server.url("/"), {}, {}}));
  EXPECT_EQ(waitFor(response.body->next()), "x");
  Future<std::optional<std::string>> next = response.body->next();
  // Destroying the client fails the waiting chunk with an error, whereas cancel() ends it quietly,
  // so a reader can tell a lost transport from its own stop.
  client.reset();
  EXPECT_THROW((void)waitFor(next), HttpError);
}

}  // namespace curl_streamed_send_test
}  // namespace base
