#include "editor/core/agent_service/embedded_mcp_service.h"

#include "base/json/json.h"

namespace tovik::editor {

base::Future<std::optional<base::Json>> EmbeddedMcpService::previewControl(const std::string& op,
                                                                           const base::Json& args) {
  if (!previewControlHandler) co_return std::nullopt;
  const OperationHandler handler = previewControlHandler;
  co_return co_await handler(op, args);
}

base::Future<std::optional<base::Json>> EmbeddedMcpService::getPreviewState() {
  return previewControl("get", base::Json::object());
}

base::Future<std::optional<std::string>> EmbeddedMcpService::previewSiteUrl() {
  const std::optional<base::Json> answer = co_await previewControl("web_url", base::Json::object());
  if (!answer || !answer->contains("url") || !(*answer)["url"].is_string()) co_return std::nullopt;
  co_return (*answer)["url"].get<std::string>();
}

base::Future<void> EmbeddedMcpService::freezePreview() {
  if (!freezeHook) co_return;
  const Hook hook = freezeHook;
  co_await hook();
}

base::Future<void> EmbeddedMcpService::unfreezePreview() {
  if (!unfreezeHook) co_return;
  const Hook hook = unfreezeHook;
  co_await hook();
}

}  // namespace tovik::editor
