// The tool server as a raw client meets it: who is let in (decided on the head alone, before a
// body is read), what a wrong method is told, the comment lines that keep a quiet stream open,
// and the end of a session whose client posts but never reads its stream.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "agent_tools/mcp/embedded_mcp_server.h"
#include "agent_tools/mcp/mcp_request_guard.h"
#include "agent_tools/mcp/mcp_result_conversion.h"
#include "agent_tools/mcp/tool_registry.h"
#include "agent_tools/mcp/tool_set.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "base/net/http_server_request.h"
#include "base/tests/support/curl_peer.h"
#include "base/tests/support/received_segments.h"

namespace tovik::agent_tools {
namespace embedded_mcp_server_streams_test {

using curl_peer::runCurl;

// One tool, "big", whose text is a mebibyte.
class BigTool final : public McpToolSet {
 public:
  base::Json definitions() const override { return base::Json::array(); }
  base::Future<std::optional<base::Json>> call(const std::string& name, const base::Json&) override {
    if (name != "big") return base::makeReadyFuture(std::optional<base::Json>());
    base::Json item{{"type", "text"}, {"text", std::string(std::size_t(1) << 20, 'x')}};
    return base::makeReadyFuture(
        std::optional<base::Json>(base::Json{{"content", base::Json::array({item})}}));
  }
};

// A client on a plain socket that reads only when told to.
class RawPeer {
 public:
  RawPeer(std::uint16_t port, int receiveBuffer = 0) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
    if (receiveBuffer > 0) ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    const int on = 1;
    ::setsockopt(fd_, SOL_SOCKET, SO_TIMESTAMPNS, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  ~RawPeer() { ::close(fd_); }
  RawPeer(const RawPeer&) = delete;
  RawPeer& operator=(const RawPeer&) = delete;

  bool send(const std::string& bytes) {
    return connected_ && ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == ssize_t(bytes.size());
  }
  // Serves the loop until what was read holds `text`; false once the server closed first or
  // after a generous bound.
  bool readUntil(base::EventLoop& loop, const std::string& text) {
    for (int turn = 0; turn < 4000; ++turn) {
      if (seen.find(text) != std::string::npos) return true;
      if (!readSome(loop)) return seen.find(text) != std::string::npos;
    }
    return false;
  }
  // Reads without serving the loop, until what was read holds `text` or a bound of `turns`
  // waits of 5 ms (generous unless told).
  bool readUntilUnserved(const std::string& text, int turns = 4000) {
    for (int turn = 0; turn < turns; ++turn) {
      if (seen.find(text) != std::string::npos) return true;
      const ssize_t got = take();
      if (got == 0) return seen.find(text) != std::string::npos;
      if (got < 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }
  // Serves the loop until the server has ended the connection.
  bool waitClosed(base::EventLoop& loop) {
    for (int turn = 0; turn < 4000; ++turn)
      if (!readSome(loop)) return true;
    return false;
  }
  // Serves the loop a little and takes what came; false once the connection has ended.
  bool readSome(base::EventLoop& loop) {
    loop.runUntilIdle();
    const ssize_t got = take();
    if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) return false;
    if (got < 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return true;
  }
  // The data segments taken in so far: one per write of the server, as it holds nothing back.
  std::uint32_t dataSegmentsIn() const { return received_segments::dataSegmentsIn(fd_); }
  // When the bytes that end the first `text` read entered the loopback, as the kernel stamped
  // them in the sender's write (nanoseconds); 0 when not read.
  std::int64_t sentAt(const std::string& text) const {
    const std::size_t at = seen.find(text);
    if (at == std::string::npos) return 0;
    for (const auto& [upTo, stamp] : stamps_)
      if (upTo >= at + text.size()) return stamp;
    return 0;
  }

  std::string seen;

 private:
  ssize_t take() {
    char bytes[4096];
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(timespec))];
    iovec io{bytes, sizeof bytes};
    msghdr message{};
    message.msg_iov = &io;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    const ssize_t got = ::recvmsg(fd_, &message, MSG_DONTWAIT);
    if (got <= 0) return got;
    seen.append(bytes, std::size_t(got));
    std::int64_t stamp = 0;
    for (cmsghdr* part = CMSG_FIRSTHDR(&message); part; part = CMSG_NXTHDR(&message, part)) {
      if (part->cmsg_level != SOL_SOCKET || part->cmsg_type != SCM_TIMESTAMPNS) continue;
      timespec time{};
      std::memcpy(&time, CMSG_DATA(part), sizeof time);
      stamp = std::int64_t(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
    }
    stamps_.emplace_back(seen.size(), stamp);
    return got;
  }

  int fd_;
  bool connected_ = false;
  // Where each read ended in `seen`, and its stamp.
  std::vector<std::pair<std::size_t, std::int64_t>> stamps_;
};

std::string streamRequest(const EmbeddedMcpServer& server) {
  return "GET /tovik-mcp HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(*server.port()) +
         "\r\nAuthorization: Bearer " + server.token() + "\r\n\r\n";
}

base::HttpServerRequest headWith(std::vector<std::pair<std::string, std::string>> headers) {
  base::HttpServerRequest request;
  request.headers = std::move(headers);
  return request;
}

TEST(McpRequestGuard, TakesTheSchemeInAnyCaseAndTheOwnIpv6Origin) {
  const std::string token(64, 'a');
  struct Case {
    std::vector<std::pair<std::string, std::string>> headers;
    int status;
  };
  const std::vector<Case> cases{
      {{{"host", "127.0.0.1:9"}, {"authorization", "Bearer " + token}}, 0},
      {{{"host", "127.0.0.1:9"}, {"authorization", "bearer " + token}}, 0},
      {{{"host", "127.0.0.1:9"}, {"authorization", "BEARER  " + token}}, 0},
      {{{"host", "[::1]:9"}, {"origin", "http://[::1]:9"}, {"authorization", "Bearer " + token}}, 0},
      {{{"host", "127.0.0.1:9"}, {"authorization", "Bearer" + token}}, 401},
      {{{"host", "127.0.0.1:9"}, {"authorization", "Basic " + token}}, 401},
      {{{"host", "127.0.0.1:9"}, {"authorization", "bearer "}}, 401},
      {{{"host", "127.0.0.1:9"}}, 401},
      {{{"host", "[::1]:9"}, {"origin", "http://[::1]:10"}, {"authorization", "Bearer " + token}}, 403},
      {{{"host", "[::1]:9"}, {"origin", "http://[::2]:9"}, {"authorization", "Bearer " + token}}, 403},
  };
  for (const Case& each : cases)
    EXPECT_EQ(mcpRequestRefusal(headWith(each.headers), 9, token), each.status) << each.headers.back().second;
}

TEST(EmbeddedMcpServer, ARequestWithoutTheTokenIsRefusedOnItsHeadAlone) {
  base::EventLoop loop;
  EmbeddedMcpServer server;
  base::waitFor(server.start(std::make_shared<BigTool>(), 0));
  // Four mebibytes announced, none sent: the refusal does not wait for them.
  RawPeer peer(*server.port());
  ASSERT_TRUE(peer.send("POST /tovik-mcp/message?sessionId=x HTTP/1.1\r\nHost: 127.0.0.1:" +
                        std::to_string(*server.port()) + "\r\nContent-Length: 4194304\r\n\r\n"));
  EXPECT_TRUE(peer.readUntil(loop, "\r\n\r\nMissing or wrong token")) << peer.seen;
  EXPECT_EQ(peer.seen.rfind("HTTP/1.1 401 ", 0), 0u) << peer.seen;
  base::waitFor(server.stop());
}

TEST(EmbeddedMcpServer, AWrongMethodIsToldWhichOneIsAllowed) {
  base::EventLoop loop;
  EmbeddedMcpServer server;
  base::waitFor(server.start(std::make_shared<BigTool>(), 0));
  const std::string origin = "http://127.0.0.1:" + std::to_string(*server.port());
  const std::vector<std::string> auth{"-H", "Authorization: Bearer " + server.token()};
  for (const auto& [method, path, allowed] :
       {std::tuple{"POST", "/tovik-mcp", "GET"}, std::tuple{"GET", "/tovik-mcp/message", "POST"},
        std::tuple{"DELETE", "/tovik-mcp", "GET"}}) {
    std::vector<std::string> arguments = auth;
    arguments.insert(arguments.end(), {"-X", method, origin + path});
    const curl_peer::CurlAnswer answer = runCurl(loop, arguments);
    EXPECT_EQ(answer.status, 405) << method << " " << path;
    EXPECT_NE(answer.headers.find(std::string("Allow: ") + allowed + "\r\n"), std::string::npos)
        << answer.headers;
  }
  base::waitFor(server.stop());
}

TEST(EmbeddedMcpServer, AQuietStreamGetsACommentLineAtEveryInterval) {
  base::FakeClock clock;
  base::EventLoop loop(clock);
  EmbeddedMcpServer server;
  base::waitFor(server.start(std::make_shared<BigTool>(), 0));
  RawPeer peer(*server.port());
  ASSERT_TRUE(peer.send(streamRequest(server)));
  ASSERT_TRUE(peer.readUntil(loop, "sessionId=")) << peer.seen;
  // One chunk of the stream: its size, then the comment line.
  const std::string keepAlive = "e\r\n: keep-alive\n\n\r\n";
  const auto keptAlive = [&] {
    std::size_t count = 0;
    for (std::size_t at = peer.seen.find(keepAlive); at != std::string::npos;
         at = peer.seen.find(keepAlive, at + 1))
      ++count;
    return count;
  };
  clock.advance(EmbeddedMcpServer::kKeepAliveInterval - std::chrono::seconds(1));
  for (int turn = 0; turn < 20; ++turn) ASSERT_TRUE(peer.readSome(loop));
  EXPECT_EQ(keptAlive(), 0u) << "early: " << peer.seen;
  clock.advance(std::chrono::seconds(2));
  ASSERT_TRUE(peer.readUntil(loop, keepAlive)) << peer.seen;
  clock.advance(EmbeddedMcpServer::kKeepAliveInterval);
  for (int turn = 0; turn < 4000 && keptAlive() < 2; ++turn) ASSERT_TRUE(peer.readSome(loop));
  EXPECT_EQ(keptAlive(), 2u) << peer.seen;
  EXPECT_EQ(server.openStreams(), 1u);
  base::waitFor(server.stop());
}

// One tool, "where", that answers with nothing and notes the thread it ran on.
class WhereTool final : public McpToolSet {
 public:
  base::Json definitions() const override {
    return base::Json::array({base::Json{{"name", "where"}, {"description", "d"}}});
  }
  base::Future<std::optional<base::Json>> call(const std::string& name, const base::Json&) override {
    if (name != "where") return base::makeReadyFuture(std::optional<base::Json>());
    ranOn.push_back(std::this_thread::get_id());
    return base::makeReadyFuture(std::optional<base::Json>(base::Json{{"content", base::Json::array()}}));
  }
  std::vector<std::thread::id> ranOn;
};

std::string postRequest(const EmbeddedMcpServer& server, const std::string& path, const std::string& body) {
  return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(*server.port()) +
         "\r\nAuthorization: Bearer " + server.token() +
         "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

TEST(EmbeddedMcpServer, TheProtocolIsAnsweredWhileTheStudioLoopIsBusyAndToolsRunOnThatLoop) {
  base::EventLoop loop;
  auto tools = std::make_shared<WhereTool>();
  EmbeddedMcpServer server;
  base::waitFor(server.start(tools, 0));
  // Nothing below serves the test's loop until the tool call: it stands for a busy studio.
  RawPeer stream(*server.port());
  ASSERT_TRUE(stream.send(streamRequest(server)));
  ASSERT_TRUE(stream.readUntilUnserved("sessionId=")) << stream.seen;
  ASSERT_TRUE(stream.readUntilUnserved("\n\n")) << stream.seen;
  const std::size_t at = stream.seen.find("data: ") + 6;
  const std::string path = stream.seen.substr(at, stream.seen.find('\n', at) - at);
  // Several messages on one kept connection.
  RawPeer poster(*server.port());
  const char* messages[] = {
      R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{"protocolVersion":"2025-06-18"}})",
      R"({"jsonrpc":"2.0","id":2,"method":"ping"})",
      R"({"jsonrpc":"2.0","id":3,"method":"tools/list"})",
  };
  for (const char* message : messages) ASSERT_TRUE(poster.send(postRequest(server, path, message)));
  EXPECT_TRUE(stream.readUntilUnserved(R"("id":3,"result":{"tools":[{"name":"where")")) << stream.seen;
  EXPECT_NE(stream.seen.find(R"("id":1,"result":{"protocolVersion":"2025-06-18")"), std::string::npos);
  EXPECT_NE(stream.seen.find(R"({"jsonrpc":"2.0","id":2,"result":{}})"), std::string::npos);
  EXPECT_TRUE(poster.readUntilUnserved("Accepted")) << poster.seen;

  ASSERT_TRUE(poster.send(postRequest(
      server, path, R"({"jsonrpc":"2.0","id":4,"method":"tools/call","params":{"name":"where"}})")));
  EXPECT_TRUE(
      stream.readUntil(loop, R"("id":4,"result":{"content":[{"type":"text","text":""}],"isError":false})"))
      << stream.seen;
  EXPECT_EQ(tools->ranOn, std::vector<std::thread::id>{std::this_thread::get_id()});
  base::waitFor(server.stop());
  EXPECT_EQ(server.openStreams(), 0u);
}

#ifdef __SANITIZE_ADDRESS__
extern "C" void __sanitizer_purge_allocator();
#endif

std::size_t residentBytes() {
#ifdef __SANITIZE_ADDRESS__
  // The address checker holds freed blocks back for a while: they are let go before the count.
  __sanitizer_purge_allocator();
#endif
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * std::size_t(::sysconf(_SC_PAGESIZE));
}

// Posts `calls` calls of "big" on the session of `reader`'s stream, which is not read meanwhile.
std::string openSession(base::EventLoop& loop, const EmbeddedMcpServer& server, RawPeer& reader) {
  EXPECT_TRUE(reader.send(streamRequest(server)));
  EXPECT_TRUE(reader.readUntil(loop, "sessionId=")) << reader.seen;
  EXPECT_TRUE(reader.readUntil(loop, "\n\n")) << reader.seen;
  const std::size_t at = reader.seen.find("sessionId=") + 10;
  return reader.seen.substr(at, 32);
}

// What the client waits for comes first and whole: the stream's head with its endpoint, and an
// answer made at once on its stream before the post's own 202.
TEST(EmbeddedMcpServer, AStreamOpensInOneWriteAndAnAnswerMadeAtOnceLeavesBeforeItsPostIsAccepted) {
  base::EventLoop loop;
  EmbeddedMcpServer server;
  base::waitFor(server.start(std::make_shared<BigTool>(), 0));
  RawPeer stream(*server.port());
  const std::string path = "/tovik-mcp/message?sessionId=" + openSession(loop, server, stream);
  EXPECT_EQ(stream.dataSegmentsIn(), 1u) << stream.seen;
  const std::string messages[] = {
      R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{"protocolVersion":"2025-06-18"}})",
      R"({"jsonrpc":"2.0","id":2,"method":"tools/list"})",
      R"({"jsonrpc":"2.0","id":3,"method":"ping"})",
      R"({"jsonrpc":"2.0","id":4,"method":"tools/call","params":{"name":"none"}})",
  };
  for (int id = 1; id <= 3; ++id) {
    const std::uint32_t segments = stream.dataSegmentsIn();
    RawPeer poster(*server.port());
    ASSERT_TRUE(poster.send(postRequest(server, path, messages[id - 1])));
    ASSERT_TRUE(poster.readUntil(loop, "\r\n\r\nAccepted")) << poster.seen;
    const std::string reply = "\"id\":" + std::to_string(id) + ",";
    ASSERT_TRUE(stream.readUntil(loop, reply + "\"result\"")) << stream.seen;
    EXPECT_EQ(stream.dataSegmentsIn(), segments + 1) << reply;
    ASSERT_NE(stream.sentAt(reply), 0) << "no receive stamps";
    EXPECT_LT(stream.sentAt(reply), poster.sentAt("\r\n\r\nAccepted")) << reply;
  }
  // One that runs on the studio's loop is accepted without waiting for it.
  RawPeer poster(*server.port());
  ASSERT_TRUE(poster.send(postRequest(server, path, messages[3])));
  EXPECT_TRUE(poster.readUntilUnserved("\r\n\r\nAccepted")) << poster.seen;
  EXPECT_TRUE(stream.readUntil(loop, "\"id\":4,")) << stream.seen;
  base::waitFor(server.stop());
}

curl_peer::CurlAnswer postBigCalls(base::EventLoop& loop, const EmbeddedMcpServer& server, const std::string& id,
                                   int calls) {
  std::vector<std::string> arguments{
      "-H",
      "Authorization: Bearer " + server.token(),
      "-H",
      "Content-Type: application/json",
      "--data-binary",
      R"({"jsonrpc":"2.0","id":1,"method":"tools/call","params":{"name":"big"}})"};
  for (int i = 0; i < calls; ++i)
    arguments.push_back("http://127.0.0.1:" + std::to_string(*server.port()) +
                        "/tovik-mcp/message?sessionId=" + id);
  return runCurl(loop, arguments);
}

std::size_t countOf(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

// Answers that finish faster than the socket drains wait for a client that reads: it gets
// every one, however far past the unread bound they pile up meanwhile.
TEST(EmbeddedMcpServer, AClientReadingFastGetsEveryAnswerPastTheUnreadBound) {
  base::EventLoop loop;
  EmbeddedMcpServer server;
  base::waitFor(server.start(std::make_shared<BigTool>(), 0));
  RawPeer reader(*server.port());
  const std::string id = openSession(loop, server, reader);
  const curl_peer::CurlAnswer posted = postBigCalls(loop, server, id, 24);
  EXPECT_EQ(posted.status, 202);
  const std::string answer = R"({"jsonrpc":"2.0","id":1,"result":)";
  // Each answer's text is x's: its content ends where "}] first stands after them.
  const auto whole = [&] { return countOf(reader.seen, "x\"}]") == 24; };
  for (int turn = 0; turn < 100000 && !(reader.seen.size() > (std::size_t(24) << 20) && whole()); ++turn)
    if (!reader.readSome(loop)) break;
  EXPECT_TRUE(whole()) << "not every answer came whole";
  EXPECT_EQ(countOf(reader.seen, answer), 24u);
  EXPECT_EQ(server.openStreams(), 1u) << "a reading client lost its session";
  base::waitFor(server.stop());
}

TEST(EmbeddedMcpServer, AClientThatStopsReadingItsStreamHasItsSessionEndedPastTheBound) {
  base::FakeClock clock;
  base::EventLoop loop(clock);
  EmbeddedMcpServer server;
  base::waitFor(server.start(std::make_shared<BigTool>(), 0));
  RawPeer reader(*server.port(), 4096);
  const std::string id = openSession(loop, server, reader);
  ASSERT_EQ(server.openStreams(), 1u);

  const std::size_t before = residentBytes();
  ::testing::internal::CaptureStderr();
  // 64 answers of a mebibyte each, none read; then nothing taken for longer than the bound.
  const curl_peer::CurlAnswer posted = postBigCalls(loop, server, id, 64);
  EXPECT_TRUE(posted.status == 202 || posted.status == 404) << posted.status;
  clock.advance(EmbeddedMcpServer::kStalledReaderLimit + EmbeddedMcpServer::kKeepAliveInterval);
  for (int turn = 0; turn < 2000 && server.openStreams() > 0; ++turn) {
    loop.runUntilIdle();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  const std::string logged = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(server.openStreams(), 0u) << "the session outlived its unread events";
  EXPECT_NE(logged.find("[embedded_mcp] A client left "), std::string::npos) << logged;
  // The 64 mebibytes waited while the client might still have read them, once, no more.
  EXPECT_LT(residentBytes(), before + (std::size_t(96) << 20)) << "the unread events were kept twice over";
  EXPECT_TRUE(reader.waitClosed(loop));
  base::waitFor(server.stop());
}

// The reply of call `id` as the stream carries it.
std::string replyOf(int id, const base::Json& result) {
  return "\"id\":" + std::to_string(id) + ",\"result\":" + base::writeCompactJson(result);
}

std::string callMessage(int id, const std::string& tool) {
  return R"({"jsonrpc":"2.0","id":)" + std::to_string(id) + R"(,"method":"tools/call","params":{"name":")" +
         tool + R"("}})";
}

TEST(EmbeddedMcpServer, TheListingIsAnsweredWithoutTheStudioLoopAsTheToolAnswersItAndFollowsTheDisk) {
  base::EventLoop loop;
  base::TempDir project{"listing-off-loop"};
  base::makeDirectories(project.path() + "/tovik");
  base::writeFileAtomically(project.path() + "/tovik/main.tovik", "Column\n");
  auto registry = std::make_shared<ToolRegistry>(project.path());
  int announced = 0;
  base::StreamSubscription events = registry->toolCallEvents().listen([&](const ToolCallEvent& event) {
    if (event.completed && event.name == "tovik_list_files") ++announced;
  });
  EmbeddedMcpServer server;
  base::waitFor(server.start(registry, 0));
  auto [name, source] = registry->listingSource();
  server.followListing(FollowedListing{name, source, [&registry](const std::string& called, const base::Json& args) {
                                         registry->announceAnsweredCall(called, args);
                                       }});
  const auto toolAnswer = [&] {
    return toProtocolToolResult(*base::waitFor(registry->call("tovik_list_files", base::Json::object())));
  };
  const base::Json before = toolAnswer();
  RawPeer stream(*server.port());
  const std::string path = "/tovik-mcp/message?sessionId=" + openSession(loop, server, stream);
  RawPeer poster(*server.port());
  ASSERT_TRUE(poster.send(postRequest(
      server, path, R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{"protocolVersion":"2025-06-18"}})")));
  // Until the server's thread has taken the listing a call goes to the loop, served here then.
  int id = 1;
  bool answeredAlone = false;
  while (!answeredAlone && ++id < 400) {
    ASSERT_TRUE(poster.send(postRequest(server, path, callMessage(id, "tovik_list_files"))));
    answeredAlone = stream.readUntilUnserved(replyOf(id, before), 20);
    if (!answeredAlone) {
      ASSERT_TRUE(stream.readUntil(loop, replyOf(id, before))) << stream.seen;
    }
  }
  ASSERT_TRUE(answeredAlone) << stream.seen;
  // Answered here, the call leaves on its stream, in one write, before its post's 202.
  {
    const std::uint32_t segments = stream.dataSegmentsIn();
    RawPeer alone(*server.port());
    ASSERT_TRUE(alone.send(postRequest(server, path, callMessage(++id, "tovik_list_files"))));
    ASSERT_TRUE(alone.readUntilUnserved("\r\n\r\nAccepted")) << alone.seen;
    ASSERT_TRUE(stream.readUntilUnserved(replyOf(id, before))) << stream.seen;
    EXPECT_EQ(stream.dataSegmentsIn(), segments + 1);
    ASSERT_NE(stream.sentAt(replyOf(id, before)), 0) << "no receive stamps";
    EXPECT_LT(stream.sentAt(replyOf(id, before)), alone.sentAt("\r\n\r\nAccepted"));
  }

  // A document made just before the call is listed in its answer, whichever road it takes.
  base::writeFileAtomically(project.path() + "/tovik/new.tovik", "Row\n");
  const base::Json after = toolAnswer();
  ASSERT_NE(after, before);
  ASSERT_TRUE(poster.send(postRequest(server, path, callMessage(++id, "tovik_list_files"))));
  EXPECT_TRUE(stream.readUntil(loop, replyOf(id, after))) << stream.seen;
  // Every call was announced once by the registry, those answered off the loop too: ids 2 to
  // `id`, and the two asked in process here.
  // They come gathered, a little after their answers: waited for with a generous bound.
  for (int turn = 0; turn < 2000 && announced < id + 1; ++turn) {
    loop.runUntilIdle();
    if (announced < id + 1) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(announced, id + 1);
  base::waitFor(server.stop());
}

}  // namespace embedded_mcp_server_streams_test
}  // namespace tovik::agent_tools
