#pragma once

// The preview's session at the tool server's edge: the preview tools' arguments read into typed
// requests, and the typed answers written as the maps the tools give the agent.

#include <stdexcept>

#include "base/async/future.h"
#include "base/json/json_fwd.h"

namespace tovik::agent_tools {
class PreviewSession;
struct PreviewStateReport;
}  // namespace tovik::agent_tools

namespace tovik::editor {

// An agent's argument of the wrong type: the call fails, before anything changes, instead of
// answering.
class PreviewArgumentTypeError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// The keys in a fixed order: "source", "nothingToRender"?, "preset", "landscape", "width"?,
// "height"?, "errors"?, "warnings"? (the optional ones only when set or not empty).
base::Json previewStateJson(const agent_tools::PreviewStateReport& state);

// One function per preview tool's operation; each answers its map or {"error", "valid"?}.
base::Future<base::Json> restartPreviewFromTool(agent_tools::PreviewSession& preview);
base::Json setPreviewSourceFromTool(agent_tools::PreviewSession& preview, const base::Json& args);
base::Json setPreviewDeviceFromTool(agent_tools::PreviewSession& preview, const base::Json& args);
base::Json setVirtualPageFromTool(agent_tools::PreviewSession& preview, const base::Json& args);
// {"url": the served site's address or null}.
base::Json previewSiteUrlJson(agent_tools::PreviewSession& preview);

}  // namespace tovik::editor
