/*
 * Wraps a streaming DeepSeek client as a commit asker. Each call sends a system and a user
 * message, pulls events one at a time and returns the joined content pieces as one string.
 */
#include <variant>

#include "agents/http/deep_seek_stream_event.h"
#include "base/json/json.h"
#include "git/messages/commit_askers.h"

namespace tovik::git {
namespace {

// One streamed completion's visible text, up to its finish event or the end of the stream.
base::Future<std::string> askOnce(std::shared_ptr<agents::DeepSeekClient> client, std::string system,
                                  std::string user) {
  const base::Json messages = base::Json::array(
      {base::Json{{"role", "system"}, {"content", system}}, base::Json{{"role", "user"}, {"content", user}}});
  std::unique_ptr<agents::DeepSeekCompletion> completion =
      client->stream(messages, false, base::Json::array());
  std::string text;
  while (true) {
    auto pulled = completion->next();
    std::optional<agents::DeepSeekStreamEvent> event = co_await pulled;
    // An absent event means the stream ended without a finish event; the text gathered so far is
    // returned either way. Other event kinds add nothing to it.
    if (!event || std::holds_alternative<agents::FinishEvent>(*event)) break;
    if (const auto* delta = std::get_if<agents::ContentDelta>(&*event)) text += delta->content;
  }
  co_return text;
}

}  // namespace

std::optional<CommitAsker> deepSeekCommitAsker(std::optional<agents::DeepSeekConfig> config,
                                               agents::DeepSeekTokenProvider tokens) {
  if (!config) return std::nullopt;
  agents::DeepSeekClient::Options options;
  if (config->mode == agents::DeepSeekBackendMode::proxy) options.tokenProvider = std::move(tokens);
  // The lambda shares ownership of this client, so it lives as long as the asker and is reused by
  // each call.
  auto client = std::make_shared<agents::DeepSeekClient>(config->copyWith("deepseek-v4-flash"), options);
  return CommitAsker([client](std::string system, std::string user) {
    return askOnce(client, std::move(system), std::move(user));
  });
}

}  // namespace tovik::git
