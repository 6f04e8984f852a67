#pragma once

// The JSON-RPC side of the tool server for one client session: the handshake with revision
// choice, the tool list fixed at start, tool calls, and the errors of the protocol.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "base/json/json_fwd.h"
#include "base/net/outgoing_bytes.h"

namespace tovik::agent_tools {

inline constexpr const char* kMcpServerName = "tovik-editor";
inline constexpr const char* kMcpServerVersion = "1.0.0";
// Oldest first; a client asking for another revision is offered the newest.
const std::vector<std::string>& mcpProtocolRevisions();
// The listedResult text of these entries.
std::shared_ptr<const std::string> mcpListedResult(const std::vector<base::Json>& listed);

struct McpServedTools {
  // The tools/list entries.
  std::vector<base::Json> listed;
  // {"tools": listed} as written once: every tools/list answer sends this same text. None: it is
  // written at each answer.
  std::shared_ptr<const std::string> listedResult;
  // Runs one tool and answers the protocol's tool result; a failure of the tool fails the future.
  std::function<base::Future<base::Json>(const std::string& name, const base::Json& args)> dispatch;
  // A tool's result already written as JSON text, sent as it is without running the tool; none
  // (or no function) sends the call to dispatch.
  std::function<std::shared_ptr<const std::string>(const std::string& name, const base::Json& args)> written;
};

class McpProtocolSession {
 public:
  explicit McpProtocolSession(std::shared_ptr<const McpServedTools> tools) : tools_(std::move(tools)) {}
  // The revision the handshake agreed on (the newest until then).
  [[nodiscard]] const std::string& revision() const { return revision_; }

  // The reply to one message, or none for a notification or a reply from the client.
  static base::Future<std::optional<base::Json>> handle(std::shared_ptr<McpProtocolSession> session,
                                                         base::Json message);
  // The same reply as compact JSON text, in the pieces it is sent in.
  static base::Future<std::optional<base::OutgoingBytes>> answerText(std::shared_ptr<McpProtocolSession> session,
                                                                     base::Json message);
  // That text at once when the reply is one the served tools hold written (the tool list, a
  // written result); none when it must be made.
  std::optional<base::OutgoingBytes> writtenAnswer(const base::Json& message);

 private:
  base::Json initialize(const base::Json& params);
  std::shared_ptr<const McpServedTools> tools_;
  std::string revision_;
};

}  // namespace tovik::agent_tools
