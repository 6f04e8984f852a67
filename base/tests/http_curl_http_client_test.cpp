/*
 * Sends real requests through CurlHttpClient, bare or wrapped in RetryingHttpClient, to scripted
 * servers and plain sockets on the loopback address, then compares the answers with what the
 * server received. waitFor gives a future's value or throws its error; where the exact moment
 * matters, a test turns the loop itself with runUntilIdle. The retry tests share a list of send
 * times and an in-flight count with TimingClient. With a FakeClock, runUntilAnswered moves time
 * only while that count is zero, so the measured waits are exact. The lifetime tests destroy a
 * client or its loop in a chosen order and need that order kept.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/http/content_charset.h"
#include "base/http/curl_http_client.h"
#include "base/http/http_error.h"
#include "base/http/retrying_http_client.h"
#include "base/loop/fake_clock.h"
#include "base/loop/fd_watch.h"
#include "base/tests/scripted_http_server.h"

namespace base {
namespace curl_client_test {

using testing_http::ScriptedHttpServer;

// A port on which nothing listens: bound once, then closed.
int closedPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // The zeroed port asks the kernel for any free one; getsockname below reads back which it chose.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  return ntohs(address.sin_port);
}

// Gives the text of the HttpError, or "no error" when an answer came, so a test can match part of
// the message. Another exception type is not caught and fails the test. The request is taken by
// value, so a caller's own copy stays usable.
std::string sendError(HttpClient& client, HttpRequest request) {
  try {
    (void)waitFor(client.send(std::move(request)));
  } catch (const HttpError& error) {
    return error.what();
  }
  return "no error";
}

class CurlHttpClientTest : public ::testing::Test {
 protected:
  // Declared before the client, so it is destroyed after it: the client still has its loop when it
  // goes.
  EventLoop loop;
  CurlHttpClient client;
};

TEST_F(CurlHttpClientTest, SendsHeadersInOrderAndReadsTheAnswer) {
  ScriptedHttpServer server(
      Json::parse(R"([{"status": 201, "headers": [["Content-Type", "text/plain"]], "body": "made"}])"));
  HttpRequest request{"POST",
                      server.url("/items?x=1"),
                      {{"X-B", "2"}, {"X-A", "1"}, {"x-b", "3"}, {"X-Empty", ""}},
                      "{\"a\":1}"};
  const HttpResponse response = waitFor(client.send(request));
  EXPECT_EQ(response.statusCode, 201);
  EXPECT_EQ(response.body, "made");
  EXPECT_EQ(response.contentType, "text/plain");

  const auto received = server.received();
  // Stops the test here if nothing arrived, because received[0] below would index an empty list.
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].method, "POST");
  EXPECT_EQ(received[0].url, "/items?x=1");
  EXPECT_EQ(received[0].body, "{\"a\":1}");
  // Curl adds headers of its own, such as Host, so only those with the test's prefix are compared.
  std::vector<std::pair<std::string, std::string>> ours;
  for (const auto& header : received[0].headers) {
    if (header.first.rfind("X-", 0) == 0 || header.first.rfind("x-", 0) == 0) ours.push_back(header);
  }
  using Header = std::pair<std::string, std::string>;
  // X-B and x-b are one header, since names ignore case. The later spelling and value win but take
  // the earlier place, so "x-b: 3" stands before X-A and "2" is never sent. X-Empty must arrive
  // too, although curl takes a plain "Name:" line as an order to leave that header out.
  EXPECT_THAT(ours, ::testing::ElementsAre(Header{"x-b", "3"}, Header{"X-A", "1"}, Header{"X-Empty", ""}));
}

// The answers are served in order, one per request. The byte e9 is é in ISO-8859-1, the JSON
// answer names no charset and its c3 a9 is read as UTF-8, and the quoted windows-1251 turns e4 e0
// into "да". The body reaches the caller as UTF-8 each time.
TEST_F(CurlHttpClientTest, DecodesTheBodyByItsCharset) {
  ScriptedHttpServer server(Json::parse(R"([
    {"headers": [["Content-Type", "text/plain; charset=ISO-8859-1"]], "bodyHex": "e9"},
    {"headers": [["Content-Type", "application/json"]], "bodyHex": "c3a9"},
    {"headers": [["Content-Type", "text/plain; charset=\"windows-1251\""]], "bodyHex": "e4e0"}])"));
  EXPECT_EQ(waitFor(client.send({"GET", server.url(), {}, {}})).body, "é");
  EXPECT_EQ(waitFor(client.send({"GET", server.url(), {}, {}})).body, "é");
  EXPECT_EQ(waitFor(client.send({"GET", server.url(), {}, {}})).body, "да");
}

// The expected texts are the client's own refusals, not connection errors, so these requests must
// be stopped by the checks on scheme, header and method before the address matters.
TEST_F(CurlHttpClientTest, RefusesWhatCouldLeaveHttpOrSplitTheRequest) {
  EXPECT_THAT(sendError(client, {"GET", "file:///etc/passwd", {}, {}}),
              ::testing::HasSubstr("only http and https"));
  EXPECT_THAT(sendError(client, {"GET", "gopher://127.0.0.1/", {}, {}}),
              ::testing::HasSubstr("only http and https"));
  EXPECT_THAT(sendError(client, {"GET", "http://127.0.0.1:1/", {{"X-A", "1\r\nX-Injected: 1"}}, {}}),
              ::testing::HasSubstr("line break"));
  EXPECT_THAT(sendError(client, {"GET", "http://127.0.0.1:1/", {{"X-A\n", "1"}}, {}}),
              ::testing::HasSubstr("invalid name"));
  EXPECT_THAT(sendError(client, {"GET\r\n", "http://127.0.0.1:1/", {}, {}}),
              ::testing::HasSubstr("invalid method"));
}

// The first URL is plain http and passes the scheme check, so the limit has to hold for the
// Location target as well. Curl words this failure, so the test asks only that there is one.
TEST_F(CurlHttpClientTest, RedirectToAnotherSchemeIsNotFollowed) {
  ScriptedHttpServer server(
      Json::parse(R"([{"status": 302, "headers": [["Location", "file:///etc/passwd"]]}])"));
  EXPECT_NE(sendError(client, {"GET", server.url(), {}, {}}), "no error");
}

TEST_F(CurlHttpClientTest, ARedirectIsReturnedAsItIsWhenTheRequestTurnsThemOff) {
  ScriptedHttpServer server(Json::parse(R"({"routes": {
    "/from": [{"status": 302, "headers": [["Location", "/to"]]}], "/to": [{"body": "followed"}]}})"));
  HttpRequest request{"GET", server.url("/from"), {}, {}};
  EXPECT_EQ(waitFor(client.send(request)).body, "followed");
  // The same request goes out again with only this flag changed; the 302 is then an ordinary
  // answer, not an error.
  request.followRedirects = false;
  EXPECT_EQ(waitFor(client.send(request)).statusCode, 302);
}

TEST_F(CurlHttpClientTest, ABodyGoesToItsFileChunkByChunkAndAnErrorAnswerStaysInMemory) {
  TempDir folder("tovik-curl-sink");
  // Far more than curl hands over in one write, so the progress callback must run several times.
  const std::string content(300000, 'x');
  writeFileAtomically(folder.file("served"), content);
  ScriptedHttpServer server(Json{{"routes",
                                  {{"/file", Json::array({Json{{"bodyFile", folder.file("served")}}})},
                                   {"/empty", Json::array({Json{{"body", ""}}})}}}});
  std::vector<std::int64_t> seen;
  std::optional<std::int64_t> total;
  // The folder "out" does not exist yet, so the client has to create it. The callback writes to
  // locals by reference, which is sound because waitFor returns only after the transfer has ended.
  const HttpResponse response = waitFor(client.sendToFile(
      {"GET", server.url("/file"), {}, {}},
      {folder.file("out/body"), [&](std::int64_t received, std::optional<std::int64_t> length) {
         seen.push_back(received);
         total = length;
       }}));
  EXPECT_EQ(response.statusCode, 200);
  EXPECT_TRUE(response.bytes.empty());
  EXPECT_EQ(readFile(folder.file("out/body")), content);
  // More than one call shows that the body came in pieces; it also guards seen.back() below.
  ASSERT_GT(seen.size(), 1u);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_EQ(seen.back(), 300000);
  EXPECT_EQ(total, 300000);

  // No body bytes arrive here, yet the file must still be created, with size 0. The progress
  // callback is left empty, so it must be optional.
  EXPECT_EQ(waitFor(client.sendToFile({"GET", server.url("/empty"), {}, {}}, {folder.file("empty"), {}}))
                .statusCode,
            200);
  EXPECT_EQ(statPath(folder.file("empty"))->size, 0u);

  // No route is scripted for this path, so the server answers 404, and an error answer must not
  // leave a file where the caller expects the content.
  const HttpResponse missing =
      waitFor(client.sendToFile({"GET", server.url("/none"), {}, {}}, {folder.file("none"), {}}));
  EXPECT_EQ(missing.statusCode, 404);
  EXPECT_FALSE(pathExists(folder.file("none")));
}

// An answer read into memory (a project list, a manifest, a blob) that goes on past the bound
// fails with an error that says so, and the studio's memory stays bounded.
TEST_F(CurlHttpClientTest, AnAnswerInMemoryPastItsBoundFails) {
  TempDir folder("tovik-curl-huge");
  {
    std::ofstream served(folder.file("served"), std::ios::binary);
  }
  // Growing an empty file gives 300 MB of zeros without writing them. That is past the 256 MB
  // bound, so the client must stop partway through the body.
  std::filesystem::resize_file(folder.file("served"), std::uintmax_t{300} << 20);
  ScriptedHttpServer server(Json{{"routes", {{"/huge", Json::array({Json{{"bodyFile", folder.file("served")}}})}}}});
  EXPECT_THAT(sendError(client, {"GET", server.url("/huge"), {}, {}}),
              ::testing::HasSubstr("the answer is larger than 256 MB"));
}

TEST_F(CurlHttpClientTest, AHangingAnswerStallsOutAndATrickleHitsTheTotalLimit) {
  ScriptedHttpServer server(Json::parse(R"({"routes": {
    "/hang": [{"hang": true}], "/trickle": [{"body": "0123456789abcdefghij", "trickleMs": 150}]}})"));
  HttpRequest hanging{"GET", server.url("/hang"), {}, {}};
  // Only the stall limit is shortened; the server sends nothing, so one second of silence ends the
  // request.
  hanging.stallTimeout = std::chrono::seconds(1);
  EXPECT_THAT(sendError(client, hanging), ::testing::HasSubstr("Timeout"));
  HttpRequest trickling{"GET", server.url("/trickle"), {}, {}};
  // The stall limit of 2 s cannot run out before the total limit of 1000 ms, so a timeout at one
  // second comes from the total, even though bytes keep arriving.
  trickling.stallTimeout = std::chrono::seconds(2);
  trickling.totalTimeout = std::chrono::milliseconds(1000);
  EXPECT_THAT(sendError(client, trickling), ::testing::HasSubstr("Timeout"));
}

// Both clients ask the same server for the same URL and differ only in the authority file, so the
// second must fail on the certificate. With verification turned off it would get an answer, and
// the test would fail.
TEST(CurlHttpClientTls, HttpsVerifiesAgainstTheGivenAuthorityAndNeverWithoutIt) {
  EventLoop loop;
  ScriptedHttpServer server(Json::parse(R"([{"body": "secure"}])"), testing_http::Transport::https);
  CurlHttpClient trusting(CurlHttpClient::Options{.caFile = server.caFile()});
  EXPECT_EQ(waitFor(trusting.send({"GET", server.url("/"), {}, {}})).body, "secure");
  CurlHttpClient stranger;
  EXPECT_NE(sendError(stranger, {"GET", server.url("/"), {}, {}}), "no error");
}

// Records when each attempt goes out, on the loop's clock.
class TimingClient final : public HttpClient {
 public:
  // Both references point into the test, so the vector and the counter must outlive the last
  // attempt, even when the retrying client itself is freed earlier.
  explicit TimingClient(std::vector<TimePoint>& times, int& inFlight) : times_(times), inFlight_(inFlight) {}
  // survives-wait(this): the retrying client holds it until its last attempt ends; its counters are the
  // test's.
  Future<HttpResponse> send(HttpRequest request) override {
    // Taken before the request goes out. A gap between two entries is the exchange plus the wait,
    // and on a fake clock that stands still during the exchange it is the wait alone.
    times_.push_back(EventLoop::current().now());
    // Raised before the first suspension, so runUntilAnswered sees the request as running and
    // leaves the clock alone.
    ++inFlight_;
    HttpResponse response = co_await inner_.send(std::move(request));
    --inFlight_;
    co_return response;
  }

 private:
  CurlHttpClient inner_;
  std::vector<TimePoint>& times_;
  int& inFlight_;
};

// A failed connection is passed on after one attempt, unlike a 503 answer, which is sent again.
TEST_F(CurlHttpClientTest, RefusedConnectionFailsOnceWithoutRetry) {
  std::vector<TimePoint> attempts;
  int inFlight = 0;
  RetryingHttpClient retrying(std::make_unique<TimingClient>(attempts, inFlight));
  EXPECT_NE(sendError(retrying, {"GET", "http://127.0.0.1:" + std::to_string(closedPort()) + "/", {}, {}}),
            "no error");
  EXPECT_EQ(attempts.size(), 1u);
}

// Curl's due timer and a ready descriptor come out of one wait together; when the descriptor's
// handler ends the client, the timer's handler still runs and must not reach the freed client.
TEST(CurlHttpClientLifetime, AClientEndedBesideItsDueTimerIsNotCalledBack) {
  EventLoop loop;
  // Whether both events land in the same wait depends on timing, so the case is tried repeatedly.
  for (int round = 0; round < 20; ++round) {
    auto client = std::make_unique<CurlHttpClient>();
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    // Takes the byte out of the pipe, then destroys the client from inside a loop callback while
    // its request is still running.
    FdWatch ender(loop, pipeEnds[0], IoEvent::readable, [&client, &pipeEnds] {
      char byte;
      (void)::read(pipeEnds[0], &byte, 1);
      client.reset();
    });
    Future<HttpResponse> sent =
        client->send({"GET", "http://127.0.0.1:" + std::to_string(closedPort()) + "/", {}, {}});
    // The byte is written and the timer left to fall due before the loop turns, so its first wait
    // finds both ready.
    ASSERT_EQ(::write(pipeEnds[1], "x", 1), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));  // curl's timer is due by now
    loop.runUntilIdle();
    EXPECT_FALSE(client);
    // The watch goes before its descriptor is closed; otherwise the loop could still be watching a
    // number that the next round's pipe gets again.
    ender.cancel();
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
  }
}

TEST(CurlHttpClientLifetime, AClientThatOutlivesItsLoopLetsGoOfItAndRefusesNewRequests) {
  // A server that takes the connection and never answers, so the request is still running.
  const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // accept is not called: the kernel completes the connection from the backlog, so the client can
  // connect and then waits for an answer.
  ASSERT_EQ(::listen(listener, 4), 0);
  socklen_t length = sizeof address;
  ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
  const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";

  // Declared outside the block so that it survives the loop created inside.
  std::unique_ptr<CurlHttpClient> client;
  {
    EventLoop loop;
    client = std::make_unique<CurlHttpClient>();
    Future<HttpResponse> running = client->send({"GET", url, {}, {}});
    // A few short turns let the connection open and the request go out, so the loop ends with live
    // curl work attached to it.
    for (int i = 0; i < 10; ++i) {
      loop.runUntilIdle();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  // No loop is left to deliver a later failure, so the returned future must already hold the
  // error.
  Future<HttpResponse> late = client->send({"GET", url, {}, {}});
  EXPECT_TRUE(late.hasError());
  // Destroying the client must not touch the loop, which is already gone.
  client.reset();
  ::close(listener);
}

// Turns the loop until the answer comes, moving the fake clock to each retry's wait while no
// request is in flight.
void runUntilAnswered(EventLoop& loop, FakeClock& clock, const int& inFlight, const Future<HttpResponse>& response) {
  while (!response.isReady()) {
    loop.runUntilIdle();
    // While a request is in flight the next timer may belong to curl, and jumping to it could time
    // the request out. With none in flight, the next deadline is the retry's wait.
    if (inFlight == 0 && loop.nextTimerDeadline()) {
      // Moves exactly to the deadline and no further, which is what lets the tests compare waits
      // for equality.
      clock.advance(*loop.nextTimerDeadline() - clock.now());
    } else {
      // The server and the sockets run in real time, so a short real sleep gives them a chance to
      // make progress.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
}

TEST(RetryingHttpClient, RetriesServiceUnavailableAfterGrowingWaits) {
  FakeClock clock;
  EventLoop loop(clock);
  ScriptedHttpServer server(
      Json::parse(R"([{"status": 503}, {"status": 503}, {"status": 503}, {"status": 200, "body": "ok"}])"));
  std::vector<TimePoint> times;
  int inFlight = 0;
  RetryingHttpClient client(std::make_unique<TimingClient>(times, inFlight));
  Future<HttpResponse> response = client.send({"GET", server.url(), {}, {}});
  runUntilAnswered(loop, clock, inFlight, response);
  EXPECT_EQ(response.get().statusCode, 200);
  EXPECT_EQ(response.get().body, "ok");
  ASSERT_EQ(times.size(), 4u);
  using std::chrono::milliseconds;
  // Each wait is one and a half times the one before: 500, 500 * 1.5 = 750, 750 * 1.5 = 1125.
  // Three 503 answers make three waits and four attempts.
  EXPECT_EQ(times[1] - times[0], milliseconds(500));
  EXPECT_EQ(times[2] - times[1], milliseconds(750));
  EXPECT_EQ(times[3] - times[2], milliseconds(1125));
}

// The client's owner may replace it (a new base address) while a request waits to be sent again.
TEST(RetryingHttpClient, AClientFreedWhileARetryWaitsStillSendsTheRetryAndAnswers) {
  FakeClock clock;
  EventLoop loop(clock);
  ScriptedHttpServer server(Json::parse(R"([{"status": 503}, {"status": 200, "body": "ok"}])"));
  std::vector<TimePoint> times;
  int inFlight = 0;
  auto client = std::make_unique<RetryingHttpClient>(std::make_unique<TimingClient>(times, inFlight));
  Future<HttpResponse> response = client->send({"GET", server.url(), {}, {}});
  // Turns the loop until the first attempt was sent, its answer is in and the retry's timer is
  // set. The fake clock stands still meanwhile, so the retry cannot go out before the client is
  // freed.
  while (times.size() < 1 || inFlight > 0 || !loop.nextTimerDeadline()) {
    loop.runUntilIdle();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  client.reset();
  runUntilAnswered(loop, clock, inFlight, response);
  EXPECT_EQ(response.get().statusCode, 200);
  EXPECT_EQ(response.get().body, "ok");
  EXPECT_EQ(times.size(), 2u);
}

TEST(RetryingHttpClient, LastServiceUnavailableIsReturned) {
  EventLoop loop;
  ScriptedHttpServer server(Json::parse(R"([{"status": 503, "body": "busy"}])"));
  // The second argument allows one retry, hence two requests in all. The single scripted 503
  // answers both, and the last one comes back as a normal response with its body. This loop has a
  // real clock, so the wait really passes.
  RetryingHttpClient client(std::make_unique<CurlHttpClient>(), 1);
  const HttpResponse response = waitFor(client.send({"GET", server.url(), {}, {}}));
  EXPECT_EQ(response.statusCode, 503);
  EXPECT_EQ(response.body, "busy");
  EXPECT_EQ(server.received().size(), 2u);
}

// The parameter name is matched in any case and found after other parameters, and its value loses
// its quotes and capitals. Without a charset, a byte that is not UTF-8 becomes U+FFFD; an unknown
// charset name does not make decoding fail.
TEST(ContentCharset, ReadsTheCharsetParameter) {
  EXPECT_EQ(charsetOfContentType("text/html; Charset=\"UTF-8\""), "utf-8");
  EXPECT_EQ(charsetOfContentType("text/html;q=1;charset=latin1"), "latin1");
  EXPECT_EQ(charsetOfContentType("application/json"), std::nullopt);
  EXPECT_EQ(decodeBody("\xff", std::nullopt), "\xEF\xBF\xBD");
  EXPECT_EQ(decodeBody("ok", std::string("no-such-charset")), "ok");
}

}  // namespace curl_client_test
}  // namespace base
