/*
 * Runs a streaming chat client against scripted HTTP servers and checks the events, retries,
 * headers and errors that come out. Most client tests build a server from JSON replies, point a
 * config at it with configAt, then let run pass a stream through collect and drive until it ends
 * or throws. Tests that care about the moment between two events call next() themselves and drive
 * each future in turn. The fixture's fake clock and loop are shared by everything a test drives,
 * so retry waits cost no real time and can be compared exactly. Reply parsing, language choice and
 * the retry rule are also tested directly, without a server.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "agents/interface/cancel_token.h"
#include "agents/http/deep_seek_client.h"
#include "agents/http/deep_seek_errors.h"
#include "agents/http/deep_seek_file_review.h"
#include "agents/http/deep_seek_retry_plan.h"
#include "agents/http/tool_call_accumulator.h"
#include "base/http/http_error.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "base/tests/scripted_http_server.h"
#include "base/text/utf8_stream_decoder.h"

namespace tovik::agents {
namespace http_deep_seek_client_test {

using base::testing_http::ScriptedHttpServer;
using namespace std::chrono_literals;

// The blank line ends the event, so calls can be joined end to end into one body. dump() writes
// the payload on one line, which lets a single data field hold it.
std::string sse(const base::Json& payload) { return "data: " + payload.dump() + "\n\n"; }

base::Json contentChunk(const std::string& text) { return {{"choices", {{{"delta", {{"content", text}}}}}}}; }

// The two modes take their credential from different places: direct mode puts app_token in the
// config, while proxy mode leaves it out and a test must supply a tokenProvider. Direct mode also
// leaves abort_path unset, and the cancel test relies on that.
DeepSeekConfig configAt(const ScriptedHttpServer& server,
                        DeepSeekBackendMode mode = DeepSeekBackendMode::proxy) {
  DeepSeekConfig config;
  config.mode = mode;
  config.base_url = server.url("");
  if (mode == DeepSeekBackendMode::proxy) {
    config.chat_path = "/v1/chat/completions";
    config.abort_path = "/v1/cancel";
  } else {
    config.app_token = "own-token";
    config.chat_path = "/chat/completions";
  }
  return config;
}

// Drives the loop on a fake clock: real I/O runs as it comes, and a timer due within 60 s (a
// retry wait, never a 120 s idle limit) is reached at once; each such step is recorded.
template <class T>
T drive(base::Future<T> future, base::FakeClock& clock, base::EventLoop& loop,
        std::vector<std::chrono::milliseconds>* waits = nullptr) {
  // Each turn lets the loop do all it can before looking at timers, so the clock moves only when
  // the future is still waiting. After an advance, the next runUntilIdle fires the timer that has
  // come due.
  while (!future.isReady()) {
    loop.runUntilIdle();
    if (future.isReady()) break;
    const std::optional<base::TimePoint> due = loop.nextTimerDeadline();
    // Deadlines beyond 60 s are left alone because jumping to an idle limit would time out a
    // stream that is only waiting for real bytes. A 30 s Retry-After still falls inside the limit
    // and is skipped over.
    if (due && *due - clock.now() <= 60s) {
      const auto step = std::chrono::duration_cast<std::chrono::milliseconds>(*due - clock.now());
      if (waits) waits->push_back(step);
      clock.advance(*due - clock.now());
    } else {
      // No near timer means the answer must come from real I/O, so a short real sleep gives the
      // server time to act without spinning.
      std::this_thread::sleep_for(1ms);
    }
  }
  // A failed future rethrows here, which is how stream errors reach the catch blocks and
  // EXPECT_THROW in the tests.
  return future.get();
}

// The completion is taken by value so that it lives in the coroutine frame across every co_await.
// An empty optional ends the loop. If next() throws, the events gathered so far are lost with the
// frame, so a test that needs both the events and the error must call next() itself.
base::Future<std::vector<DeepSeekStreamEvent>> collect(std::unique_ptr<DeepSeekCompletion> completion) {
  std::vector<DeepSeekStreamEvent> events;
  while (std::optional<DeepSeekStreamEvent> event = co_await completion->next())
    events.push_back(std::move(*event));
  co_return events;
}

class DeepSeekClientTest : public ::testing::Test {
 protected:
  std::vector<DeepSeekStreamEvent> run(DeepSeekClient& client,
                                       std::vector<std::chrono::milliseconds>* waits = nullptr) {
    // This one user message is part of the exact request body compared in the headers test, so
    // changing it breaks that test too.
    return drive(collect(client.stream(base::Json::array({{{"role", "user"}, {"content", "hi"}}}), false,
                                       base::Json::array())),
                 clock, loop, waits);
  }
  // Catches E alone: an exception of another type passes through and fails the test, and a stream
  // that ends normally raises the runtime_error below. The error is returned as a copy so it can
  // be inspected after the catch block ends.
  template <class E>
  E failure(DeepSeekClient& client, std::vector<std::chrono::milliseconds>* waits = nullptr) {
    try {
      (void)run(client, waits);
    } catch (const E& error) {
      return error;
    }
    throw std::runtime_error("the stream did not fail as expected");
  }

  // Must stay declared before loop, which is constructed from it; members are built in declaration
  // order and destroyed in reverse.
  base::FakeClock clock;
  base::EventLoop loop{clock};
};

TEST_F(DeepSeekClientTest, ArgumentsSplitOverAThousandFragmentsAssembleExactly) {
  std::string arguments = "{\"path\":\"tovik/main.tovik\",\"text\":\"";
  // The doubled backslash puts the two characters of a JSON escape into the text, not a real line
  // break, so the arguments remain valid JSON. The Cyrillic letters take two bytes each, which
  // makes careless cuts visible.
  for (int i = 0; i < 400; ++i) arguments += "строка " + std::to_string(i) + "\\n";
  arguments += "\"}";
  // Cut into 1,000 pieces on character boundaries.
  std::vector<std::string> pieces;
  std::size_t at = 0;
  for (int i = 0; i < 1000; ++i) {
    // The text is 7,127 bytes, so pieces are about 7 bytes: the first nominal cut is 7127 * 1 /
    // 1000 = 7 and the second is 14. A cut that lands on a continuation byte (10xxxxxx) moves
    // forward to the next character, because each piece becomes a JSON string of its own and must
    // be valid UTF-8.
    std::size_t end = i == 999 ? arguments.size() : arguments.size() * (i + 1) / 1000;
    while (end < arguments.size() && (static_cast<unsigned char>(arguments[end]) & 0xC0) == 0x80) ++end;
    pieces.push_back(arguments.substr(at, end - at));
    at = end;
  }
  // A comment line in the event stream, ended with CR LF while the later events use LF alone. It
  // must yield no event, and both line endings must be understood within one body.
  std::string stream = ": keep-alive\r\n\r\n";
  // One delta with two fields must give two events, reasoning before content, and the empty
  // reasoning text is still reported.
  stream += sse({{"choices", {{{"delta", {{"reasoning_content", ""}, {"content", "Сейчас"}}}}}}});
  for (int i = 0; i < 1000; ++i) {
    base::Json fragment = {{"index", 0}, {"function", {{"arguments", pieces[i]}}}};
    // Only the first fragment has the id, and the name is split over the first two: "tovik_" then
    // "edit" must join to "tovik_edit". Later fragments are tied to the call by index 0 alone.
    if (i == 0)
      fragment = {
          {"index", 0}, {"id", "call_a"}, {"function", {{"name", "tovik_"}, {"arguments", pieces[i]}}}};
    if (i == 1) fragment["function"]["name"] = "edit";
    stream += sse({{"choices", {{{"delta", {{"tool_calls", {fragment}}}}}}}});
  }
  stream += sse({{"choices", {{{"delta", base::Json::object()}, {"finish_reason", "tool_calls"}}}}});
  stream += sse({{"tovik", {{"creditsSpent", 1.5}, {"creditsBalance", 98}}}});
  stream +=
      sse({{"usage", {{"prompt_tokens", 10}, {"completion_tokens", 3}}}, {"choices", base::Json::array()}});
  // The event after the end marker must be dropped; if it were read, a ContentDelta would follow
  // the usage event that is expected last.
  stream += "data: [DONE]\n\ndata: {\"choices\":[{\"delta\":{\"content\":\"after done\"}}]}\n\n";
  // Chunks of 977 bytes cut lines, characters and CR LF pairs anywhere.
  base::Json chunks = base::Json::array();
  for (std::size_t start = 0; start < stream.size(); start += 977) {
    // Pieces go out as hex because a cut may fall inside a character, and such a half could not be
    // written as a JSON string.
    const std::string piece = stream.substr(start, 977);
    std::string hex;
    // High four bits first, then the low four: the letter d, 0x64, becomes "64".
    for (unsigned char c : piece) hex += "0123456789abcdef"[c >> 4], hex += "0123456789abcdef"[c & 15];
    chunks.push_back({{"bodyHex", hex}});
  }
  // The reply's request id header is expected back as a ProxyHandleEvent ahead of anything from
  // the body.
  ScriptedHttpServer server(
      base::Json::array({{{"headers", base::Json::array({base::Json::array({"X-Request-Id", "req-7"})})},
                          {"chunks", chunks}}}));
  DeepSeekClient client(configAt(server),
                        {{}, "s-1", [](const std::optional<std::string>&) {
                           return base::makeReadyFuture(std::optional<std::string>("platform-token"));
                         }});
  const std::vector<DeepSeekStreamEvent> events = run(client);

  // Stops the test here if events are few, since the lines below index from both ends of the
  // vector.
  ASSERT_GE(events.size(), 3u);
  EXPECT_EQ(events[0], DeepSeekStreamEvent(ProxyHandleEvent{"req-7", std::nullopt}));
  EXPECT_EQ(events[1], DeepSeekStreamEvent(ReasoningDelta{""}));
  EXPECT_EQ(events[2], DeepSeekStreamEvent(ContentDelta{"Сейчас"}));
  ToolCallAccumulator calls;
  int fragments = 0;
  for (const DeepSeekStreamEvent& event : events) {
    if (const auto* delta = std::get_if<ToolCallDelta>(&event)) {
      calls.add(*delta->toolCalls);
      ++fragments;
    }
  }
  EXPECT_EQ(fragments, 1000);
  EXPECT_THAT(calls.build(), ::testing::ElementsAre(ToolCall{"call_a", "tovik_edit", arguments}));
  // The last three events keep the order in which they were sent: finish, credits, usage. The
  // usage payload has an empty choices array and must still be read.
  EXPECT_EQ(events[events.size() - 3], DeepSeekStreamEvent(FinishEvent{"tool_calls"}));
  EXPECT_EQ(events[events.size() - 2], DeepSeekStreamEvent(CreditsEvent{1.5, 98}));
  // The reply gives only 10 prompt and 3 completion tokens; the counts it leaves out are expected
  // as zero.
  EXPECT_EQ(events.back(), DeepSeekStreamEvent(UsageEvent{Usage{10, 0, 0, 3, 0}}));
}

TEST(DeepSeekFileReview, RepliesBecomeFindingsCountedFromZero) {
  struct Case {
    std::string reply;
    std::vector<std::pair<std::int64_t, std::string>> findings;
  };
  // Lines in a reply count from 1, so 3 becomes 2, while a line of 0 stays 0 and does not become
  // -1. The array may sit inside prose and a code fence. Entries lacking a line or a message, or
  // that are not objects, are dropped one by one without losing their neighbours, and a reply with
  // no readable array gives no findings.
  for (const Case& c : std::vector<Case>{
           {R"([{"line": 3, "column": 5, "message": "Odd nesting."}])", {{2, "Odd nesting."}}},
           {"Here you go:\n```json\n[{\"line\": 1, \"message\": \"A\"}]\n```", {{0, "A"}}},
           {R"([{"line": 2}, {"message": "no line"}, 7, {"line": 0, "message": "B"}])", {{0, "B"}}},
           {"[]", {}},
           {"Looks fine to me.", {}},
           {"[not json", {}},
       }) {
    std::vector<std::pair<std::int64_t, std::string>> found;
    for (const AgentDiagnostic& d : DeepSeekFileReview::parseReply(c.reply).diagnostics)
      found.emplace_back(d.line, d.message);
    EXPECT_EQ(found, c.findings) << c.reply;
  }
}

TEST_F(DeepSeekClientTest, AFileReviewAsksWithTheDocumentAndReadsTheStreamedAnswer) {
  // The answer's JSON is split in the middle of an object over two content events, so it can be
  // parsed only after the deltas are joined.
  ScriptedHttpServer server(base::Json::array(
      {{{"chunks",
         {{{"body", sse(contentChunk("[{\"line\": 2, \"column\": 3, ")) +
                        sse(contentChunk("\"message\": \"Too deep.\"}]")) + "data: [DONE]\n\n"}}}}}}));
  auto client = std::make_shared<DeepSeekClient>(configAt(server, DeepSeekBackendMode::direct));
  const AgentAnalysisResult result =
      drive(DeepSeekFileReview::run(client, "tovik/main.tovik", "Column\n  Text \"a\"\n"), clock, loop);
  ASSERT_EQ(result.diagnostics.size(), 1u);
  EXPECT_EQ(result.diagnostics[0].message, "Too deep.");
  EXPECT_EQ(result.diagnostics[0].line, 1);
  EXPECT_EQ(result.diagnostics[0].column, 2);
  const auto received = server.received();
  ASSERT_EQ(received.size(), 1u);
  // Looks in the raw JSON body, where the document's line break is written as a backslash and an
  // n, hence the doubled backslash.
  EXPECT_NE(received[0].body.find("Column\\n  Text"), std::string::npos);
  // A server that fails gives no findings rather than an error.
  ScriptedHttpServer failing(base::Json::parse(R"([{"status": 401, "body": "no"}])"));
  auto refused = std::make_shared<DeepSeekClient>(configAt(failing, DeepSeekBackendMode::direct));
  EXPECT_TRUE(
      drive(DeepSeekFileReview::run(refused, "a.tovik", "Column\n"), clock, loop).diagnostics.empty());
}

TEST_F(DeepSeekClientTest, SendsTheTokenSessionAndProjectHeadersWithTheBodyBuiltOnce) {
  ScriptedHttpServer server(
      base::Json::array({{{"chunks", {{{"body", sse(contentChunk("ok")) + "data: [DONE]\n\n"}}}}}}));
  DeepSeekClient::Options options;
  options.sessionId = "ds_1";
  // The space, the ampersand and the Cyrillic letters test percent-encoding of header values: "p
  // 1" must go out as "p%201", and each letter as its two UTF-8 bytes. The field left empty must
  // produce no header.
  options.project = ProjectIdentity{"p 1", "Мой & проект", std::nullopt, "welcome"};
  DeepSeekClient client(configAt(server, DeepSeekBackendMode::direct), options);
  EXPECT_THAT(run(client), ::testing::ElementsAre(DeepSeekStreamEvent(ContentDelta{"ok"})));
  const auto received = server.received();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].url, "/chat/completions");
  // Compared as text, so the order of the keys counts, and so does the absence of any tools key
  // when the tool list is empty.
  EXPECT_EQ(received[0].body,
            R"({"model":"deepseek-v4-flash","messages":[{"role":"user","content":"hi"}],"max_tokens":8192,)"
            R"("stream":true,"stream_options":{"include_usage":true},"thinking":{"type":"disabled"}})");
  std::vector<std::pair<std::string, std::string>> ours;
  for (const auto& header : received[0].headers) {
    // Keeps the headers under test and leaves out what the HTTP layer adds. The names are matched
    // with exact case, and rfind at position 0 is a prefix test.
    if (header.first == "Authorization" || header.first == "Accept" || header.first.rfind("x-", 0) == 0) {
      ours.push_back(header);
    }
  }
  using Header = std::pair<std::string, std::string>;
  EXPECT_THAT(ours, ::testing::ElementsAre(
                        Header{"Authorization", "Bearer own-token"}, Header{"Accept", "text/event-stream"},
                        Header{"x-session-id", "ds_1"}, Header{"x-tovik-project-id", "p%201"},
                        Header{"x-tovik-project-name",
                               "%D0%9C%D0%BE%D0%B9%20%26%20%D0%BF%D1%80%D0%BE%D0%B5%D0%BA%D1%82"},
                        Header{"x-tovik-project-dir", "welcome"}));
}

TEST_F(DeepSeekClientTest, ServerErrorsAreRetriedAfterGrowingWaitsOnTheLoopsClock) {
  // The replies listed for a route are served in turn, so three failures come before the working
  // stream.
  ScriptedHttpServer server(base::Json::parse(R"({"routes": {"/chat/completions": [
    {"status": 503, "body": "busy"}, {"status": 503, "body": "busy"}, {"status": 503, "body": "busy"},
    {"chunks": [{"body": "data: {\"choices\":[{\"delta\":{\"content\":\"up\"}}]}\n\ndata: [DONE]\n\n"}]}]}})"));
  DeepSeekClient client(configAt(server, DeepSeekBackendMode::direct));
  std::vector<std::chrono::milliseconds> waits;
  EXPECT_THAT(run(client, &waits), ::testing::ElementsAre(DeepSeekStreamEvent(ContentDelta{"up"})));
  // The wait doubles with each attempt: 400 ms, 400 * 2 = 800 ms, then 400 * 4 = 1600 ms. The
  // three waits and the four requests below belong together.
  EXPECT_THAT(waits, ::testing::ElementsAre(400ms, 800ms, 1600ms));
  EXPECT_EQ(server.received().size(), 4u);
}

TEST_F(DeepSeekClientTest, AFourthServerErrorSurfacesAsUpstream) {
  // A single listed reply answers every request, so all four attempts get the same 503.
  ScriptedHttpServer server(base::Json::parse(R"([{"status": 503, "body": "busy"}])"));
  DeepSeekClient client(configAt(server, DeepSeekBackendMode::direct));
  std::vector<std::chrono::milliseconds> waits;
  const DeepSeekApiException error = failure<DeepSeekApiException>(client, &waits);
  EXPECT_EQ(error.kind, DeepSeekErrorKind::upstream);
  EXPECT_EQ(error.userMessage(), "Сервис временно недоступен, попробуйте ещё раз.");
  EXPECT_STREQ(error.what(), "DeepSeekApiException(503, DeepSeekErrorKind.upstream): busy");
  // Three waits for four requests: the last failure is thrown at once, with no further wait.
  EXPECT_EQ(waits.size(), 3u);
  EXPECT_EQ(server.received().size(), 4u);
}

TEST_F(DeepSeekClientTest, RetryAfterIsHonouredUpToThirtySecondsAndBeyondItSurfaces) {
  // The spaces around 30 must be ignored when the header is read. 30 s is the longest wait
  // accepted, and 31 s is one past it.
  ScriptedHttpServer server(base::Json::parse(R"({"routes": {
    "/a/chat/completions": [{"status": 429, "headers": [["Retry-After", " 30 "]]},
                            {"chunks": [{"body": "data: {\"choices\":[{\"delta\":{\"content\":\"x\"}}]}\n\ndata: [DONE]\n\n"}]}],
    "/b/chat/completions": [{"status": 429, "headers": [["Retry-After", "31"]]}]}})"));
  DeepSeekConfig config = configAt(server, DeepSeekBackendMode::direct);
  // The chat path is appended to the base URL, so a prefix selects a route and one server can play
  // two.
  config.base_url = server.url("/a");
  DeepSeekClient patient(config);
  std::vector<std::chrono::milliseconds> waits;
  EXPECT_EQ(run(patient, &waits).size(), 1u);
  // The server's 30 s replaces the usual first wait of 400 ms and is not added to it.
  EXPECT_THAT(waits, ::testing::ElementsAre(30000ms));
  config.base_url = server.url("/b");
  DeepSeekClient impatient(config);
  // The vector still holds the first client's wait, and the check below needs it empty to show
  // that the second client did not wait at all.
  waits.clear();
  const DeepSeekApiException error = failure<DeepSeekApiException>(impatient, &waits);
  EXPECT_EQ(error.kind, DeepSeekErrorKind::rateLimited);
  EXPECT_EQ(error.retryAfter, 31s);
  EXPECT_TRUE(waits.empty());
}

TEST_F(DeepSeekClientTest, An401RefreshesTheTokenOnceAndASecond401Surfaces) {
  // The first reply is served only to a request carrying the fresh token; others fall through to
  // the 401. The stream can therefore succeed only if the new token is really sent.
  ScriptedHttpServer server(base::Json::parse(R"({"routes": {"/v1/chat/completions": [
    {"ifHeader": ["Authorization", "Bearer fresh"],
     "chunks": [{"body": "data: {\"choices\":[{\"delta\":{\"content\":\"in\"}}]}\n\ndata: [DONE]\n\n"}]},
    {"status": 401, "body": "{\"code\":\"token_expired\"}"}]}})"));
  std::vector<std::optional<std::string>> asked;
  DeepSeekClient::Options refreshing;
  // The provider is given nothing on the first call and the refused token on the second, so the
  // argument tells a plain request from a refresh. It captures asked by reference, which must
  // outlive the client.
  refreshing.tokenProvider = [&asked](const std::optional<std::string>& stale) {
    asked.push_back(stale);
    return base::makeReadyFuture(std::optional<std::string>(stale ? "fresh" : "old"));
  };
  DeepSeekClient client(configAt(server), refreshing);
  EXPECT_EQ(run(client).size(), 1u);
  EXPECT_THAT(asked, ::testing::ElementsAre(std::nullopt, std::optional<std::string>("old")));

  // This provider hands back the same refused token, so the refresh does not help. The second 401
  // must end the stream, or the client would loop; the error's code is taken from the JSON body.
  DeepSeekClient::Options stuck;
  stuck.tokenProvider = [](const std::optional<std::string>&) {
    return base::makeReadyFuture(std::optional<std::string>("old"));
  };
  DeepSeekClient stale(configAt(server), stuck);
  const DeepSeekApiException error = failure<DeepSeekApiException>(stale);
  EXPECT_EQ(error.kind, DeepSeekErrorKind::unauthorized);
  EXPECT_EQ(error.code, "token_expired");

  // A provider that yields no token gives a distinct exception type, so being signed out can be
  // told from a server's refusal.
  DeepSeekClient::Options signedOut;
  signedOut.tokenProvider = [](const std::optional<std::string>&) {
    return base::makeReadyFuture(std::optional<std::string>());
  };
  DeepSeekClient nobody(configAt(server), signedOut);
  EXPECT_STREQ(failure<DeepSeekNotSignedInException>(nobody).what(),
               "DeepSeekNotSignedInException: no platform session");
}

TEST_F(DeepSeekClientTest, BodyCodesDecideTheKindAndBillingTroubleIsNeverRetried) {
  // The code in the body outranks the status: a bare 500 would be retried, but with
  // billing_unavailable it must surface at once. A body that is not JSON is tolerated, and the
  // kind then follows from the status.
  ScriptedHttpServer server(base::Json::parse(R"({"routes": {
    "/a/chat/completions": [{"status": 500, "body": "{\"code\":\"billing_unavailable\"}"}],
    "/b/chat/completions": [{"status": 402, "body": "{\"code\":\"no_credits\",\"balance\":2}"}],
    "/c/chat/completions": [{"status": 418, "body": "<html>"}]}})"));
  DeepSeekConfig config = configAt(server, DeepSeekBackendMode::direct);
  struct Case {
    const char* prefix;
    DeepSeekErrorKind kind;
    std::optional<double> balance;
    std::string message;
  };
  for (const Case& c :
       {Case{"/a", DeepSeekErrorKind::billingUnavailable, std::nullopt,
             "Генерация сейчас недоступна: сервис не может списать кредиты. Мы уже разбираемся — "
             "попробуйте позже."},
        Case{"/b", DeepSeekErrorKind::outOfBalance, 2.0,
             "Кредиты закончились. Пополните баланс, чтобы продолжить."},
        Case{"/c", DeepSeekErrorKind::other, std::nullopt, "Запрос отклонён (418)."}}) {
    config.base_url = server.url(c.prefix);
    DeepSeekClient client(config);
    const DeepSeekApiException error = failure<DeepSeekApiException>(client);
    EXPECT_EQ(error.kind, c.kind) << c.prefix;
    EXPECT_EQ(error.balance, c.balance) << c.prefix;
    EXPECT_EQ(error.userMessage(), c.message);
  }
  // Three cases and three requests, so none of these replies was retried.
  EXPECT_EQ(server.received().size(), 3u);
}

TEST_F(DeepSeekClientTest, ACancelStopsTheStreamWhenTheNextChunkComesAndTheProxyIsAskedToStop) {
  // The second chunk comes 200 ms after the first, which leaves room to cancel between them. The
  // header name is in lower case here and in mixed case in the first test; both must be
  // recognised.
  ScriptedHttpServer server(base::Json::parse(R"({"routes": {
    "/v1/chat/completions": [{"headers": [["x-request-id", "req-9"]], "holdOpen": true, "chunks": [
      {"body": "data: {\"choices\":[{\"delta\":{\"content\":\"a\"}}]}\n\n"},
      {"body": "data: {\"choices\":[{\"delta\":{\"content\":\"b\"}}]}\n\n", "afterMs": 200}]}],
    "/v1/cancel": [{"body": "{\"cancelled\":1}"}]}})"));
  DeepSeekConfig config = configAt(server);
  DeepSeekClient client(config, {{}, "ds_2", [](const std::optional<std::string>&) {
                                   return base::makeReadyFuture(std::optional<std::string>("tok"));
                                 }});
  auto cancel = std::make_shared<CancelToken>();
  std::unique_ptr<DeepSeekCompletion> completion =
      client.stream(base::Json::array(), false, base::Json::array(), cancel);
  EXPECT_EQ(drive(completion->next(), clock, loop),
            DeepSeekStreamEvent(ProxyHandleEvent{"req-9", std::nullopt}));
  EXPECT_EQ(drive(completion->next(), clock, loop), DeepSeekStreamEvent(ContentDelta{"a"}));
  cancel->cancel();
  // The chunk with "b" must not be delivered once the token is cancelled: the stream ends quietly,
  // without an exception. The repeated call checks that an ended stream stays ended.
  EXPECT_EQ(drive(completion->next(), clock, loop), std::nullopt);
  EXPECT_EQ(drive(completion->next(), clock, loop), std::nullopt);

  // Cancelling the token only ends the reading on this side; telling the proxy is a separate
  // request that the caller makes with the id from the handle event.
  const CancelOutcome outcome = drive(client.cancelRequest("tok", "req-9", "ds_2"), clock, loop);
  EXPECT_EQ(outcome.toString(), "cancel stopped 1 stream(s)");
  const auto received = server.received();
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[1].url, "/v1/cancel");
  EXPECT_EQ(received[1].body, R"({"requestId":"req-9","sessionId":"ds_2"})");

  DeepSeekClient direct(configAt(server, DeepSeekBackendMode::direct));
  EXPECT_EQ(drive(direct.cancelRequest("tok", "req-9", std::nullopt), clock, loop).detail,
            "direct has no cancel endpoint");
  // Still two requests, so the direct client answered from its config without contacting the
  // server.
  EXPECT_EQ(server.received().size(), 2u);
}

// A reply ends with "[DONE]" or after a finish reason; an error payload or a body that just stops
// fails the stream instead of passing for a whole answer.
TEST_F(DeepSeekClientTest, AnErrorPayloadOrACutBodyFailsTheStreamAfterWhatCameBefore) {
  const std::string partial = sse(contentChunk("Partial "));
  const std::string finished =
      sse({{"choices", {{{"delta", base::Json::object()}, {"finish_reason", "stop"}}}}});
  struct Case {
    std::string body;
    std::optional<DeepSeekStreamException::Reason> reason;
    std::string providerMessage;
  };
  // The provider's error may be an object with a message or a bare string, and both must end up in
  // providerMessage. The last two cases end properly, one by a finish reason without the end
  // marker and one by the marker alone; an empty reason means no exception is expected.
  const std::vector<Case> cases = {
      {partial +
           R"(data: {"error":{"message":"Upstream overloaded","type":"server_error"}})"
           "\n\n" +
           partial,
       DeepSeekStreamException::Reason::providerError, "Upstream overloaded"},
      {partial + "data: {\"error\":\"quota\"}\n\n", DeepSeekStreamException::Reason::providerError, "quota"},
      {partial, DeepSeekStreamException::Reason::interrupted, ""},
      {partial + finished, std::nullopt, ""},
      {partial + "data: [DONE]\n\n", std::nullopt, ""}};
  for (const Case& c : cases) {
    // A new server for each case starts the request count at zero for the check at the end of the
    // loop.
    ScriptedHttpServer server(base::Json::array({{{"body", c.body}}}));
    DeepSeekClient client(configAt(server, DeepSeekBackendMode::direct));
    std::unique_ptr<DeepSeekCompletion> completion =
        client.stream(base::Json::array(), false, base::Json::array());
    EXPECT_EQ(drive(completion->next(), clock, loop), DeepSeekStreamEvent(ContentDelta{"Partial "}))
        << c.body;
    try {
      while (drive(completion->next(), clock, loop)) {
      }
      // Reached only when the stream ended without throwing, so a case that names a reason fails
      // here; a case without one fails in the catch block if an exception comes.
      EXPECT_FALSE(c.reason) << c.body;
    } catch (const DeepSeekStreamException& error) {
      EXPECT_EQ(error.reason, c.reason) << c.body;
      EXPECT_EQ(error.providerMessage, c.providerMessage);
    }
    // Once text has been delivered the request must not be repeated, or the caller would receive
    // the beginning twice.
    EXPECT_EQ(server.received().size(), 1u);
  }
}

TEST_F(DeepSeekClientTest, UserMessagesComeInEnglishOrInRussian) {
  const DeepSeekApiException broke(503, "busy", std::nullopt);
  EXPECT_EQ(broke.userMessage(TurnLanguage::english),
            "The service is temporarily unavailable, please try again.");
  // Without an argument the message is in Russian, whereas turnLanguageOf gives English when no
  // locale is known. The two defaults differ, so callers should pass the language they mean.
  EXPECT_EQ(broke.userMessage(), "Сервис временно недоступен, попробуйте ещё раз.");
  EXPECT_EQ(DeepSeekApiException(418, "", std::nullopt).userMessage(TurnLanguage::english),
            "The request was refused (418).");
  // Only the language part of the locale counts, in either case: "ru_RU.UTF-8" and "RU" match, but
  // "rus" does not, so a plain prefix test would be wrong.
  EXPECT_EQ(turnLanguageOf(std::string("ru_RU.UTF-8")), TurnLanguage::russian);
  EXPECT_EQ(turnLanguageOf(std::string("RU")), TurnLanguage::russian);
  EXPECT_EQ(turnLanguageOf(std::string("rus")), TurnLanguage::english);
  EXPECT_EQ(turnLanguageOf(std::string("en-GB")), TurnLanguage::english);
  EXPECT_EQ(turnLanguageOf(std::nullopt), TurnLanguage::english);
}

TEST_F(DeepSeekClientTest, BrokenUtf8AndABrokenConnectionFailTheStreamUnretried) {
  // The body is given in hex because a JSON string cannot carry bytes that are not valid UTF-8.
  ScriptedHttpServer server(base::Json::parse(R"({"routes": {
    "/chat/completions": [{"chunks": [{"bodyHex": "646174613a20ff0a0a"}]}]}})"));
  DeepSeekClient client(configAt(server, DeepSeekBackendMode::direct));
  // Bytes that are not text fail the stream with words for the person, not the decoder's.
  try {
    (void)run(client);
    ADD_FAILURE() << "bytes that are not text read as a reply";
  } catch (const DeepSeekStreamException& failure) {
    EXPECT_EQ(failure.reason, DeepSeekStreamException::Reason::notText);
    EXPECT_EQ(failure.userMessage(TurnLanguage::english).find("Invalid UTF-8"), std::string::npos);
    EXPECT_NE(failure.userMessage(TurnLanguage::english).find("not text"), std::string::npos);
  }
  DeepSeekConfig nowhere = configAt(server, DeepSeekBackendMode::direct);
  // Nothing is expected to listen on this port, so the connection itself fails and surfaces as the
  // HTTP layer's own error type, not as a stream or API exception.
  nowhere.base_url = "http://127.0.0.1:1";
  DeepSeekClient unreachable(nowhere);
  EXPECT_THROW((void)run(unreachable), base::HttpError);
  EXPECT_EQ(server.received().size(), 1u);
}

TEST(PlanRetry, DecidesByCodeStatusAttemptAndWait) {
  const RetryDecision surface = SurfaceError{};
  // The billing code is checked before the status; 503 alone would give a wait.
  EXPECT_EQ(planRetry(0, true, "billing_unavailable", false, std::nullopt, 503), surface);
  // A 401 leads to a refresh only when one is possible and has not been done yet. The two checks
  // that follow remove one condition each, and the error surfaces.
  EXPECT_EQ(planRetry(0, true, std::nullopt, false, std::nullopt, 401),
            RetryDecision(RefreshTokenThenRetry{}));
  EXPECT_EQ(planRetry(1, true, std::nullopt, true, std::nullopt, 401), surface);
  EXPECT_EQ(planRetry(0, false, std::nullopt, false, std::nullopt, 401), surface);
  for (int status : {400, 402, 403, 404, 409})
    EXPECT_EQ(planRetry(0, true, std::nullopt, false, std::nullopt, status), surface);
  EXPECT_EQ(planRetry(0, false, std::nullopt, false, std::nullopt, 500), RetryDecision(WaitThenRetry{400ms}));
  // The third attempt waits 400 * 2 * 2 = 1600 ms, and 599 shows that the whole 5xx range is
  // retried. At attempt 3 the retries are used up, even for a 429.
  EXPECT_EQ(planRetry(2, false, std::nullopt, false, std::nullopt, 599),
            RetryDecision(WaitThenRetry{1600ms}));
  EXPECT_EQ(planRetry(3, false, std::nullopt, false, std::nullopt, 429), surface);
  EXPECT_EQ(planRetry(0, false, std::nullopt, false, 30s, 429), RetryDecision(WaitThenRetry{30000ms}));
  EXPECT_EQ(planRetry(0, false, std::nullopt, false, 31s, 429), surface);
  // A Retry-After of zero is a real value, not a missing one: it gives an immediate retry in place
  // of the usual 400 ms.
  EXPECT_EQ(planRetry(0, false, std::nullopt, false, 0s, 503), RetryDecision(WaitThenRetry{0ms}));
}

}  // namespace http_deep_seek_client_test
}  // namespace tovik::agents
