// The look tool of the HTTP agent: which picture a look may read, and what the look cost.

#include "agents/http/deep_seek_agent_plugin.h"
#include "agents/http/white_space.h"
#include "agents/http/look_tool.h"
#include "base/files/file_system.h"
#include "base/files/path.h"
#include "base/files/root_path.h"
#include "base/json/json.h"
#include "project/assets/tovik_asset_media.h"
#include "project/pictures/background_image_fitter.h"

namespace tovik::agents {
namespace {

std::vector<std::uint8_t> bytesOf(const std::string& path) { return base::readFileBytes(path); }

}  // namespace

// Both sides are normalized, so two spellings of one path match. Only attachments of user messages
// count; a path on any other message grants nothing.
bool DeepSeekAgentPlugin::isConversationAttachment_(const std::string& path) const {
  const std::string wanted = base::normalizePath(path);
  for (const AgentChatMessagePtr& message : messages_) {
    if (message->role != AgentMessageRole::user || !message->attachments) continue;
    for (const AttachmentRef& attachment : *message->attachments) {
      if (base::normalizePath(attachment.path) == wanted) return true;
    }
  }
  return false;
}

// Refusals come back as error outcomes the model can read. An empty source, "preview" or "screen"
// captures the preview; any other value is taken as a file path. The parameters are taken by value
// because the coroutine still uses them after its first wait.
base::Future<ToolOutcome> DeepSeekAgentPlugin::look_(std::string question, std::string source) {
  if (question.empty()) co_return ToolOutcome{"Ask a question about the picture — `question` is required.", true};
  if (!config_) co_return ToolOutcome{"DeepSeek is not configured in this build.", true};
  std::vector<std::uint8_t> bytes;
  std::string mimeType;
  if (source.empty() || source == "preview" || source == "screen") {
    if (!toolInvoker_) co_return ToolOutcome{"No preview to capture in this build.", true};
    const base::Json arguments = {{"pixelRatio", 1}};
    const AgentToolInvocationResult captured = co_await toolInvoker_("capture_preview", arguments);
    if (captured.isError) co_return ToolOutcome{captured.text, true};
    // On success the tool's text is the path of the captured file; on an error it is the message.
    const std::string file = white_space::trimmed(captured.text);
    if (!base::isFile(file)) co_return ToolOutcome{"The capture went missing: " + captured.text, true};
    bytes = bytesOf(file);
    mimeType = "image/png";
  } else {
    std::string path = source;
    // Resolved before the checks, so the path judged is the path read: "img/a.png" under "/p"
    // becomes "/p/img/a.png".
    if (!base::isAbsolutePath(path) && workingDir_ && !workingDir_->empty()) path = base::joinPath(*workingDir_, path);
    // A picture goes to a remote model: only one of the project's or one the person attached.
    const bool allowed = (workingDir_ && !workingDir_->empty() && base::isInsideRoot(*workingDir_, path)) ||
                         isConversationAttachment_(path);
    // A refused path and an absent file get the same answer, so the model cannot tell which it
    // was.
    if (!allowed || !base::isFile(path)) co_return ToolOutcome{"No such picture: " + path, true};
    bytes = bytesOf(path);
    mimeType = project::tovikAssetMime(path);
  }
  if (!fitter_) fitter_ = std::make_unique<project::BackgroundImageFitter>();
  // The completion keeps its own copy, since useOwnKey can reset config_ while the look waits.
  const DeepSeekConfig config = *config_;
  LookCompletion completion = [this, config](const base::Json& messages, const base::Json& tools, bool reasoning) {
    return runCompletion_(config, "deepseek:look", messages, tools, reasoning);
  };
  const LookOutcome outcome =
      co_await look(std::move(bytes), std::move(mimeType), std::move(question), std::move(completion), *fitter_);
  if (outcome.usage) {
    accumulateUsage_(*outcome.usage);
    emitLimits_();
  }
  // Replaced by each look that gets this far; the early returns above leave the former picture in
  // place.
  lastLookPicture_ = outcome.picture;
  co_return ToolOutcome{outcome.text, outcome.isError};
}

}  // namespace tovik::agents
