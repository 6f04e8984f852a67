/*
 * Checks three layers of the embedded tool server: the conversion of a tool's raw result into
 * protocol form, the server's choice and release of its port, and the session that answers
 * JSON-RPC messages. The server tests bind real loopback ports, while the session tests pass
 * messages straight to McpProtocolSession and touch no socket. Sessions share one McpServedTools,
 * which a test may change between two answers to compare the texts they give. Tests that wait on a
 * future create an EventLoop before anything else, and base::waitFor then turns the future into a
 * value or an exception.
 */
#include "agent_tools/mcp/embedded_mcp_server.h"

#include <gtest/gtest.h>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <map>

#include "agent_tools/mcp/mcp_protocol.h"
#include "agent_tools/mcp/mcp_result_conversion.h"
#include "agent_tools/mcp/tool_set.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"

namespace tovik::agent_tools {
namespace embedded_mcp_server_test {

// The smallest tool set a server can be started with, for tests that care about ports and not
// about tools.
class NoTools final : public McpToolSet {
 public:
  base::Json definitions() const override { return base::Json::array(); }
  // The empty optional is wrapped in a future that is already complete, so a call on this set
  // never stays pending.
  base::Future<std::optional<base::Json>> call(const std::string&, const base::Json&) override {
    return base::makeReadyFuture(std::optional<base::Json>());
  }
};

TEST(McpResultConversion, FillsWhatTheResultLeavesOut) {
  struct Case {
    const char* result;
    const char* expected;
  };
  // Missing or empty content becomes one empty text item, and a missing isError becomes false. An
  // image without a mimeType gets image/png, and both the resource entry and the entry without a
  // type come out as plain text items.
  const Case cases[] = {
      {R"({})", R"({"content":[{"type":"text","text":""}],"isError":false})"},
      {R"({"content":[]})", R"({"content":[{"type":"text","text":""}],"isError":false})"},
      {R"({"content":[{"type":"image","data":"QQ=="}],"isError":true})",
       R"({"content":[{"type":"image","data":"QQ==","mimeType":"image/png"}],"isError":true})"},
      {R"({"content":[{"type":"resource","text":"t"},{"text":"u"}]})",
       R"({"content":[{"type":"text","text":"t"},{"type":"text","text":"u"}],"isError":false})"},
  };
  // The comparison is on compact text, so member order and the absence of extra members count too,
  // not only the values.
  for (const Case& c : cases)
    EXPECT_EQ(base::writeCompactJson(toProtocolToolResult(base::parseJson(c.result))), c.expected)
        << c.result;
  // Defaults cover absent members only. A member of the wrong type throws: content that is no
  // array, an entry that is no object, an isError that is no boolean.
  for (const char* bad : {R"({"content":"x"})", R"({"content":[1]})", R"({"isError":"yes"})"})
    EXPECT_THROW(toProtocolToolResult(base::parseJson(bad)), std::invalid_argument) << bad;
}

TEST(EmbeddedMcpServer, PortZeroTakesTheSystemsPortAndStopForgetsTheAddress) {
  base::EventLoop loop;
  EmbeddedMcpServer server;
  base::waitFor(server.start(std::make_shared<NoTools>(), 0));
  // Must be an ASSERT, since the lines below dereference the optional port.
  ASSERT_TRUE(server.port());
  EXPECT_NE(*server.port(), 0);
  EXPECT_EQ(*server.sseUrl(), "http://localhost:" + std::to_string(*server.port()) + "/tovik-mcp");
  EXPECT_EQ(server.token().size(), 64u);
  // The second server is never started, which shows that a token exists from construction on and
  // differs between instances.
  EXPECT_NE(EmbeddedMcpServer().token(), server.token());
  base::waitFor(server.stop());
  EXPECT_FALSE(server.sseUrl());
  EXPECT_FALSE(server.port());
}

// Holds loopback ports the way another program would.
struct TakenPorts {
  // Declared before the acceptors so that it is destroyed after them; an acceptor must not outlive
  // its context.
  asio::io_context context;
  std::vector<std::unique_ptr<asio::ip::tcp::acceptor>> held;
  // Meaningful only when held is not empty; it stays 0 if no run of free ports was found, which is
  // why the tests assert on held first.
  int first = 0;
  // `count` consecutive free ports, all taken.
  explicit TakenPorts(int count) {
    // Stepping by 97 keeps the candidate runs apart for the counts used here, 1 and 16. The last
    // base tried is 59964, so base + i stays well inside 16 bits.
    for (int base = 20000; base < 60000 && held.empty(); base += 97) {
      // Local to one attempt: when a port in the run is busy, the acceptors gathered so far are
      // destroyed here and their ports are freed before the next base.
      std::vector<std::unique_ptr<asio::ip::tcp::acceptor>> run;
      for (int i = 0; i < count; ++i) {
        auto acceptor = std::make_unique<asio::ip::tcp::acceptor>(context);
        asio::error_code error;
        acceptor->open(asio::ip::tcp::v4(), error);
        acceptor->bind({asio::ip::address_v4::loopback(), static_cast<std::uint16_t>(base + i)}, error);
        if (error) break;
        acceptor->listen(asio::socket_base::max_listen_connections, error);
        run.push_back(std::move(acceptor));
      }
      // Only a complete run is kept. Filling held also ends the outer loop through its condition.
      if (static_cast<int>(run.size()) == count) {
        held = std::move(run);
        first = base;
      }
    }
  }
};

TEST(EmbeddedMcpServer, ATakenPreferredPortMovesOnAndSixteenTakenFailsNamingTheRange) {
  base::EventLoop loop;
  TakenPorts one(1);
  ASSERT_FALSE(one.held.empty());
  EmbeddedMcpServer next;
  base::waitFor(next.start(std::make_shared<NoTools>(), one.first));
  // With 20000 held, for example, the server is expected on 20001.
  EXPECT_EQ(*next.port(), one.first + 1);
  base::waitFor(next.stop());

  // The single port is still held at this point, so the search skips a run containing it: if that
  // port was 20000, the sixteen start at 20097 or later.
  TakenPorts all(16);
  ASSERT_FALSE(all.held.empty());
  EmbeddedMcpServer none;
  // A try block instead of EXPECT_THROW, because the message is examined as well as the type.
  try {
    base::waitFor(none.start(std::make_shared<NoTools>(), all.first));
    FAIL() << "started on a taken port";
  } catch (const std::logic_error& error) {
    // For a first port of 20097 this reads "Could not bind any port in 20097..20112: ", sixteen
    // ports with both ends included.
    const std::string expected = "Could not bind any port in " + std::to_string(all.first) + ".." +
                                 std::to_string(all.first + 15) + ": ";
    EXPECT_EQ(std::string(error.what()).substr(0, expected.size()), expected);
    // Some reason has to follow the colon. Its wording is left open, since it may differ between
    // systems.
    EXPECT_GT(std::string(error.what()).size(), expected.size());
  }
  EXPECT_FALSE(none.sseUrl());
}

TEST(McpProtocolSession, OffersTheAskedRevisionOrTheNewest) {
  base::EventLoop loop;
  auto tools = std::make_shared<McpServedTools>();
  for (const char* asked : {"2024-11-05", "2025-03-26", "2025-06-18", "2025-11-25", "2030-01-01"}) {
    // A new session for each revision, so no handshake can be affected by the one before it.
    auto session = std::make_shared<McpProtocolSession>(tools);
    base::Json message{
        {"jsonrpc", "2.0"}, {"id", 1}, {"method", "initialize"}, {"params", {{"protocolVersion", asked}}}};
    const std::optional<base::Json> reply = base::waitFor(McpProtocolSession::handle(session, message));
    // The four listed revisions are echoed back; the unknown 2030-01-01 is answered with
    // 2025-11-25.
    const std::string expected = std::string(asked) == "2030-01-01" ? "2025-11-25" : asked;
    EXPECT_EQ((*reply)["result"]["protocolVersion"], expected);
    EXPECT_EQ((*reply)["result"]["serverInfo"]["name"], "tovik-editor");
    EXPECT_EQ((*reply)["result"]["capabilities"]["tools"]["listChanged"], false);
  }
}

TEST(McpProtocolSession, TheListWrittenOnceReadsAsTheListWrittenAtEachAnswer) {
  base::EventLoop loop;
  auto tools = std::make_shared<McpServedTools>();
  // The non-ASCII letter, the quotes, the empty description and the empty schema are where two
  // ways of writing JSON would most easily differ.
  tools->listed = {
      base::Json{{"name", "a"}, {"description", "é \"q\""}, {"inputSchema", {{"type", "object"}}}},
      base::Json{{"name", "b"}, {"description", ""}, {"inputSchema", base::Json::object()}}};
  const base::Json message{{"jsonrpc", "2.0"}, {"id", "x-1"}, {"method", "tools/list"}};
  const std::string atEachAnswer =
      base::waitFor(McpProtocolSession::answerText(std::make_shared<McpProtocolSession>(tools), message))->joined();
  // Set only after the first answer has been taken, so that answer was built from listed alone and
  // the next one can use the prepared text.
  tools->listedResult = mcpListedResult(tools->listed);
  const std::string writtenOnce =
      base::waitFor(McpProtocolSession::answerText(std::make_shared<McpProtocolSession>(tools), message))->joined();
  EXPECT_EQ(writtenOnce, atEachAnswer);
  // rfind with position 0 is a prefix test. It fixes the member order and shows that a string id
  // comes back as a string.
  EXPECT_EQ(writtenOnce.rfind(R"({"jsonrpc":"2.0","id":"x-1","result":{"tools":[{"name":"a")", 0), 0u)
      << writtenOnce;
}

TEST(McpProtocolSession, AResultHeldWrittenIsSentAsTheToolsRunWouldSendIt) {
  base::EventLoop loop;
  const base::Json result{{"content", base::Json::array({base::Json{{"type", "text"}, {"text", "é \"q\""}}})}};
  auto tools = std::make_shared<McpServedTools>();
  // Counts real tool runs, which tells an answer from the written text apart from one that went
  // through dispatch.
  int runs = 0;
  tools->dispatch = [&](const std::string&, const base::Json&) {
    ++runs;
    return base::makeReadyFuture(result);
  };
  const auto answer = [&](const base::Json& message) {
    return base::waitFor(McpProtocolSession::answerText(std::make_shared<McpProtocolSession>(tools), message))->joined();
  };
  const base::Json messages[] = {
      base::Json{{"jsonrpc", "2.0"}, {"id", 7}, {"method", "tools/call"}, {"params", {{"name", "w"}}}},
      base::Json{{"jsonrpc", "2.0"}, {"id", "a"}, {"method", "tools/call"},
                 {"params", {{"name", "w"}, {"arguments", {{"x", 1}}}}}},
      // Malformed: answered with the protocol's error either way, the written text unused.
      base::Json{{"jsonrpc", "2.0"}, {"id", 8}, {"method", "tools/call"}, {"params", {{"name", "w"}, {"arguments", 3}}}},
  };
  std::vector<std::string> ran;
  for (const base::Json& message : messages) ran.push_back(answer(message));
  // Three messages but two runs: the one whose arguments are the number 3 is refused before
  // dispatch is reached.
  EXPECT_EQ(runs, 2);
  // A null pointer means there is no written text for that name. From here on the same messages
  // should be served without running the tool.
  tools->written = [&](const std::string& name, const base::Json&) {
    return name == "w" ? std::make_shared<const std::string>(base::writeCompactJson(result)) : nullptr;
  };
  for (std::size_t i = 0; i < std::size(messages); ++i) EXPECT_EQ(answer(messages[i]), ran[i]) << ran[i];
  // Still 2, so the matching answers above came from the written text and not from a second run.
  EXPECT_EQ(runs, 2);
}

TEST(McpProtocolSession, CallsInFlightAreAnsweredAsEachEnds) {
  base::EventLoop loop;
  auto tools = std::make_shared<McpServedTools>();
  std::map<std::string, base::Promise<base::Json>> running;
  // Indexing creates the promise at the first call for a name. A std::map keeps its elements in
  // place, so adding "fast" does not disturb the promise behind "slow".
  tools->dispatch = [&](const std::string& name, const base::Json&) { return running[name].future(); };
  auto session = std::make_shared<McpProtocolSession>(tools);
  auto call = [&](int id, const char* name) {
    return McpProtocolSession::handle(
        session,
        base::Json{{"jsonrpc", "2.0"}, {"id", id}, {"method", "tools/call"}, {"params", {{"name", name}}}});
  };
  auto slow = call(1, "slow");
  auto fast = call(2, "fast");
  // The later call is finished first, so a session that answered strictly in order would leave it
  // waiting.
  running["fast"].setValue(base::Json{{"content", base::Json::array()}});
  // Lets the continuations run without blocking; waiting on slow here would never return, as its
  // promise is not yet set.
  loop.runUntilIdle();
  ASSERT_TRUE(fast.isReady());
  EXPECT_EQ((*fast.get())["id"], 2);
  EXPECT_FALSE(slow.isReady());
  running["slow"].setValue(base::Json{{"content", base::Json::array()}});
  // Each reply carries the id of its own request, even though the replies came in reverse order.
  EXPECT_EQ((*base::waitFor(std::move(slow)))["id"], 1);
}

}  // namespace embedded_mcp_server_test
}  // namespace tovik::agent_tools
