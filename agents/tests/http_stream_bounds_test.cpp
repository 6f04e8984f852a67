/*
 * Drives the model client, the local task transport and their event parsers with oversized,
 * silent, long and stopped streams. The client tests go through one fixture: a scripted server
 * plays the chunks, a coroutine drains the completion, and a hand-driven loop runs until that
 * coroutine ends, so the stream's exception can be returned and inspected. Limits on silence are
 * reached by moving a fake clock, while real time only caps how long a test may wait. The parser
 * tests need no server and feed the chunks directly.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "agents/http/deep_seek_client.h"
#include "agents/http/deep_seek_errors.h"
#include "agents/http/deep_seek_sse_parser.h"
#include "agents/local/http_narve_transport.h"
#include "agents/local/narve_event.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "base/tests/scripted_http_server.h"

namespace tovik::agents {
namespace http_stream_bounds_test {

using base::testing_http::ScriptedHttpServer;
using namespace std::chrono_literals;

// Takes the completion by value so that the coroutine frame owns it across every suspension. An
// exception thrown by next() is kept in the future and comes out of its get(), which is how
// failure() receives it.
base::Future<int> drain(std::unique_ptr<DeepSeekCompletion> completion) {
  int events = 0;
  while (co_await completion->next()) ++events;
  co_return events;
}

// The stream of a model server that answers 200 and then sends `chunks`, holding the answer open.
base::Json streaming(const base::Json& chunks) {
  // Because the answer stays open, an end seen by a test has to come from the client's side and
  // not from the server closing the connection.
  return base::Json::array({{{"status", 200},
                             {"headers", base::Json::array({base::Json::array({"Content-Type", "text/event-stream"})})},
                             {"chunks", chunks},
                             {"holdOpen", true}}});
}

class HttpStreamBoundsTest : public ::testing::Test {
 protected:
  // Runs the stream to its failure, moving the loop's clock on by `step` while it waits.
  DeepSeekStreamException failure(const base::Json& chunks, std::chrono::seconds step = 0s) {
    // Declared before the client and the future, so the server is destroyed after both and stays
    // up while they are torn down.
    ScriptedHttpServer server(streaming(chunks));
    DeepSeekConfig config;
    config.mode = DeepSeekBackendMode::direct;
    config.base_url = server.url("");
    config.app_token = "own-token";
    config.chat_path = "/chat/completions";
    DeepSeekClient client(config);
    base::Future<int> events = drain(
        client.stream(base::Json::array({{{"role", "user"}, {"content", "hi"}}}), false, base::Json::array()));
    // Two clocks are at work. The steady clock is real and caps the wait at 120 seconds; the fake
    // clock moves only by `step`. With the default step of zero it stands still, so an oversized
    // failure cannot be mixed up with one caused by elapsed time.
    const auto start = std::chrono::steady_clock::now();
    while (!events.isReady() && std::chrono::steady_clock::now() - start < 120s) {
      loop.runUntilIdle();
      clock.advance(step);
      // Real time has to pass here as well, since the bytes arrive over a real connection however
      // fast the fake clock moves.
      std::this_thread::sleep_for(1ms);
    }
    try {
      // This type is not caught below, so a hanging stream fails the test instead of being
      // returned as the expected failure. The check also keeps get() from being called on a
      // pending future.
      if (!events.isReady()) throw std::runtime_error("the stream never ended");
      (void)events.get();
    } catch (const DeepSeekStreamException& error) {
      return error;
    }
    // Reached when the stream ended normally and get() returned its count.
    throw std::runtime_error("the stream did not fail as it should");
  }

  // Must stay above the loop: members are built in declaration order and destroyed in reverse, so
  // the clock exists before the loop that uses it and outlives it.
  base::FakeClock clock;
  base::EventLoop loop{clock};
};

TEST_F(HttpStreamBoundsTest, ALineOrAnEventPastItsBoundEndsTheTurnWithAnErrorThePersonReads) {
  // One line that never ends, a megabyte at a time.
  base::Json endlessLine = base::Json::array({{{"body", "data: {\"choices\":[{\"delta\":{\"content\":\""}}});
  const std::string megabyte(1 << 20, 'x');
  // Six chunks of 1,048,576 bytes without a line feed, so the parser never sees the end of the
  // line and can only stop on its size.
  for (int i = 0; i < 6; ++i) endlessLine.push_back({{"body", megabyte}});
  const DeepSeekStreamException line = failure(endlessLine);
  EXPECT_EQ(line.reason, DeepSeekStreamException::Reason::oversized);
  EXPECT_EQ(line.userMessage(TurnLanguage::english),
            "The model's reply came in a piece too large to read and was stopped — please try again.");

  // An event of short data lines that never ends.
  std::string lines;
  // A line is 6 + 1000 + 1 = 1007 bytes, so the line bound is not what trips here. With 1024 lines
  // to a body and ten bodies, about 10 MB of data lines arrive without the blank line that would
  // end the event.
  for (int i = 0; i < 1024; ++i) lines += "data: " + std::string(1000, 'y') + "\n";
  base::Json endlessEvent = base::Json::array();
  for (int i = 0; i < 10; ++i) endlessEvent.push_back({{"body", lines}});
  EXPECT_EQ(failure(endlessEvent).reason, DeepSeekStreamException::Reason::oversized);
}

TEST_F(HttpStreamBoundsTest, KeepAliveCommentsAloneDoNotHoldATurnOpen) {
  base::Json comments = base::Json::array();
  // At 5 ms apart the comments keep bytes flowing for about ten real seconds. Meanwhile the fake
  // clock gains a second on every pass of the loop, so the silence limit is reached although the
  // connection is never idle for long: comments do not count as a reply.
  for (int i = 0; i < 2000; ++i) comments.push_back({{"body", ": keep-alive\n\n"}, {"afterMs", 5}});
  const DeepSeekStreamException silent = failure(comments, 1s);
  EXPECT_EQ(silent.reason, DeepSeekStreamException::Reason::silent);
  EXPECT_EQ(silent.userMessage(TurnLanguage::english), "The model sent no reply for too long — please try again.");
}

TEST(SseBoundsTest, LinesAndEventsUpToTheirBoundsPass) {
  DeepSeekSseParser parser;
  // The prefix "data: " adds 6 bytes, so the whole line is 4 bytes short of the bound.
  const std::string data(kMaxSseLineBytes - 10, 'z');
  std::vector<std::string> payloads;
  // Only the first piece carries the prefix; the later ones continue the same line. Payloads
  // returned early are collected too, so an event split by mistake would show up in the count
  // below.
  for (std::size_t at = 0; at < data.size(); at += 65536)
    for (std::string& payload : parser.addChunk(at == 0 ? "data: " + data.substr(at, 65536) : data.substr(at, 65536)))
      payloads.push_back(std::move(payload));
  // The first line feed ends the data line and the second makes the blank line that ends the
  // event.
  for (std::string& payload : parser.addChunk("\n\n")) payloads.push_back(std::move(payload));
  ASSERT_EQ(payloads.size(), 1u);
  EXPECT_EQ(payloads[0].size(), data.size());
}

// The local model server's stream: a line of 3 MiB (under its bound) in chunks of 16 KB is read whole.
TEST(NarveStreamTest, ALongLineInManyChunksIsReadWhole) {
  NarveSseParser parser;
  const std::string chunk(16 * 1024, 'q');
  std::vector<NarveEvent> events;
  (void)parser.addChunk("event: round\ndata: ");
  // 192 chunks of 16,384 bytes make 3,145,728 bytes. None may yield an event, because the line is
  // still unfinished.
  for (int i = 0; i < 3 * 64; ++i) EXPECT_TRUE(parser.addChunk(chunk).empty());
  events = parser.addChunk("\n\n");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, "round");
  EXPECT_EQ(events[0].data.size(), chunk.size() * 3 * 64);
}

// Stopped after its first event, a task stream gives none of the events that came with it in
// the same chunk.
TEST(NarveStreamTest, AStoppedStreamGivesNoEventThatCameBeforeTheStop) {
  base::EventLoop loop;
  std::string events;
  // Three complete events in one body, so the later two can already be waiting when the first is
  // taken.
  for (int round = 1; round <= 3; ++round) events += "event: round\ndata: {\"round\":" + std::to_string(round) + "}\n\n";
  ScriptedHttpServer server(streaming(base::Json::array({{{"body", events}}})));
  HttpNarveTransport transport(server.url(""), std::nullopt);
  NarveTaskRequest request;
  request.question = "go";
  request.session = "s";
  std::unique_ptr<NarveTaskStream> stream = transport.taskStream(request);
  std::optional<NarveEvent> first = base::waitFor(stream->next());
  ASSERT_TRUE(first);
  EXPECT_EQ(first->name, "round");
  stream->stop();
  // The server has not closed the answer, so the empty result is the effect of stop() and not of
  // the data running out.
  EXPECT_FALSE(base::waitFor(stream->next())) << "an event of the stopped task was taken";
}

// Stopped while the server holds back its answer's head, a task stream ends at once.
TEST(NarveStreamTest, AStopWhileTheAnswerHasNotBegunEndsTheStreamAtOnce) {
  base::EventLoop loop;
  ScriptedHttpServer server(base::Json::array({{{"hang", true}}}));
  HttpNarveTransport transport(server.url(""), std::nullopt);
  NarveTaskRequest request;
  request.question = "go";
  request.session = "s";
  std::unique_ptr<NarveTaskStream> stream = transport.taskStream(request);
  base::Future<std::optional<NarveEvent>> next = stream->next();
  const auto asked = std::chrono::steady_clock::now();
  // Waits until the server has the request, so that the stop falls while the answer is awaited and
  // not before anything was sent. Twenty real seconds cap the wait.
  while (server.received().empty() && std::chrono::steady_clock::now() - asked < 20s) {
    loop.runUntilIdle();
    std::this_thread::sleep_for(1ms);
  }
  ASSERT_FALSE(server.received().empty());
  ASSERT_FALSE(next.isReady());
  stream->stop();
  // A single run without sleeping has to be enough; a stop that depended on the server would leave
  // the future pending.
  loop.runUntilIdle();
  ASSERT_TRUE(next.isReady()) << "Stop waited for the server";
  // An empty event is the normal end of a stream; had the stop surfaced as an error, get() would
  // throw here.
  EXPECT_FALSE(next.get());
}

}  // namespace http_stream_bounds_test
}  // namespace tovik::agents
