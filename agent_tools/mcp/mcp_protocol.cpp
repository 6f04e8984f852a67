/*
 * Answers one JSON-RPC message at a time for a client session. answerText is the entry for
 * sending: it first tries writtenAnswer, which splices already written JSON into a reply, and
 * otherwise runs handle and writes its reply out. Both paths must therefore give the same answer
 * for the same message. The session's only changing state is the agreed revision, which initialize
 * sets and which decides how handle reports a failing tool.
 */
#include "agent_tools/mcp/mcp_protocol.h"

#include <algorithm>

#include "base/async/exception_text.h"
#include "base/json/json.h"

namespace tovik::agent_tools {

namespace {

// The JSON-RPC 2.0 error codes. Clients tell errors apart by these numbers, so they can't be
// renumbered.
constexpr int kInvalidRequest = -32600;
constexpr int kMethodNotFound = -32601;
constexpr int kInvalidParams = -32602;
constexpr int kInternalError = -32603;
// From this revision on a failing tool is reported inside its result.
constexpr const char* kToolErrorsAsResults = "2025-11-25";

base::Json rpcReply(const base::Json& id, base::Json result) {
  return base::Json{{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(result)}};
}

base::Json rpcError(const base::Json& id, int code, const std::string& message, base::Json data = nullptr) {
  base::Json error{{"code", code}, {"message", message}};
  // A null data leaves the member out of the error instead of sending "data": null.
  if (!data.is_null()) error["data"] = std::move(data);
  return base::Json{{"jsonrpc", "2.0"}, {"id", id}, {"error", std::move(error)}};
}

// {"jsonrpc":"2.0","id":…,"result": and the result's text: as rpcReply writes it, without
// writing the result again.
base::OutgoingBytes writtenReply(const base::Json& id, std::shared_ptr<const std::string> result) {
  // Only the id is written here; the result is handed over as shared text. With id 7 and the
  // result {"tools":[]}, the pieces join to {"jsonrpc":"2.0","id":7,"result":{"tools":[]}}.
  base::OutgoingBytes reply(R"({"jsonrpc":"2.0","id":)" + base::writeCompactJson(id) + R"(,"result":)");
  reply.add(std::move(result)).add("}");
  return reply;
}

// A well-formed call of a tool whose result the served tools hold written; none otherwise.
std::shared_ptr<const std::string> writtenResult(const McpServedTools& tools, const base::Json& message) {
  // A malformed call gives none instead of an error, so that it falls through to handle, which
  // makes the proper error reply. The checks here have to stay in step with those in handle.
  if (!tools.written || !message.contains("params") || message["method"] != "tools/call") return nullptr;
  const base::Json& params = message["params"];
  if (!params.is_object() || !params.contains("name") || !params["name"].is_string()) return nullptr;
  const base::Json args = params.contains("arguments") ? params["arguments"] : base::Json::object();
  if (!args.is_object()) return nullptr;
  return tools.written(params["name"].get<std::string>(), args);
}

}  // namespace

// The order matters to the callers: back() is the default revision in initialize, handle and
// writtenAnswer, so a newer revision belongs at the end.
const std::vector<std::string>& mcpProtocolRevisions() {
  static const std::vector<std::string> revisions{"2024-11-05", "2025-03-26", "2025-06-18", "2025-11-25"};
  return revisions;
}

// Has to produce the same shape as the tools/list branch of handle, because a client may be served
// by either. The text is const and shared, so one copy can serve many replies.
std::shared_ptr<const std::string> mcpListedResult(const std::vector<base::Json>& listed) {
  base::Json tools = base::Json::array();
  for (const base::Json& tool : listed) tools.push_back(tool);
  return std::make_shared<const std::string>(base::writeCompactJson(base::Json{{"tools", std::move(tools)}}));
}

std::optional<base::OutgoingBytes> McpProtocolSession::writtenAnswer(const base::Json& message) {
  // A notification, a message with a null id or one without a text method is left to handle, which
  // decides between silence and an error.
  const bool request = message.is_object() && message.contains("id") && !message["id"].is_null() &&
                       message.contains("method") && message["method"].is_string();
  if (!request) return std::nullopt;
  std::shared_ptr<const std::string> written;
  // When listedResult is null the list request passes through writtenResult, which takes only
  // tools/call, and so ends as none.
  if (message["method"] == "tools/list") written = tools_->listedResult;
  if (!written) written = writtenResult(*tools_, message);
  if (!written) return std::nullopt;
  // Mirrors handle: a client that skips the handshake is fixed to the newest revision by its first
  // answered request.
  if (revision_.empty()) revision_ = mcpProtocolRevisions().back();
  return writtenReply(message["id"], std::move(written));
}

base::Future<std::optional<base::OutgoingBytes>> McpProtocolSession::answerText(
    std::shared_ptr<McpProtocolSession> session, base::Json message) {
  if (std::optional<base::OutgoingBytes> written = session->writtenAnswer(message))
    return base::makeReadyFuture(std::move(written));
  // The message is still whole here, since writtenAnswer only reads it. An absent reply stays
  // absent, so nothing is sent for a notification.
  return handle(std::move(session), std::move(message)).then([](std::optional<base::Json> reply) {
    return reply ? std::optional<base::OutgoingBytes>(base::writeCompactJson(*reply)) : std::nullopt;
  });
}

base::Json McpProtocolSession::initialize(const base::Json& params) {
  const std::vector<std::string>& known = mcpProtocolRevisions();
  // The newest revision stands unless the client names a known one: asking for "2025-03-26" gets
  // it, while an unknown, missing or non-text value keeps the default. A repeated handshake
  // chooses afresh.
  revision_ = known.back();
  if (params.is_object() && params.contains("protocolVersion") && params["protocolVersion"].is_string()) {
    const std::string asked = params["protocolVersion"].get<std::string>();
    if (std::find(known.begin(), known.end(), asked) != known.end()) revision_ = asked;
  }
  base::Json tools = base::Json::object();
  tools["listChanged"] = false;
  base::Json capabilities = base::Json::object();
  capabilities["tools"] = tools;
  return base::Json{{"protocolVersion", revision_},
                    {"capabilities", capabilities},
                    {"serverInfo", {{"name", kMcpServerName}, {"version", kMcpServerVersion}}}};
}

// A static coroutine taking its arguments by value: the frame owns the session and the message, so
// both outlive a tool that finishes long after the caller has returned.
base::Future<std::optional<base::Json>> McpProtocolSession::handle(std::shared_ptr<McpProtocolSession> session,
                                                                    base::Json message) {
  // An array counts as invalid too, so batches are not taken. No id can be read, hence the null
  // one.
  if (!message.is_object()) co_return rpcError(nullptr, kInvalidRequest, "Invalid request");
  const bool hasId = message.contains("id") && !message["id"].is_null();
  const base::Json id = hasId ? message["id"] : base::Json(nullptr);
  if (!message.contains("method") || !message["method"].is_string()) {
    // A reply of the client to nothing we asked, or no method at all.
    if (message.contains("result") || message.contains("error")) co_return std::nullopt;
    co_return rpcError(id, kInvalidRequest, "Invalid request");
  }
  const std::string method = message["method"].get<std::string>();
  const base::Json params = message.contains("params") ? message["params"] : base::Json::object();
  // Comes after the method check, so a message with neither id nor method still gets an error with
  // a null id. A tools/call without an id is dropped here and its tool never runs.
  if (!hasId) co_return std::nullopt;  // notifications/initialized, cancellations: nothing to answer
  if (session->revision_.empty()) session->revision_ = mcpProtocolRevisions().back();

  if (method == "initialize") co_return rpcReply(id, session->initialize(params));
  if (method == "ping") co_return rpcReply(id, base::Json::object());
  if (method == "tools/list") {
    base::Json tools = base::Json::array();
    for (const base::Json& tool : session->tools_->listed) tools.push_back(tool);
    co_return rpcReply(id, base::Json{{"tools", tools}});
  }
  if (method != "tools/call") co_return rpcError(id, kMethodNotFound, "Method not found: " + method);

  if (!params.is_object() || !params.contains("name") || !params["name"].is_string())
    co_return rpcError(id, kInvalidParams, "tools/call needs a tool name");
  const std::string name = params["name"].get<std::string>();
  const base::Json args = params.contains("arguments") ? params["arguments"] : base::Json::object();
  if (!args.is_object()) co_return rpcError(id, kInvalidParams, "Tool arguments must be an object");
  std::exception_ptr failure;
  try {
    // name and args are passed by reference and live in this frame until the awaited call ends. A
    // throw from dispatch itself and a failed future both land in the catch below.
    base::Json result = co_await session->tools_->dispatch(name, args);
    co_return rpcReply(id, std::move(result));
  } catch (...) {
    failure = std::current_exception();
  }
  const std::string text = "Tool execution error: " + base::exceptionText(failure);
  // Revisions are year-month-day text, so comparing strings orders them by age. Of the known ones
  // only the last passes; sessions on the three older ones get a JSON-RPC error carrying the
  // tool's name.
  if (session->revision_ >= kToolErrorsAsResults) {
    base::Json item{{"type", "text"}, {"text", text}};
    co_return rpcReply(id, base::Json{{"content", base::Json::array({item})}, {"isError", true}});
  }
  co_return rpcError(id, kInternalError, text, base::Json{{"tool", name}});
}

}  // namespace tovik::agent_tools
