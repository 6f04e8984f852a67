#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "agents/http/deep_seek_client.h"
#include "base/async/future.h"
#include "git/messages/commit_message_service.h"

namespace base {
class HttpClient;
}

namespace tovik::git {

using AskerEnvironment = std::map<std::string, std::string>;

// The asker of one back end: "deepseek", "claude" or "local"; none for another id, for DeepSeek
// without a configuration and for a local server that is not healthy.
base::Future<std::optional<CommitAsker>> buildCommitAsker(std::string backendId,
                                                          agents::DeepSeekTokenProvider tokens);

// The DeepSeek asker over a configuration; none without one. The token provider serves proxy mode only.
std::optional<CommitAsker> deepSeekCommitAsker(std::optional<agents::DeepSeekConfig> config,
                                               agents::DeepSeekTokenProvider tokens);

// The coding agent's program asked once per call, the prompt on its input.
CommitAsker claudeCommitAsker(std::function<base::Future<std::optional<std::string>>()> program);

// The local model server named by the environment, when its health check answers 200 within 2 s.
base::Future<std::optional<CommitAsker>> narveCommitAsker(AskerEnvironment environment,
                                                          std::shared_ptr<base::HttpClient> client = nullptr);

// TOVIK_NARVE_PORT, trimmed; 8765 when missing or not a number.
int narvePortOf(const AskerEnvironment& environment);

}  // namespace tovik::git
