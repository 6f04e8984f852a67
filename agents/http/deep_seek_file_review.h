#pragma once

#include <memory>
#include <string>

#include "agents/interface/agent_state_records.h"
#include "base/async/future.h"
#include "base/json/json_fwd.h"

namespace tovik::agents {

class DeepSeekClient;

// A one-shot review of the document open in the editor: the model answers a JSON list of
// findings, each with a line, a column (both counted from 1) and a message.
struct DeepSeekFileReview {
  // The system and user messages of the request.
  static base::Json messages(const std::string& path, const std::string& text);
  // The findings of a reply: its first JSON list, elements without a message or a line skipped,
  // lines and columns counted from 0; nothing for a reply without one.
  static AgentAnalysisResult parseReply(const std::string& reply);
  // Asks the model; failures give no findings.
  static base::Future<AgentAnalysisResult> run(std::shared_ptr<DeepSeekClient> client, std::string path,
                                               std::string text);
};

}  // namespace tovik::agents
