#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "base/net/http_server.h"
#include "base/net/http_server_request.h"
#include "base/net/outgoing_bytes.h"
#include "base/process/run_process.h"
#include "base/tests/support/bounded_run.h"
#include "base/tests/support/received_segments.h"
#include "base/tests/support/curl_peer.h"

namespace base {
namespace net_http_server_test {

using tovik::curl_peer::runCurl;

std::string serverUrl(const HttpServer& server, const std::string& target) {
  return "http://127.0.0.1:" + std::to_string(server.port()) + target;
}

TEST(HttpServerRequestHead, ParsesTheRequestLineHeadersAndQuery) {
  auto request = parseHttpRequestHead("GET /tap?x=1.5&y=%32&text=a+b%C3%A9&x=9 HTTP/1.1\r\nHost: 127.0.0.1:5\r\nX-A:  v \r\n\r\n");
  ASSERT_TRUE(request);
  EXPECT_EQ(request->path, "/tap");
  EXPECT_EQ(*request->param("x"), "9");
  EXPECT_EQ(*request->param("y"), "2");
  EXPECT_EQ(*request->param("text"), "a bé");
  EXPECT_EQ(*request->header("host"), "127.0.0.1:5");
  EXPECT_EQ(*request->header("x-a"), "v");
  const char* malformed[] = {
      "GET /x HTTP/2\r\n\r\n",       "GET x HTTP/1.1\r\n\r\n",         "GET /x?a=%G1 HTTP/1.1\r\n\r\n",
      "GET /x?a=%4 HTTP/1.1\r\n\r\n", "GET /x HTTP/1.1\r\nbad\r\n\r\n", "POST /x HTTP/1.1\r\nContent-Length: 3\r\n\r\n",
      "GET /x HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n",
  };
  for (const char* head : malformed) EXPECT_FALSE(parseHttpRequestHead(head)) << head;
}

TEST(HttpServer, AnswersWithContentLengthAndRunsAfterTheAnswer) {
  EventLoop loop;
  std::vector<std::string> order;
  HttpServer server(loop, [&](HttpServerRequest request) {
    order.push_back("handled " + request.path);
    HttpServerResponse response;
    response.status = request.path == "/missing" ? 404 : 200;
    response.body = "seen " + request.path + " " + (request.param("q") ? *request.param("q") : "-");
    response.afterSent = [&] { order.push_back("after"); };
    return makeReadyFuture(std::move(response));
  });
  server.listenOnLoopback(0);
  ASSERT_NE(server.port(), 0);
  auto answer = runCurl(loop, {serverUrl(server, "/hello?q=a%20b")});
  EXPECT_EQ(answer.status, 200);
  EXPECT_EQ(answer.body, "seen /hello a b");
  EXPECT_NE(answer.headers.find("Content-Length: 15"), std::string::npos) << answer.headers;
  loop.runUntilIdle();
  EXPECT_EQ(order, (std::vector<std::string>{"handled /hello", "after"}));
  EXPECT_EQ(runCurl(loop, {serverUrl(server, "/missing")}).status, 404);
}

TEST(HttpServer, AHandlerThatFailsAtOnceOrLaterIsAnsweredWithServerError) {
  EventLoop loop;
  HttpServer server(loop, [](HttpServerRequest request) -> Future<HttpServerResponse> {
    if (request.path == "/throws") throw std::runtime_error("broke at once");
    return makeFailedFuture<HttpServerResponse>(std::make_exception_ptr(std::runtime_error("broke later")));
  });
  server.listenOnLoopback(0);
  auto atOnce = runCurl(loop, {serverUrl(server, "/throws")});
  auto later = runCurl(loop, {serverUrl(server, "/later")});
  EXPECT_EQ(atOnce.status, 500);
  EXPECT_EQ(atOnce.body, "broke at once");
  EXPECT_EQ(later.status, 500);
  EXPECT_EQ(later.body, "broke later");
}

TEST(HttpServer, ProgramsStartedWhileItListensInheritNoSocketOfIt) {
  EventLoop loop;
  HttpServer server(loop, [](HttpServerRequest) { return makeReadyFuture(HttpServerResponse{}); });
  server.listenOnLoopback(0);
  ASSERT_NE(server.port(), 0);
  ProcessOptions options{.program = "/bin/sh", .arguments = {"-c", "ls -l /proc/$$/fd"}};
  const ProcessResult result = waitFor(runProcess(options, std::chrono::seconds(10)));
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.standardOutput.find("socket:"), std::string::npos) << result.standardOutput;
}

TEST(HttpServer, OversizedAndMalformedRequestsAreClosedUnanswered) {
  EventLoop loop;
  int handled = 0;
  HttpServer server(loop, [&](HttpServerRequest) {
    ++handled;
    return makeReadyFuture(HttpServerResponse{});
  });
  server.listenOnLoopback(0);
  auto huge = runCurl(loop, {"-H", "X-Big: " + std::string(20000, 'a'), serverUrl(server, "/x")});
  EXPECT_EQ(huge.status, 0);
  auto body = runCurl(loop, {"--data", "abc", serverUrl(server, "/x")});
  EXPECT_EQ(body.status, 0);
  EXPECT_EQ(handled, 0);
}

TEST(HttpServer, ATakenPortFailsToBindAndCloseStopsServing) {
  EventLoop loop;
  HttpServer first(loop, [](HttpServerRequest) { return makeReadyFuture(HttpServerResponse{}); });
  first.listenOnLoopback(0);
  HttpServer second(loop, [](HttpServerRequest) { return makeReadyFuture(HttpServerResponse{}); });
  EXPECT_THROW(second.listenOnLoopback(first.port()), std::system_error);
  std::string url = serverUrl(first, "/");
  first.close();
  EXPECT_EQ(runCurl(loop, {url}).status, 0);
}

int connectTo(const HttpServer& server) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(server.port());
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Lets the loop see what the kernel has for it (a connection, bytes, a close).
void pump(EventLoop& loop) {
  for (int i = 0; i < 20; ++i) {
    loop.runUntilIdle();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// 1 when the server closed the connection, 0 while it is open, -1 when data came.
int peerState(int fd) {
  char byte;
  const ssize_t got = ::recv(fd, &byte, 1, MSG_DONTWAIT);
  if (got == 0) return 1;
  return got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) ? 0 : -1;
}

TEST(HttpServer, AConnectionThatSendsNoRequestIsClosedAfterTheIdleTimeOut) {
  FakeClock clock;
  EventLoop loop(clock);
  HttpServer server(loop, [](HttpServerRequest) { return makeReadyFuture(HttpServerResponse{}); });
  server.listenOnLoopback(0);
  const int idle = connectTo(server);
  ASSERT_GE(idle, 0);
  const int partial = connectTo(server);
  ASSERT_GE(partial, 0);
  ASSERT_GT(::send(partial, "GET / HTTP/1.1\r\n", 16, MSG_NOSIGNAL), 0);
  pump(loop);
  clock.advance(HttpServer::kIdleTimeout - std::chrono::seconds(1));
  pump(loop);
  EXPECT_EQ(peerState(idle), 0);
  EXPECT_EQ(peerState(partial), 0);
  clock.advance(std::chrono::seconds(2));
  pump(loop);
  EXPECT_EQ(peerState(idle), 1);
  EXPECT_EQ(peerState(partial), 1) << "half a request head is idle too";
  ::close(idle);
  ::close(partial);
}

TEST(HttpServer, RunningOutOfDescriptorsPausesAcceptingAndItGoesOnAfterwards) {
  FakeClock clock;
  EventLoop loop(clock);
  int handled = 0;
  HttpServer server(loop, [&](HttpServerRequest) {
    ++handled;
    return makeReadyFuture(HttpServerResponse{200, "text/plain", "still here", nullptr});
  });
  server.listenOnLoopback(0);
  const int client = connectTo(server);
  ASSERT_GE(client, 0);
  const std::string request = "GET /x HTTP/1.1\r\n\r\n";
  ASSERT_EQ(::send(client, request.data(), request.size(), MSG_NOSIGNAL), ssize_t(request.size()));

  // Every descriptor taken: the server cannot accept the waiting connection.
  rlimit limit{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &limit), 0);
  const rlimit saved = limit;
  limit.rlim_cur = std::min<rlim_t>(limit.rlim_cur, 4096);
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &limit), 0);
  std::vector<int> flood;
  for (int fd; (fd = ::dup(client)) >= 0;) flood.push_back(fd);
  ASSERT_EQ(errno, EMFILE);
  pump(loop);
  clock.advance(HttpServer::kAcceptRetryDelay * 3);
  pump(loop);
  for (int fd : flood) ::close(fd);
  ::setrlimit(RLIMIT_NOFILE, &saved);
  EXPECT_EQ(handled, 0);

  clock.advance(HttpServer::kAcceptRetryDelay);
  pump(loop);
  EXPECT_EQ(handled, 1) << "accepting went on once descriptors were free";
  char answer[512] = {};
  const ssize_t got = ::recv(client, answer, sizeof(answer) - 1, MSG_DONTWAIT);
  EXPECT_GT(got, 0);
  EXPECT_NE(std::string(answer).find("still here"), std::string::npos) << answer;
  ::close(client);
}

}  // namespace net_http_server_test
}  // namespace base

namespace base {
namespace net_http_server_bodies_test {

using tovik::curl_peer::runCurl;

TEST(HttpServerBodies, ABoundedBodyIsReadWholeAndALargerOneAnswered413) {
  EventLoop loop;
  std::vector<std::string> bodies;
  HttpServer server(loop, [&](HttpServerRequest request) {
    bodies.push_back(request.body);
    HttpServerResponse response;
    response.body = std::to_string(request.body.size());
    response.headers.emplace_back("X-Seen", "yes");
    return makeReadyFuture(std::move(response));
  });
  server.setMaxBodyBytes(100000);
  server.listenOnLoopback(0);
  const std::string url = "http://127.0.0.1:" + std::to_string(server.port()) + "/x";
  auto fits = runCurl(loop, {"--data-binary", std::string(100000, 'b'), url});
  EXPECT_EQ(fits.status, 200);
  EXPECT_EQ(fits.body, "100000");
  EXPECT_NE(fits.headers.find("X-Seen: yes"), std::string::npos) << fits.headers;
  auto over = runCurl(loop, {"--data-binary", std::string(100001, 'b'), url});
  EXPECT_EQ(over.status, 413);
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_EQ(bodies[0], std::string(100000, 'b'));
}

// Waits, serving, for the server's first bytes on `fd`, or for it to close: "" then.
std::string firstAnswerBytes(EventLoop& loop, int fd) {
  for (int turn = 0; turn < 4000; ++turn) {
    loop.runUntilIdle();
    char bytes[512];
    const ssize_t got = ::recv(fd, bytes, sizeof bytes, MSG_DONTWAIT);
    if (got > 0) return std::string(bytes, std::size_t(got));
    if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) return {};
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return {};
}

bool sendAll(int fd, const std::string& bytes) {
  return ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == ssize_t(bytes.size());
}

TEST(HttpServerBodies, TheHeadCheckAnswersBeforeAnyOfTheBodyIsRead) {
  EventLoop loop;
  std::vector<std::string> bodies;
  HttpServer server(loop, [&](HttpServerRequest request) {
    bodies.push_back(request.body);
    return makeReadyFuture(HttpServerResponse{});
  });
  server.setMaxBodyBytes(std::size_t(4) << 20);
  server.setHeadCheck([](const HttpServerRequest& head) -> std::optional<HttpServerResponse> {
    if (head.header("x-key")) return std::nullopt;
    return HttpServerResponse{401, "text/plain", "no key", nullptr};
  });
  server.listenOnLoopback(0);
  // Announced and never sent: the refusal comes at once, and the handler never runs.
  const int refused = net_http_server_test::connectTo(server);
  ASSERT_GE(refused, 0);
  ASSERT_TRUE(sendAll(refused, "POST /x HTTP/1.1\r\nContent-Length: 4194304\r\n\r\nabc"));
  EXPECT_EQ(firstAnswerBytes(loop, refused).rfind("HTTP/1.1 401", 0), 0u);
  ::close(refused);
  const std::string url = "http://127.0.0.1:" + std::to_string(server.port()) + "/x";
  EXPECT_EQ(runCurl(loop, {"-H", "X-Key: 1", "--data-binary", "body", url}).status, 200);
  EXPECT_EQ(bodies, (std::vector<std::string>{"body"}));
}

// Reads, serving, until the server closed the connection or `bound` turns passed.
std::string answersUntilClosed(EventLoop& loop, int fd, bool& closed) {
  std::string seen;
  closed = false;
  for (int turn = 0; turn < 400 && !closed; ++turn) {
    loop.runUntilIdle();
    char bytes[512];
    const ssize_t got = ::recv(fd, bytes, sizeof bytes, MSG_DONTWAIT);
    if (got > 0) seen.append(bytes, std::size_t(got));
    closed = got == 0;
    if (got < 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return seen;
}

std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

std::uint16_t localPortOf(int fd) {
  sockaddr_in address{};
  socklen_t size = sizeof address;
  if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) return 0;
  return ntohs(address.sin_port);
}

// Each request carries the ports of the connection it came on, the server's and the peer's,
// however many came on that connection before it.
TEST(HttpServerBodies, AKeptConnectionAnswersRequestsInTurnUntilOneAsksToClose) {
  EventLoop loop;
  std::vector<std::string> bodies;
  std::vector<std::pair<std::uint16_t, std::uint16_t>> ports;
  HttpServer server(loop, [&](HttpServerRequest request) {
    bodies.push_back(request.body);
    ports.emplace_back(request.localPort, request.peerPort);
    return makeReadyFuture(HttpServerResponse{200, "text/plain", "ok " + request.body, nullptr});
  });
  server.setMaxBodyBytes(64);
  server.setKeepAlive(true);
  server.setHeadCheck([](const HttpServerRequest& head) -> std::optional<HttpServerResponse> {
    if (head.path != "/refused") return std::nullopt;
    return HttpServerResponse{401, "text/plain", "no", nullptr};
  });
  server.listenOnLoopback(0);
  struct Case {
    std::string requests;
    std::size_t answers;
    bool kept;
  };
  const Case cases[] = {
      // Two sent at once, then a third asking to close: three answers, then the end.
      {"POST /a HTTP/1.1\r\nContent-Length: 1\r\n\r\n1POST /a HTTP/1.1\r\nContent-Length: 1\r\n\r\n2"
       "POST /a HTTP/1.1\r\nConnection: Close\r\nContent-Length: 1\r\n\r\n3",
       3, false},
      {"GET /a HTTP/1.1\r\n\r\n", 1, true},
      {"GET /a HTTP/1.0\r\n\r\n", 1, false},
      {"POST /refused HTTP/1.1\r\nContent-Length: 1\r\n\r\nx", 1, false},
      {"POST /a HTTP/1.1\r\nContent-Length: 65\r\n\r\n", 1, false},
  };
  for (const Case& each : cases) {
    const int fd = net_http_server_test::connectTo(server);
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(sendAll(fd, each.requests));
    const std::size_t handledBefore = ports.size();
    bool closed = false;
    const std::string seen = answersUntilClosed(loop, fd, closed);
    for (std::size_t i = handledBefore; i < ports.size(); ++i)
      EXPECT_EQ(ports[i], std::make_pair(server.port(), localPortOf(fd))) << "request " << i;
    EXPECT_EQ(occurrences(seen, "HTTP/1.1 "), each.answers) << seen;
    EXPECT_EQ(closed, !each.kept) << seen;
    EXPECT_EQ(occurrences(seen, "Connection: keep-alive\r\n"), each.kept ? each.answers : each.answers - 1)
        << seen;
    ::close(fd);
  }
  EXPECT_EQ(bodies, (std::vector<std::string>{"1", "2", "3", "", ""}));
}

TEST(HttpServerBodies, AnAnnouncedBodyTakesMemoryOnlyAsItArrives) {
  TempDir folder("tovik-http-bodies");
  const std::string whole = folder.file("body");
  writeFileAtomically(whole, std::string(std::size_t(3) << 20, 'w'));
  // 100 peers announcing 8 MiB each would need 800 MiB set aside: far past the bound.
  const std::string outcome = tovik::bounded::runBounded(
      [&] {
        EventLoop loop;
        std::vector<std::size_t> sizes;
        HttpServer server(loop, [&](HttpServerRequest request) {
          sizes.push_back(request.body.size());
          return makeReadyFuture(HttpServerResponse{});
        });
        server.setMaxBodyBytes(std::size_t(8) << 20);
        server.listenOnLoopback(0);
        std::vector<int> held;
        for (int i = 0; i < 100; ++i) {
          held.push_back(net_http_server_test::connectTo(server));
          if (held.back() < 0 || !sendAll(held.back(), "POST /x HTTP/1.1\r\nContent-Length: 8388608\r\n\r\n" +
                                                           std::string(1024, 'b')))
            throw std::runtime_error("could not announce a body");
        }
        // Heads read in the order they came: one answered after them means all were read.
        const int probe = net_http_server_test::connectTo(server);
        if (!sendAll(probe, "GET /probe HTTP/1.1\r\n\r\n") || firstAnswerBytes(loop, probe).empty())
          throw std::runtime_error("the server stopped answering");
        const std::string url = "http://127.0.0.1:" + std::to_string(server.port()) + "/x";
        if (runCurl(loop, {"-H", "Expect:", "--data-binary", "@" + whole, url}).status != 200)
          throw std::runtime_error("a whole body was not taken");
        if (sizes != std::vector<std::size_t>{0, std::size_t(3) << 20})
          throw std::runtime_error("bodies cut");
        for (int fd : held) ::close(fd);
        ::close(probe);
      },
      {.memoryMiB = 512});
  EXPECT_EQ(outcome, "ok");
}

TEST(HttpServerBodies, AStreamedAnswerGoesOutInPiecesUntilClosedAndSeesThePeerLeave) {
  EventLoop loop;
  std::shared_ptr<HttpResponseStream> open;
  int closedCalls = 0;
  HttpServer server(loop, [&](HttpServerRequest) {
    HttpServerResponse response;
    response.contentType = "text/event-stream";
    response.stream = [&](std::shared_ptr<HttpResponseStream> stream) {
      open = stream;
      stream->onClosed([&] { ++closedCalls; });
      stream->write("one ");
      EventLoop::current().post([stream] {
        stream->write("two");
        stream->close();
      });
    };
    return makeReadyFuture(std::move(response));
  });
  server.listenOnLoopback(0);
  auto answer = runCurl(loop, {"http://127.0.0.1:" + std::to_string(server.port()) + "/s"});
  EXPECT_EQ(answer.body, "one two");
  EXPECT_NE(answer.headers.find("Transfer-Encoding: chunked"), std::string::npos) << answer.headers;
  loop.runUntilIdle();
  EXPECT_EQ(closedCalls, 1);
  ASSERT_TRUE(open);
  EXPECT_FALSE(open->isOpen());
  EXPECT_FALSE(open->write("late"));
}

// Reads until what came ends with `end`, serving the loop; a generous bound.
std::string readUntilEnd(EventLoop& loop, int fd, const std::string& end) {
  std::string seen;
  for (int turn = 0; turn < 4000; ++turn) {
    if (seen.size() >= end.size() && seen.compare(seen.size() - end.size(), end.size(), end) == 0) break;
    loop.runUntilIdle();
    char bytes[64 * 1024];
    const ssize_t got = ::recv(fd, bytes, sizeof bytes, MSG_DONTWAIT);
    if (got == 0) break;
    if (got > 0) seen.append(bytes, std::size_t(got));
    if (got < 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return seen;
}

TEST(HttpServerBodies, AnAnswerLeavesInOneWriteWithAStreamsHeadAndLargeOnesWhole) {
  EventLoop loop;
  std::string large;
  for (int i = 0; large.size() < (std::size_t(3) << 20); ++i) large += std::to_string(i) + ",";
  HttpServer server(loop, [&](HttpServerRequest request) {
    HttpServerResponse response;
    if (request.path == "/stream") {
      response.contentType = "text/event-stream";
      response.stream = [](std::shared_ptr<HttpResponseStream> stream) {
        OutgoingBytes event("data: ");
        event.add(std::make_shared<const std::string>("first")).add("\n\n");
        stream->writeParts(std::move(event));
      };
    } else {
      response.body = request.path == "/large" ? large : "small";
    }
    return makeReadyFuture(std::move(response));
  });
  server.setKeepAlive(true);
  server.listenOnLoopback(0);
  struct Case {
    const char* path;
    std::string end;
    // Small enough for one segment: then one write is one segment.
    bool small;
  };
  const Case cases[] = {
      {"/plain", "\r\n\r\nsmall", true},
      // The stream's head goes with the piece its opening wrote, not before it.
      {"/stream", "\r\n\r\nd\r\ndata: first\n\n\r\n", true},
      {"/large", large, false},
  };
  for (const Case& each : cases) {
    const int fd = net_http_server_test::connectTo(server);
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(sendAll(fd, std::string("GET ") + each.path + " HTTP/1.1\r\n\r\n"));
    const std::string seen = readUntilEnd(loop, fd, each.end);
    ASSERT_TRUE(seen.size() >= each.end.size() && seen.ends_with(each.end)) << each.path << ": " << seen.substr(0, 300);
    EXPECT_EQ(seen.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << seen.substr(0, 300);
    if (each.small) {
      EXPECT_EQ(tovik::received_segments::dataSegmentsIn(fd), 1u) << each.path;
    } else {
      EXPECT_NE(seen.find("Content-Length: " + std::to_string(large.size()) + "\r\n"), std::string::npos);
    }
    ::close(fd);
  }
}

}  // namespace net_http_server_bodies_test
}  // namespace base
