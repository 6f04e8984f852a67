#include "editor/services/knowledge/chat_knowledge_driver.h"

#include "agents/knowledge/knowledge_traversal.h"

namespace tovik::editor {

base::Future<std::shared_ptr<agents::KnowledgeDriver>> ChatKnowledgeDriverBuild::operator()(
    const std::string& backendId) const {
  using Driver = std::shared_ptr<agents::KnowledgeDriver>;
  if (backendId == "claude" || !savedConfig) return base::makeReadyFuture(Driver());
  const std::optional<agents::DeepSeekConfig> saved = savedConfig();
  if (!saved) return base::makeReadyFuture(Driver());
  const bool proxy = saved->mode == agents::DeepSeekBackendMode::proxy;
  // The proxy takes only the platform session's token: without a session nobody could be sent.
  if (proxy && !tokenProvider) return base::makeReadyFuture(Driver());
  agents::DeepSeekConfig config = saved->copyWith(kKnowledgeModel);
  agents::DeepSeekClient::Options options;
  if (proxy) options.tokenProvider = tokenProvider;
  // A client per completion: each completion keeps what it needs of its client.
  auto completions = [config, options](const base::Json& messages, const base::Json& tools,
                                       bool reasoning) -> std::unique_ptr<agents::DeepSeekEventStream> {
    agents::DeepSeekClient client(config, options);
    return client.stream(messages, reasoning, tools);
  };
  return base::makeReadyFuture(Driver(std::make_shared<agents::KnowledgeTraversal>(std::move(completions))));
}

}  // namespace tovik::editor
