// The model-assisted review of the editor's open document.
#include "agents/http/deep_seek_agent_plugin.h"
#include "agents/http/deep_seek_client.h"
#include "agents/http/deep_seek_file_review.h"
#include "agents/interface/active_file_provider.h"

namespace tovik::agents {

base::Future<AgentAnalysisResult> DeepSeekAgentPlugin::analyzeCurrentFile() {
  const std::optional<std::pair<std::string, std::string>> file =
      contentProvider_ ? contentProvider_->activeFile() : std::nullopt;
  const std::optional<DeepSeekConfig> config = configured_();
  if (!file || !config) return base::makeReadyFuture(AgentAnalysisResult{});
  DeepSeekClient::Options options;
  if (config->mode == DeepSeekBackendMode::proxy && platformTokenProvider_) {
    options.tokenProvider = platformTokenProvider_;
  }
  options.sessionId = activeSessionId_;
  auto client = std::make_shared<DeepSeekClient>(*config, std::move(options));
  return DeepSeekFileReview::run(std::move(client), file->first, file->second);
}

}  // namespace tovik::agents
